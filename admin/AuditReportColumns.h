#pragma once

#include <QVector>

// The columns of the audit report across the page, from the widths their
// texts need. Widths in the report's device pixels.
namespace AuditReportColumns {

// `needed`: per column, the width of its widest text with its padding;
// `shares`: the columns' parts of the page where there is room to spare
// (time 6, operator 3, type 6, details 9 of 24).
//
// When the texts fit, each column gets its need and its share of the rest.
// Otherwise the first column (the time, which never breaks) keeps its need and
// the others share what is left so that the narrow ones keep theirs and the
// widest ones, which then wrap, get equal widths. The widths add up to `total`.
QVector<int> widths(const QVector<int> &needed, const QVector<int> &shares, int total);

} // namespace AuditReportColumns
