#pragma once

#include <QObject>
#include <QString>

// A widget of a form by its object name; a missing one ends the test run,
// since every later step would only fail on the null pointer.
template <class Widget>
Widget *child(const QObject &parent, const char *name)
{
    auto *widget = parent.findChild<Widget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}
