/*
 * A labelled marker line over a chart that can be dragged. It is either horizontal at a
 * temperature or vertical at a time. The constructor finds the chart's first value axis and first
 * date-time axis and creates the line item with its text label as a child. SetTempLine and
 * SetTimeLine store the position and text, connect the axis and plot-area signals once through
 * follow, and draw. Each later range or plot change calls UpdatePosition, which hides the line
 * while its value or time lies outside the axes and otherwise maps it to chart coordinates through
 * ChartGeometry. MoveTo maps a mouse position back to a value or time.
 */
#include "widgets/ChartTaggingLine.h"

#include "widgets/ChartGeometry.h"
#include "widgets/MyGraphicsLineItem.h"

#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

QT_CHARTS_USE_NAMESPACE

namespace {
// The space between a time line and its label, and above the label.
constexpr double LabelGap = 4.0;

// The first axis of the orientation that has the requested type, or null; without both axis types
// the line is never drawn.
template <class Axis>
Axis *firstAxis(QChart *chart, Qt::Orientation orientation)
{
    for (QAbstractAxis *axis : chart->axes(orientation)) {
        if (auto *typed = qobject_cast<Axis *>(axis))
            return typed;
    }
    return nullptr;
}
} // namespace

ChartTaggingLine::ChartTaggingLine(QChartView *view, QColor colour)
    : m_Time(QDateTime::currentDateTime())
    , m_View(view)
{
    QChart *chart = view ? view->chart() : nullptr;
    if (chart) {
        m_ValueAxis = firstAxis<QValueAxis>(chart, Qt::Vertical);
        m_TimeAxis = firstAxis<QDateTimeAxis>(chart, Qt::Horizontal);
    }
    // Created even without a chart, so the other methods call m_Line without a null test.
    m_Line = new MyGraphicsLineItem(chart);
    m_Line->setPen(QPen(colour, 2));
    // Hidden until drawTempLine or drawTimeLine shows it.
    m_Line->setLine(0, 0, 0, 0);
    m_Line->hide();

    // As a child of the line it hides with the line. The line item itself stays at position (0,0),
    // because setLine does not move it, so label positions can be given in chart coordinates.
    m_Label = new QGraphicsSimpleTextItem(m_Line);
    m_Label->setFlag(QGraphicsItem::ItemIsMovable);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(15);
    m_Label->setFont(font);
}

ChartTaggingLine::~ChartTaggingLine()
{
    // The label goes first; deleting the line would otherwise delete the label as its child.
    delete m_Label;
    delete m_Line;
}

bool ChartTaggingLine::SetTimeLine(QString text, QDateTime time, int tag)
{
    if (!m_View)
        return false;
    // Stored before the empty-text test, so the getters report the new values either way.
    m_Tag = tag;
    m_TempLine = false;
    m_Text = text;
    m_Time = time;
    if (text.isEmpty())
        return false;
    // On one line beside the line, inside the plot (drawTimeLine).
    m_Label->setText(text);
    // Connects before drawing, so that later pans, zooms and resizes keep the line in place.
    follow();
    UpdatePosition();
    return true;
}

bool ChartTaggingLine::SetTempLine(QString text, double value, int tag)
{
    if (!m_View)
        return false;
    m_TempLine = true;
    m_Tag = tag;
    m_Value = value;
    m_Text = text;
    if (text.isEmpty())
        return false;
    m_Label->setText(text);
    follow();
    UpdatePosition();
    return true;
}

// Every range change repositions the line, the time axis's too, so that time
// lines follow a horizontal pan.
void ChartTaggingLine::follow()
{
    // Connecting a second time would run UpdatePosition twice for each change.
    if (m_Following)
        return;
    m_Following = true;
    if (m_ValueAxis)
        connect(m_ValueAxis, &QValueAxis::rangeChanged, this, &ChartTaggingLine::RangeChangedY);
    if (m_TimeAxis)
        connect(m_TimeAxis, &QDateTimeAxis::rangeChanged, this, &ChartTaggingLine::RangeChangedX);
    // Also covers resizes and margin changes, which move the plot without changing the ranges.
    connect(m_View->chart(), &QChart::plotAreaChanged, this, &ChartTaggingLine::plotAreaChanged);
}

void ChartTaggingLine::UpdatePosition()
{
    // Without both axes the ranges cannot be read, and an empty text means the line is unset.
    if (!m_ValueAxis || !m_TimeAxis || m_Text.isEmpty()) {
        m_Line->hide();
        return;
    }
    if (m_TempLine) {
        // Both bounds are inclusive: a value exactly at the axis minimum or maximum is drawn.
        if (m_Value < m_ValueAxis->min() || m_Value > m_ValueAxis->max()) {
            m_Line->hide();
            return;
        }
        drawTempLine(m_Value);
    } else {
        const qint64 time = m_Time.toMSecsSinceEpoch();
        // Allows up to a second of slack at either end. Example: axis minimum 500 ms after the
        // time still draws the line.
        if (timeOutside(time)) {
            m_Line->hide();
            return;
        }
        drawTimeLine(time);
    }
}

