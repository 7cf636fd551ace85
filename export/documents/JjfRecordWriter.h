#pragma once

#include "export/ExportData.h"
#include "export/documents/DocumentOptions.h"

#include <QCoreApplication>

class ExcelDocument;
class WordDocument;

// The original record of the JJF1527-2015 basis: project and instrument data,
// ambient conditions, probe positions, every probe's mean at every set point,
// the ramps' start and end temperatures and durations, the raw sample-linearity
// readings and the two names. The Word template makes .doc or PDF, the Excel
// template .xls.
class JjfRecordWriter
{
    Q_DECLARE_TR_FUNCTIONS(JjfRecordWriter)

public:
    enum Code {
        Written = 0,
        TemplateNotOpened = 3,
        NotSaved = 4, // the office did not write the file
        OfficeNoAnswer = 8, // the office did not answer in time while it opened the template
    };
    // The record has one column per probe up to this many.
    static constexpr int MaxProbes = 15;

    static QString wordTemplate(const QString &templateDir);
    static QString excelTemplate(const QString &templateDir);

    static int writeWord(WordDocument &word, const ExportData &data, const DocumentOptions &options,
                         const QString &path);
    static int writeExcel(ExcelDocument &excel, const ExportData &data, const DocumentOptions &options,
                          const QString &path);
};
