#pragma once

#include <QString>

// The name under which an export is saved: the suffix of the format written,
// whatever name the user typed in the save dialog.
namespace DocumentFileName {

// The suffix of a save dialog's filter of one pattern, "Config Files (*.xls)"
// giving "xls"; empty when the filter names none.
QString filterSuffix(const QString &filter);

// The path with the suffix: appended to a name without one, put in place of
// the suffix of another document format ("doc", "docx", "xls", "xlsx",
// "pdf"), and kept when it is there already, in any case. Any other suffix is
// part of the name, so it gets the suffix appended.
QString withSuffix(const QString &path, const QString &suffix);

} // namespace DocumentFileName
