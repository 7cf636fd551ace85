#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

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

} // namespace ChartGeometry
