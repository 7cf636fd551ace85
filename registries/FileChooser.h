#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialogs of the registries, replaceable so that tests can choose a file.
struct FileChooser
{
    using Chooser = std::function<QString(QWidget *parent, const QString &caption, const QString &filter)>;
    // An empty result means the user cancelled.
    static Chooser open;
    static Chooser save;
};
