#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>

#include <functional>

// A dialog handler for ModalAnswerer that answers Qt's own file dialog, as the
// static QFileDialog functions open it on the offscreen platform: it types
// `path` as the user would, or cancels for a null path, and records the
// dialog's caption.
inline std::function<bool(QDialog *)> answerFileDialog(const QString &path, QStringList *captions = nullptr)
{
    return [path, captions](QDialog *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        if (!fileDialog)
            return false;
        if (captions)
            *captions << fileDialog->windowTitle();
        auto *name = fileDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (path.isNull() || !name) {
            dialog->reject();
            return true;
        }
        // selectFile() leaves a focused name field alone, so the text goes in directly.
        name->setText(path);
        dialog->accept(); // QFileDialog's own accept(), which checks the choice
        return true;
    };
}
