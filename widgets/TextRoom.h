#pragma once

#include <QString>

class QLabel;
class QWidget;
class QLineEdit;
class QTableView;

// Room for texts that must show whole, whatever the font a page's style sheet
// gives and whichever language is loaded: a layout then makes the page or
// dialog as large as they need instead of cutting them.
namespace TextRoom {

// The width at which `edit` shows `text` whole, in its current font and style.
int lineEditWidth(const QLineEdit *edit, const QString &text);

// From now on the edit's minimum width holds `sample`, or its own placeholder
// when `sample` is empty. For dates and numbers: a cut one reads as another
// value ("-14 11:01"). A later call replaces the sample.
void holdText(QLineEdit *edit, const QString &sample = QString());

// From now on a line edit or a combo box is at least wide enough to show
// `count` characters of its font's average width, as a name or a number of
// free length needs. A later call replaces the count.
void holdCharacters(QWidget *field, int count);

// A list whose numbers, counts and times show whole: every column but
// `freeColumn` is as wide as its texts, `freeColumn` (a name) takes the rest
// of the width and wraps, and each row is as high as its wrapped name.
void holdListColumns(QTableView *table, int freeColumn);

// From now on the table's last column fills the rest of its width, as a
// stretched one does, and is never narrower than `least`: a longer text
// scrolls into view instead of ending in "...". A later call replaces `least`.
void holdLastColumn(QTableView *table, int least);

// From now on a word-wrapped label is at least as high as its lines need at
// its width, also where its layout does not ask (a dialog's top level).
void holdWrappedLines(QLabel *label);

} // namespace TextRoom
