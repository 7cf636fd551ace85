#pragma once

#include "export/ExportData.h"
#include "export/documents/DocumentOptions.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

class ExcelDocument;
class WordDocument;

// The calibration certificate of the JJF1527-2015 basis: per set point the set
// point, the mean, their difference and the expanded uncertainty; the range
// per set point; the heating and cooling rates; the sample linearity; the two
// names. The Word template makes .doc or PDF, the Excel template .xls.
class CertificateWriter
{
    Q_DECLARE_TR_FUNCTIONS(CertificateWriter)

public:
    enum Code {
        Written = 0,
        TemplateNotOpened = 3,
        NotSaved = 4, // the office did not write the file
        OfficeNoAnswer = 8, // the office did not answer in time while it opened the template
    };

    // What the certificate prints, in the display unit.
    struct Figures
    {
        // Per set point, ascending: [set point, mean of each probe, range, overall mean].
        QList<QList<double>> rows;
        // The expanded uncertainty (k = 2) of each row: twice the sample standard
        // deviation of the probe means; empty with fewer than two probes.
        QStringList uncertainties;
        QStringList rates;  // 8 texts; [3] heating rate, [7] cooling rate
        QStringList linear; // 28 or more sample-linearity values
    };
    static Figures figures(const ExportData &data, const DocumentOptions &options);

    static QString wordTemplate(const QString &templateDir);
    static QString excelTemplate(const QString &templateDir);

    static int writeWord(WordDocument &word, const ExportData &data, const DocumentOptions &options,
                         const QString &path);
    static int writeExcel(ExcelDocument &excel, const ExportData &data, const DocumentOptions &options,
                          const QString &path);
};
