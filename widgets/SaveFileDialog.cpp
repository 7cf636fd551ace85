/*
 * Runs Qt's save dialog, forces the filter's suffix onto the typed name, and asks before a renamed
 * path overwrites an existing file.
 */
#include "widgets/SaveFileDialog.h"

#include "widgets/DocumentFileName.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

QString SaveFileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    const QString typed = QFileDialog::getSaveFileName(parent, caption, QString(), filter);
    if (typed.isEmpty())
        return QString();
    const QString path = DocumentFileName::withSuffix(typed, DocumentFileName::filterSuffix(filter));
    // This asks only when the suffix changed the name. If "a" is typed with "(*.xls)" and "a.xls"
    // exists, it takes a Yes, and the default is No.
    if (path != typed && QFileInfo::exists(path)
        && QMessageBox::information(parent, tr("提示"), tr("%1 已存在，是否替换？").arg(QFileInfo(path).fileName()),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return QString();
    return path;
}
