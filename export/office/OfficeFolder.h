#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The temporary folder of one office: its profile ("profile"), its temporary
// files ("tmp") and the name of the pipe it accepts on ("pipe"). The folder is
// named after the program that owns it, "lumivert-office-<pid>-XXXXXX", and
// goes when its office has ended. A program that crashed or was killed leaves
// its folders behind (its offices die with it); the next program removes them.
class OfficeFolder
{
public:
    // A new folder of this program in the temporary folder; check isValid().
    static std::unique_ptr<QTemporaryDir> create();
    // Notes the name of the office's pipe, whose socket stays in /tmp when the
    // office is killed.
    static bool notePipe(const QString &folder, const QString &pipe);
    // Removes the folders in the temporary folder whose owner no longer runs,
    // and the sockets their offices left; never a folder of a running program.
    // The number of folders removed.
    static int removeLeftovers();

    static QString prefix() { return QStringLiteral("lumivert-office-"); }
};
