#pragma once

#include <QString>

// How the certificate and record writers print: the display unit and decimals,
// PDF in place of a Word file, and the folder that holds the templates.
struct DocumentOptions
{
    QString unit;        // "℃" or "℉"
    int decimals = 2;
    bool pdf = false;    // Word writers only
    QString templateDir; // the program's folder
};
