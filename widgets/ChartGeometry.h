#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <functional>

// The arithmetic of the trend chart, apart from any widget: mapping between
// values and plot positions, the wheel zoom, and the whole-second tests.
namespace ChartGeometry {

// The visible ranges: x in milliseconds since the epoch, y in degrees.
struct Ranges
{
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
};

// Plot position (chart coordinates) of a value, as the chart draws it.
QPointF toPosition(const QRectF &plotArea, const Ranges &ranges, const QPointF &value);
// The value under a plot position.
QPointF toValue(const QRectF &plotArea, const Ranges &ranges, const QPointF &position);

// 0.999 to the power of the wheel's turn in eighths of a degree, taken from
// the axis that turned more (the vertical one on a tie).
double zoomFactor(const QPoint &angleDelta);
// The rectangle to zoom into for a factor about the mouse position.
QRectF zoomRect(const QRectF &plotArea, const QPointF &mouse, double factor);

// True when `later` lies one whole second or more after `earlier`.
bool wholeSecondAfter(qint64 laterMs, qint64 earlierMs);

// The label format of a time axis whose ticks lie `stepMs` apart over a span
// of `spanMs`: as many digits as tell neighbouring ticks apart, and the date
// only where the span reaches over a day.
QString timeFormat(qint64 spanMs, qint64 stepMs);

struct TimeTicks
{
    int count = 2;
    QString format;
};

// The most ticks, from `maxTicks` down to 2, whose labels stand side by side
// across a plot `plotWidth` pixels wide without being shortened, with their
// format; `labelWidth` gives the width of a label in a format.
TimeTicks timeTicks(qint64 spanMs, double plotWidth, int maxTicks,
                    const std::function<double(const QString &format)> &labelWidth);
// The room a time label takes beside its text: the axis's padding on either
// side and the margins of the text item.
constexpr double TimeLabelGap = 20.0;

} // namespace ChartGeometry
