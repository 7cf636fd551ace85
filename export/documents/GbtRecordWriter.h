#pragma once

#include "export/ExportData.h"
#include "export/documents/DocumentOptions.h"

#include <QCoreApplication>

class ExcelDocument;
class WordDocument;

// The short original record of the GB/T 42753-2023 basis: the analyser's name
// and serial number, the heating and cooling rates, the volatility, accuracy,
// uniformity and duration error. Results that cannot be computed end the
// export before any template is opened. The template carries the labels and
// its units, which are ℃: the figures are written in ℃ whatever the display
// unit, so that they agree with the units printed beside them.
class GbtRecordWriter
{
    Q_DECLARE_TR_FUNCTIONS(GbtRecordWriter)

public:
    enum Code {
        Written = 0,
        NoRate = 1,          // fewer than 5 ramps, or a ramp of 0 s
        NoVolatility = 2,
        NoAccuracy = 3,
        NoDurationError = 5,
        TemplateNotOpened = 6,
        NotSaved = 7,        // the office did not write the file
        OfficeNoAnswer = 8,  // the office did not answer in time while it opened the template
    };

    static QString wordTemplate(const QString &templateDir);
    static QString excelTemplate(const QString &templateDir);

    static int writeWord(WordDocument &word, const ExportData &data, const DocumentOptions &options,
                         const QString &path);
    static int writeExcel(ExcelDocument &excel, const ExportData &data, const DocumentOptions &options,
                          const QString &path);
};
