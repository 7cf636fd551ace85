#pragma once

#include "data/Tool.h"

#include <QList>
#include <QString>

// The project list of the data-export page: search by name and deletion.
class ProjectStore
{
public:
    ProjectStore() = delete;

    // Projects whose name contains text as typed ("%", "_" and quotes match
    // themselves), newest first. False, list untouched, when the query fails.
    static bool search(const QString &text, QList<Tool::Struct_Calibration> &list);

    // Deletes the project and all its samples together, or nothing. Returns the
    // number of rows removed (project row and samples), -1 when it failed.
    static int remove(const QString &name);
};
