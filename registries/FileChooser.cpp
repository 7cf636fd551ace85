/*
 * Default file choosers: Qt's standard open and save dialogs, opened without a start directory and
 * filtered by the caller's filter.
 */
#include "registries/FileChooser.h"

#include <QFileDialog>

FileChooser::Chooser FileChooser::open = [](QWidget *parent, const QString &caption, const QString &filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
};

FileChooser::Chooser FileChooser::save = [](QWidget *parent, const QString &caption, const QString &filter) {
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
};