void ChartTaggingLine::MoveTo(QPoint position)
{
    if (!m_ValueAxis || !m_TimeAxis)
        return;
    QChart *chart = m_View->chart();
    // View pixels go to the scene and then to chart coordinates, the space that plotArea uses.
    const QPointF inChart = chart->mapFromScene(m_View->mapToScene(position));
    const QPointF value = ChartGeometry::toValue(chart->plotArea(), ranges(), inChart);
    if (m_TempLine) {
        m_Value = value.y();
        if (m_Value < m_ValueAxis->min() || m_Value > m_ValueAxis->max()) {
            m_Line->hide();
            return;
        }
        drawTempLine(m_Value);
    } else {
        // Floored to the millisecond resolution of QDateTime.
        m_Time = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(value.x())));
        const qint64 time = m_Time.toMSecsSinceEpoch();
        if (timeOutside(time)) {
            m_Line->hide();
            return;
        }
        drawTimeLine(time);
    }
}

bool ChartTaggingLine::timeOutside(qint64 timeMs) const
{
    // Outside only when the time lies a whole second or more before the axis minimum or after its
    // maximum.
    return ChartGeometry::wholeSecondAfter(m_TimeAxis->min().toMSecsSinceEpoch(), timeMs)
        || ChartGeometry::wholeSecondAfter(timeMs, m_TimeAxis->max().toMSecsSinceEpoch());
}

ChartGeometry::Ranges ChartTaggingLine::ranges() const
{
    // The x range in milliseconds since the epoch, matching the x of the points that are passed
    // in.
    return {double(m_TimeAxis->min().toMSecsSinceEpoch()), double(m_TimeAxis->max().toMSecsSinceEpoch()),
            m_ValueAxis->min(), m_ValueAxis->max()};
}

void ChartTaggingLine::drawTempLine(double value)
{
    const QRectF plot = m_View->chart()->plotArea();
    const ChartGeometry::Ranges ranges = this->ranges();
    // Spans the whole visible time range at the given value.
    const QPointF left = ChartGeometry::toPosition(plot, ranges, QPointF(ranges.xMin, value));
    const QPointF right = ChartGeometry::toPosition(plot, ranges, QPointF(ranges.xMax, value));
    // Below the line, or above it where the plot ends below.
    const QRectF box = m_Label->boundingRect();
    // The label starts at the line's left end. Example: line y 300, label height 18 and plot
    // bottom 310 give 318 > 310, so the label top goes to 282, above the line.
    m_Label->setPos(left.x(), left.y() + box.height() > plot.bottom() ? left.y() - box.height() : left.y());
    m_Line->setLine(QLineF(left, right));
    m_Line->show();
}

void ChartTaggingLine::drawTimeLine(qint64 timeMs)
{
    const QRectF plot = m_View->chart()->plotArea();
    const ChartGeometry::Ranges ranges = this->ranges();
    const QPointF bottom = ChartGeometry::toPosition(plot, ranges, QPointF(double(timeMs), ranges.yMin));
    const QPointF top = ChartGeometry::toPosition(plot, ranges, QPointF(double(timeMs), ranges.yMax));
    // On the right of the line, or on its left where the plot ends; its row
    // down from the plot's top, so that neighbouring labels stand apart.
    const QRectF box = m_Label->boundingRect();
    double x = top.x() + LabelGap;
    // Flips to the left side when the label would cross the plot's right edge.
    if (x + box.width() > plot.right())
        x = top.x() - LabelGap - box.width();
    // Clamps the label inside the plot. A label wider than the plot is aligned with the plot's
    // left edge, because the max is applied last.
    x = std::max(plot.left(), std::min(x, plot.right() - box.width()));
    // Row 1 lowers the label by one label height, apart from its neighbour.
    m_Label->setPos(x, top.y() + LabelGap + m_LabelRow * box.height());
    m_Line->setLine(QLineF(bottom, top));
    m_Line->show();
}

// The arguments are ignored: UpdatePosition reads the axes directly.
void ChartTaggingLine::RangeChangedX(QDateTime, QDateTime)
{
    UpdatePosition();
}

void ChartTaggingLine::RangeChangedY(double, double)
{
    UpdatePosition();
}

void ChartTaggingLine::plotAreaChanged(const QRectF &)
{
    UpdatePosition();
}
