/*
 * Pure arithmetic for the trend chart, with no widget state: each function takes the plot
 * rectangle, ranges or spans it needs and returns a result. It maps values to plot positions and
 * back, turns a wheel turn into a zoom factor and the rectangle to zoom into, tests whether two
 * times lie a whole second apart, and picks the tick count and label format of the time axis.
 * Value y grows upward while screen y grows downward, so both mappings measure y from the plot's
 * bottom edge.
 */
#include "widgets/ChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ChartGeometry {

QPointF toPosition(const QRectF &plotArea, const Ranges &ranges, const QPointF &value)
{
    const double width = ranges.xMax - ranges.xMin;
    const double height = ranges.yMax - ranges.yMin;
    // A zero-width range puts every value on the plot's left edge rather than dividing by zero.
    // Example: xMin 0, xMax 100, plot width 400 and value 25 give x 100.
    const double x = width != 0 ? (value.x() - ranges.xMin) / width * plotArea.width() : 0;
    const double y = height != 0 ? (value.y() - ranges.yMin) / height * plotArea.height() : 0;
    return QPointF(plotArea.left() + x, plotArea.bottom() - y);
}

QPointF toValue(const QRectF &plotArea, const Ranges &ranges, const QPointF &position)
{
    const double x = plotArea.width() != 0 ? (position.x() - plotArea.left()) / plotArea.width() : 0;
    // Fractions are measured from the bottom-left corner; a plot of zero size maps every position
    // to the ranges' minimums.
    const double y = plotArea.height() != 0 ? (plotArea.bottom() - position.y()) / plotArea.height() : 0;
    return QPointF(ranges.xMin + x * (ranges.xMax - ranges.xMin), ranges.yMin + y * (ranges.yMax - ranges.yMin));
}

double zoomFactor(const QPoint &angleDelta)
{
    const int turn = std::abs(angleDelta.x()) > std::abs(angleDelta.y()) ? angleDelta.x() : angleDelta.y();
    // A positive turn gives a factor below 1 and a negative one a factor above 1. Example: 120
    // gives about 0.887, and -120 gives about 1.127.
    return std::pow(0.999, turn);
}

QRectF zoomRect(const QRectF &plotArea, const QPointF &mouse, double factor)
{
    QRectF rect = plotArea;
    const QPointF centre = rect.center();
    rect.setWidth(rect.width() * factor);
    rect.setHeight(rect.height() * factor);
    // With factor 1 the rectangle stays the plot area. Example: centre 100, mouse 150 and factor
    // 0.5 put the new centre at 200 - 150 + 50 / 0.5 = 150.
    rect.moveCenter(2 * centre - mouse - (centre - mouse) / factor);
    return rect;
}

bool wholeSecondAfter(qint64 laterMs, qint64 earlierMs)
{
    // Only counts `later` after `earlier`: an earlier `later` gives false. Example: 999 ms gives
    // false, and 1000 ms gives true.
    return laterMs - earlierMs >= 1000;
}

QString timeFormat(qint64 spanMs, qint64 stepMs)
{
    constexpr qint64 Minute = 60 * 1000;
    constexpr qint64 Day = 24 * 60 * Minute;
    // The step decides the precision and the span decides whether the date shows. Example: a span
    // of 6 hours with a 30-minute step gives HH:mm.
    if (stepMs < 1000)
        return QStringLiteral("HH:mm:ss.zzz");
    if (stepMs < Minute)
        return QStringLiteral("HH:mm:ss");
    if (spanMs < Day)
        return QStringLiteral("HH:mm");
    if (stepMs < Day)
        return QStringLiteral("MM-dd HH:mm");
    return QStringLiteral("yyyy-MM-dd");
}

TimeTicks timeTicks(qint64 spanMs, double plotWidth, int maxTicks,
                    const std::function<double(const QString &format)> &labelWidth)
{
    const qint64 span = std::max<qint64>(0, spanMs);
    // Counts from maxTicks down to 3 are tested; 2 is never measured and is returned as the last
    // resort even when its labels do not fit. Example: span 600000 ms and count 11 give a step of
    // 60000 ms, hence HH:mm.
    for (int count = std::max(2, maxTicks); count > 2; --count) {
        const QString format = timeFormat(span, span / (count - 1));
        if (plotWidth / count >= labelWidth(format) + TimeLabelGap)
            return {count, format};
    }
    // With two ticks the step equals the whole span.
    return {2, timeFormat(span, span)};
}

} // namespace ChartGeometry
