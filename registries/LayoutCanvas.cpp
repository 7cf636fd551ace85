/*
 * Draws a well-plate layout map as an OpenCV BGR canvas and hands it to Qt. draw builds a white
 * canvas sized from a LayoutGeometry::Grid, with the labels, the frame and an empty ring at each
 * given centre. markWell then fills or clears single wells in place on that canvas. toImage
 * converts the canvas into a QImage, and scaled resizes it for a view.
 */
#include "registries/LayoutCanvas.h"

#include <opencv2/imgproc.hpp>

namespace LayoutCanvas {

namespace {
const cv::Scalar Black(0, 0, 0);
const cv::Scalar White(255, 255, 255);

cv::Point point(const QPoint &p)
{
    return cv::Point(p.x(), p.y());
}

void text(cv::Mat &canvas, const QString &label, const QPoint &place)
{
    // putText anchors the text's bottom-left corner at the point, so the label places from
    // LayoutGeometry are bottom-left corners.
    cv::putText(canvas, label.toStdString(), point(place), cv::FONT_HERSHEY_COMPLEX, 0.7, Black, 1, cv::LINE_8);
}
} // namespace

cv::Mat draw(const LayoutGeometry::Grid &grid, const QVector<QPoint> &centres)
{
    cv::Mat canvas(grid.canvasHeight(), grid.canvasWidth(), CV_8UC3, White);
    for (int i = 1; i <= grid.columns; ++i)
        text(canvas, QString::number(i), LayoutGeometry::columnLabelPlace(grid, i));
    for (int j = 1; j <= grid.rows; ++j)
        text(canvas, LayoutGeometry::rowLabel(j), LayoutGeometry::rowLabelPlace(grid, j));
    const int m = LayoutGeometry::Margin;
    // The canvas is the frame plus Margin on every side, so this frame leaves a Margin-wide border
    // all round for the labels.
    cv::rectangle(canvas, cv::Point(m, m), cv::Point(grid.width + m, grid.height + m), Black, 3, cv::LINE_8);
    for (const QPoint &centre : centres)
        cv::circle(canvas, point(centre), LayoutGeometry::WellRadius, Black, 2, cv::LINE_8);
    return canvas;
}

void markWell(cv::Mat &canvas, const QPoint &centre, bool selected)
{
    // MarkRadius (14) is just under WellRadius (15), so the fill stays within the ring drawn by
    // draw, and a white fill returns the well to free.
    cv::circle(canvas, point(centre), LayoutGeometry::MarkRadius, selected ? Black : White, cv::FILLED, cv::LINE_8);
}

QImage toImage(const cv::Mat &canvas)
{
    if (canvas.empty() || canvas.type() != CV_8UC3)
        return QImage();
    cv::Mat rgb;
    // OpenCV keeps pixels in BGR order, while Format_RGB888 expects RGB.
    cv::cvtColor(canvas, rgb, cv::COLOR_BGR2RGB);
    // A QImage built over rgb.data borrows that buffer, and rgb is freed on return, so copy() is
    // needed. Passing step keeps any row padding correct.
    return QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
}

cv::Mat scaled(const cv::Mat &canvas, const QSize &size)
{
    // A cv::Mat copy shares its pixels, so the returned Mat is the same canvas and not a new
    // buffer.
    if (canvas.empty() || size.isEmpty() || (size.width() == canvas.cols && size.height() == canvas.rows))
        return canvas;
    // INTER_AREA averages when both sides shrink (700x500 to 350x250), and INTER_LINEAR is used
    // once any side grows.
    const bool smaller = size.width() <= canvas.cols && size.height() <= canvas.rows;
    cv::Mat out;
    cv::resize(canvas, out, cv::Size(size.width(), size.height()), 0, 0, smaller ? cv::INTER_AREA : cv::INTER_LINEAR);
    return out;
}

} // namespace LayoutCanvas
