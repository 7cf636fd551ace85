#pragma once

#include "export/ExportData.h"

#include <QCoreApplication>
#include <QString>

// The raw-data workbook: every stored sample of a project in an XLSX file, one
// sheet for the uniformity samples and one for the rate samples, each with a
// merged title, a header of "时间" and the probe labels, and one row of texts
// per sample. Written row by row, so that a long project needs little memory.
class RawDataWorkbook
{
    Q_DECLARE_TR_FUNCTIONS(RawDataWorkbook)

public:
    enum Code {
        Saved = 0,
        SheetNotAdded = 1,
        NotSaved = 2,
        CellRefused = 3, // a cell the workbook cannot hold; nothing is saved
    };

    // Writes the workbook under path (XLSX whatever the file name says); the
    // samples in ℃ are written in the unit with the decimals. A file already
    // there is replaced only once the new one is complete.
    static int write(const ExportData &data, const QString &unit, int decimals, const QString &path);
};
