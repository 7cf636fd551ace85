#pragma once

#include <QColor>
#include <QString>
#include <QtCharts/QChartGlobal>

#include <vector>

QT_CHARTS_BEGIN_NAMESPACE
class QChart;
QT_CHARTS_END_NAMESPACE

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

// The legend at the right of a chart's plot, every series named whole, in as
// many columns as the chart's height needs. Qt Charts' own legend keeps one
// column: it shortens a name wider than a part of the chart and leaves the
// entries below its end out of sight. The room it takes is the chart's right
// margin; the entries are items of the chart, which owns them.
class ChartLegend
{
public:
    // The chart's own margins on the other three sides, and around the legend.
    static constexpr int Margin = 10;

    explicit ChartLegend(QtCharts::QChart *chart);
    ChartLegend(const ChartLegend &) = delete;
    ChartLegend &operator=(const ChartLegend &) = delete;

    void clear();
    void add(const QString &name, const QColor &colour);
    // Lays the entries out for the chart's size and title. Columns take at
    // most half the chart's width; entries beyond them are left out.
    void fit();

private:
    struct Entry
    {
        QGraphicsRectItem *marker;
        QGraphicsSimpleTextItem *label;
    };

    QtCharts::QChart *m_Chart;
    std::vector<Entry> m_Entries;
};
