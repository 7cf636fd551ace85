#pragma once

#include "registries/LayoutGeometry.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QVector>

#include <opencv2/core.hpp>

// The drawing of a layout map with OpenCV: blue-green-red canvases of 8-bit
// samples. The places come from LayoutGeometry.
namespace LayoutCanvas {

// A white canvas with the column numbers, row letters, frame and the rings of
// the given wells, all free. May throw cv::Exception.
cv::Mat draw(const LayoutGeometry::Grid &grid, const QVector<QPoint> &centres);
// Fills a well's ring black when selected, white when free.
void markWell(cv::Mat &canvas, const QPoint &centre, bool selected);
// A deep copy in red-green-blue order (RGB888); null for an empty canvas.
QImage toImage(const cv::Mat &canvas);
// The canvas at another size, smoothly scaled (each pixel the average of the
// canvas pixels it covers), so that thin strokes stay legible as grey; the
// canvas itself at its own size.
cv::Mat scaled(const cv::Mat &canvas, const QSize &size);

} // namespace LayoutCanvas
