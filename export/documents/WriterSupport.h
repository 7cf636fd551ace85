#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class WordDocument;

// Small pieces shared by the document writers.
namespace WriterSupport {

// x in fixed notation with the decimals, without a sign on a zero.
QString number(double x, int decimals);
// The value at index of a row, or empty text past its end.
QString number(const QList<double> &row, int index, int decimals);
// The sample-linearity values of a project: split at "," with empty pieces
// kept, at least count of them (empty texts where none are stored).
QStringList linearValues(const QString &linearData, int count);
// A stored ambient pressure (whole mbar, as the set-up takes it) in kPa with
// one decimal; an empty text stays empty, a text that is no number as stored.
QString pressureKpa(const QString &mbar);
// Ends a filled Word document: exported as PDF and closed, or saved. False
// when the office did not write the file.
bool finishWord(WordDocument &word, bool pdf, const QString &path);

} // namespace WriterSupport
