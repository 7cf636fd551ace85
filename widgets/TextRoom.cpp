#include "widgets/TextRoom.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {
// QLineEdit's own gap between its contents rectangle and its text, at either end.
constexpr int TextGap = 2;

// Sets a field's minimum width again whenever its font or style changes.
class WidthHolder : public QObject
{
public:
    WidthHolder(QWidget *field, const char *name)
        : QObject(field)
        , m_Field(field)
    {
        setObjectName(QLatin1String(name));
        field->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_Field
            && (event->type() == QEvent::Polish || event->type() == QEvent::FontChange
                || event->type() == QEvent::StyleChange))
            apply();
        return false;
    }

protected:
    virtual void apply() = 0;

    QWidget *m_Field;
};

// An edit that shows its sample text, or its placeholder, whole.
class TextHolder : public WidthHolder
{
public:
    static constexpr const char *Name = "TextRoomHolder";

    TextHolder(QLineEdit *edit, const QString &sample)
        : WidthHolder(edit, Name)
        , m_Edit(edit)
        , m_Sample(sample)
    {
        apply();
    }

    void setSample(const QString &sample)
    {
        m_Sample = sample;
        apply();
    }

private:
    void apply() override
    {
        const QString text = m_Sample.isEmpty() ? m_Edit->placeholderText() : m_Sample;
        m_Edit->setMinimumWidth(TextRoom::lineEditWidth(m_Edit, text));
    }

    QLineEdit *m_Edit;
    QString m_Sample;
};

// A line edit or list with room for a number of average characters.
class CharactersHolder : public WidthHolder
{
public:
    static constexpr const char *Name = "TextRoomCharacters";

    CharactersHolder(QWidget *field, int count)
        : WidthHolder(field, Name)
        , m_Count(count)
    {
        apply();
    }

    void setCount(int count)
    {
        m_Count = count;
        apply();
    }

private:
    void apply() override
    {
        const int text = m_Count * m_Field->fontMetrics().averageCharWidth();
        if (auto *edit = qobject_cast<QLineEdit *>(m_Field)) {
            m_Field->setMinimumWidth(TextRoom::lineEditWidth(edit, QString()) + text);
        } else if (auto *combo = qobject_cast<QComboBox *>(m_Field)) {
            // An editable list shows its text in a frameless edit, which
            // keeps its own gap at either end.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            const QSize contents(text + (combo->isEditable() ? 2 * TextGap : 0), combo->fontMetrics().height());
            m_Field->setMinimumWidth(
                combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width());
        }
    }

    int m_Count;
};

// Sets the label's minimum height to what its lines need at its width.
class LinesHolder : public QObject
{
public:
    explicit LinesHolder(QLabel *label)
        : QObject(label)
        , m_Label(label)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only a shown label has the width its layout gives it: a hidden one
        // still has its first, arbitrary width, at which its lines would
        // make the window far too tall.
        if (watched == m_Label && m_Label->isVisible()
            && (event->type() == QEvent::Resize || event->type() == QEvent::Show
                || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
            // A label's height for a width is never less than its minimum:
            // the minimum set at a narrower width is let go first.
            const int previous = m_Label->minimumHeight();
            m_Label->setMinimumHeight(0);
            const int height = m_Label->heightForWidth(m_Label->width());
            m_Label->setMinimumHeight(height > 0 ? height : previous);
        }
        return false;
    }

private:
    QLabel *m_Label;
};

// Sizes a table's last column to the rest of the viewport, at least `least`.
class LastColumnHolder : public QObject
{
public:
    static constexpr const char *Name = "TextRoomLastColumn";

    explicit LastColumnHolder(QTableView *table)
        : QObject(table)
        , m_Table(table)
        , m_Viewport(table->viewport())
    {
        setObjectName(QLatin1String(Name));
        table->horizontalHeader()->setStretchLastSection(false);
        m_Viewport->installEventFilter(this);
        m_SectionResized = connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
            if (column != m_Table->horizontalHeader()->count() - 1)
                apply();
        });
        // The table signals its end once only its QWidget part is left, and
        // before its viewport and header go: from then on nothing may be
        // asked of it, whatever reaches the viewport while it is deleted.
        connect(table, &QObject::destroyed, this, [this] {
            m_Viewport->removeEventFilter(this);
            disconnect(m_SectionResized);
            m_Table = nullptr;
        });
    }

    void setLeast(int least)
    {
        m_Least = least;
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_Viewport && event->type() == QEvent::Resize)
            apply();
        return false;
    }

private:
    void apply()
    {
        if (!m_Table)
            return;
        const QHeaderView *header = m_Table->horizontalHeader();
        const int last = header->count() - 1;
        if (last < 0)
            return;
        int others = 0;
        for (int column = 0; column < last; ++column)
            others += header->isSectionHidden(column) ? 0 : header->sectionSize(column);
        const int width = std::max(m_Least, m_Table->viewport()->width() - others);
        if (header->sectionSize(last) != width)
            m_Table->setColumnWidth(last, width);
    }

    QTableView *m_Table;
    QWidget *m_Viewport;
    QMetaObject::Connection m_SectionResized;
    int m_Least = 0;
};
} // namespace

int TextRoom::lineEditWidth(const QLineEdit *edit, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit->textMargins();
    const QFontMetrics metrics = edit->fontMetrics();
    // The edit elides its placeholder against the text's fractional width, so
    // a width rounded down would cut the last letter.
    const int advance = static_cast<int>(std::ceil(QFontMetricsF(edit->font()).horizontalAdvance(text)));
    const QSize contents(advance + 2 * TextGap + margins.left() + margins.right(), metrics.height());
    // The style's frame and padding around the contents, checked against the
    // contents rectangle that the style leaves at that width.
    const int width = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
    option.rect = QRect(0, 0, width, std::max(edit->height(), contents.height()));
    const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width();
    return width + std::max(0, contents.width() - room);
}

void TextRoom::holdText(QLineEdit *edit, const QString &sample)
{
    if (!edit)
        return;
    auto *holder = dynamic_cast<TextHolder *>(
        edit->findChild<QObject *>(QLatin1String(TextHolder::Name), Qt::FindDirectChildrenOnly));
    if (holder)
        holder->setSample(sample);
    else
        new TextHolder(edit, sample);
}

void TextRoom::holdListColumns(QTableView *table, int freeColumn)
{
    if (!table || !table->model())
        return;
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(false);
    for (int column = 0; column < table->model()->columnCount(); ++column)
        header->setSectionResizeMode(column, column == freeColumn ? QHeaderView::Stretch
                                                                  : QHeaderView::ResizeToContents);
    table->setWordWrap(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TextRoom::holdWrappedLines(QLabel *label)
{
    if (label && label->wordWrap())
        new LinesHolder(label);
}

void TextRoom::holdLastColumn(QTableView *table, int least)
{
    if (!table)
        return;
    auto *holder = dynamic_cast<LastColumnHolder *>(
        table->findChild<QObject *>(QLatin1String(LastColumnHolder::Name), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new LastColumnHolder(table);
    holder->setLeast(least);
}

void TextRoom::holdCharacters(QWidget *field, int count)
{
    if (!field)
        return;
    auto *holder = dynamic_cast<CharactersHolder *>(
        field->findChild<QObject *>(QLatin1String(CharactersHolder::Name), Qt::FindDirectChildrenOnly));
    if (holder)
        holder->setCount(count);
    else
        new CharactersHolder(field, count);
}
