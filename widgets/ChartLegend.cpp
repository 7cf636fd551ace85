/*
 * Draws a legend of its own: add puts a coloured marker square and a name text into the chart as
 * chart-owned items, and fit places them in columns down the chart's right side. Entries fill one
 * column top to bottom before the next, each column holding as many rows as fit between the title
 * and the bottom margin. Then fit widens the chart's right margin so the plot leaves room for the
 * columns. fit must run again after entries are added and after the chart is resized; clear
 * deletes every item.
 */
#include "widgets/ChartLegend.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

#include <algorithm>
#include <cmath>

QT_CHARTS_USE_NAMESPACE

namespace {
constexpr qreal MarkerGap = 5;  // between a marker and its name
constexpr qreal ColumnGap = 12; // between columns, and between the plot and the legend
constexpr qreal RowGap = 2;
// Above the series and the marker lines.
constexpr qreal LegendZ = 1000;
} // namespace

ChartLegend::ChartLegend(QChart *chart)
    : m_Chart(chart)
{
}

void ChartLegend::clear()
{
    for (const Entry &entry : m_Entries) {
        // Deleting a graphics item also takes it out of the chart that parents it.
        delete entry.marker;
        delete entry.label;
    }
    m_Entries.clear();
}

void ChartLegend::add(const QString &name, const QColor &colour)
{
    // Parented to the chart, so its rectangle and position are given in chart coordinates.
    auto *marker = new QGraphicsRectItem(m_Chart);
    marker->setBrush(colour);
    marker->setPen(QPen(colour.darker(150), 1));
    marker->setZValue(LegendZ);
    auto *label = new QGraphicsSimpleTextItem(name, m_Chart);
    label->setZValue(LegendZ);
    m_Entries.push_back({marker, label});
}

void ChartLegend::fit()
{
    const QSizeF size = m_Chart->size();
    int right = Margin;
    // With no entries, or before the chart has a size, only the plain margin is applied and the
    // items are not moved.
    if (!m_Entries.empty() && size.width() > 0 && size.height() > 0) {
        // The names in the legend's font and colour, as Qt Charts' own legend would show them.
        const QFont font = m_Chart->legend()->font();
        const QBrush brush = m_Chart->legend()->labelBrush();
        const QFontMetricsF metrics(font);
        const qreal rowHeight = std::ceil(metrics.height()) + RowGap;
        // The marker is about 60% of the text height. Example: text height 16 gives a side of 10.
        const qreal side = std::round(metrics.height() * 0.6);

        // Inside the chart's background and its margins, below the title.
        qreal frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;
        if (m_Chart->layout())
            m_Chart->layout()->getContentsMargins(&frameLeft, &frameTop, &frameRight, &frameBottom);
        qreal top = frameTop + Margin;
        if (!m_Chart->title().isEmpty())
            top += std::ceil(QFontMetricsF(m_Chart->titleFont()).height()) + 1;
        const qreal bottom = size.height() - frameBottom - Margin;
        // At least one row, even when the space is too small. Example: top 40, bottom 290 and row
        // height 20 give 12 rows.
        const int rows = std::max(1, int((bottom - top) / rowHeight));

        std::vector<qreal> columns;
        qreal width = 0;
        size_t shown = 0;
        for (size_t first = 0; first < m_Entries.size(); first += size_t(rows)) {
            qreal column = 0;
            const size_t end = std::min(m_Entries.size(), first + size_t(rows));
            for (size_t i = first; i < end; ++i) {
                m_Entries[i].label->setFont(font);
                m_Entries[i].label->setBrush(brush);
                column = std::max(column, side + MarkerGap + std::ceil(m_Entries[i].label->boundingRect().width()));
            }
            // A column that would take the legend past half the chart's width stops the loop, but
            // the first column is always kept, however wide.
            if (!columns.empty() && width + ColumnGap + column > size.width() / 2)
                break;
            width += (columns.empty() ? 0 : ColumnGap) + column;
            columns.push_back(column);
            // Entries from `shown` onward get no place and are hidden below.
            shown = end;
        }

        // The height of the tallest column: a full one, or only the entries shown when a single
        // column is partly filled.
        const qreal used = std::min<size_t>(shown, size_t(rows)) * rowHeight;
        // Centres the entries vertically in the space between top and bottom.
        const qreal firstTop = top + std::max<qreal>(0, (bottom - top - used) / 2);
        // The columns end at the chart's right content edge, less the margin.
        qreal left = size.width() - frameRight - Margin - width;
        for (size_t c = 0; c < columns.size(); ++c) {
            for (size_t i = c * size_t(rows); i < std::min(shown, (c + 1) * size_t(rows)); ++i) {
                const qreal y = firstTop + qreal(i - c * size_t(rows)) * rowHeight;
                const Entry &entry = m_Entries[i];
                entry.marker->setRect(left, y + (rowHeight - RowGap - side) / 2, side, side);
                entry.label->setPos(left + side + MarkerGap,
                                    y + (rowHeight - RowGap - entry.label->boundingRect().height()) / 2);
                entry.marker->setVisible(true);
                entry.label->setVisible(true);
            }
            left += columns[c] + ColumnGap;
        }
        for (size_t i = shown; i < m_Entries.size(); ++i) {
            m_Entries[i].marker->setVisible(false);
            m_Entries[i].label->setVisible(false);
        }
        // The right margin holds the legend's width plus one column gap between it and the plot.
        right = Margin + int(std::ceil(width + ColumnGap));
    }
    const QMargins margins(Margin, Margin, right, Margin);
    // Set only when different, since fit runs on every resize.
    if (m_Chart->margins() != margins)
        m_Chart->setMargins(margins);
}
