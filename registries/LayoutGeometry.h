#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>

// The geometry of a layout map: the canvas, the well centres, the places of
// the labels and which well a click hits. Pixels, x to the right and y
// downward from the canvas's top-left corner; "/" truncates as in C++.
namespace LayoutGeometry {

// Rows and columns each; the largest PCR plate (384 wells, 16 x 24) is far
// below it, and it keeps a mistyped count from asking for gigabytes.
constexpr int MaxCount = 100;
constexpr int WellRadius = 15;
constexpr int MarkRadius = 14;
// The frame's top-left corner; the labels stand in the margin before it.
constexpr int Margin = 50;

struct Grid
{
    int rows = 0;
    int columns = 0;
    int height = 0;      // of the frame
    int rowPitch = 0;
    int width = 0;       // of the frame
    int columnPitch = 0;

    int canvasWidth() const { return width + 2 * Margin; }
    int canvasHeight() const { return height + 2 * Margin; }
};

// A typed count: its decimal value, 0 for a text that is no number.
int parseCount(const QString &text);
bool isValidCount(int count);

// Only for counts that pass isValidCount.
Grid grid(int rows, int columns);
// One centre per well, row by row.
QVector<QPoint> wellCentres(const Grid &grid);
// Bottom-left corners of the texts; column and row counted from 1.
QPoint columnLabelPlace(const Grid &grid, int column);
QPoint rowLabelPlace(const Grid &grid, int row);
// "A" to "Z", then "AA", "AB" and so on; empty below 1.
QString rowLabel(int row);

// The canvas point under a pixel of the canvas shown at another size: the
// canvas pixel under that pixel's centre.
QPoint canvasPoint(const QPoint &shownPixel, const QSize &shown, const QSize &canvas);

// The first well whose centre is closer than the well radius, or -1.
int hitWell(const QVector<QPoint> &centres, int x, int y);

// The stored form of the selected wells: their number and "row:column"
// entries (from 1) in row-major order, joined with ",".
struct Selection
{
    QString count;
    QString points;
};
Selection selection(const QVector<bool> &selected, int rows, int columns);

} // namespace LayoutGeometry
