#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Qt's save dialog for a document of one format. The name typed gets the
// suffix of the filter's format (DocumentFileName); where that makes the name
// of a file that exists, the user is asked first, since the dialog asked
// about the name typed, not about the one written.
class SaveFileDialog
{
    Q_DECLARE_TR_FUNCTIONS(SaveFileDialog)

public:
    // The path to write; null when the dialog is cancelled or the user keeps
    // the existing file.
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &filter);
};
