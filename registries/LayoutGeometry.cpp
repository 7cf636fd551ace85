/*
 * Computes a plate layout map's geometry with plain functions. grid turns row and column counts
 * into the frame size and the pitches, and wellCentres and the label places derive pixel positions
 * from that Grid, so grid comes first. canvasPoint maps a click on a resized view back to canvas
 * pixels, and hitWell finds the well under it. selection turns a row-major flag vector into its
 * stored text.
 */
#include "registries/LayoutGeometry.h"

#include <QStringList>

#include <cmath>

namespace LayoutGeometry {

int parseCount(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // "12" gives 12, while "abc" and "" give 0, which isValidCount then rejects.
    return ok ? value : 0;
}

bool isValidCount(int count)
{
    return count >= 1 && count <= MaxCount;
}

Grid grid(int rows, int columns)
{
    Grid g;
    g.rows = rows;
    g.columns = columns;
    // The halving drops the remainder, so odd counts get a smaller pitch.
    g.height = (rows / 2) * 100;
    // With 8 rows, height is 400 and rowPitch 50. With 3 rows, height is 100 and rowPitch 33.
    g.rowPitch = g.height / rows;
    g.width = (columns / 2) * 100;
    g.columnPitch = g.width / columns;
    return g;
}

QVector<QPoint> wellCentres(const Grid &grid)
{
    QVector<QPoint> centres;
    centres.reserve(grid.rows * grid.columns);
    for (int j = 0; j < grid.rows; ++j) {
        // Row-major order makes well j*columns+k the same index that selection reads. With pitch
        // 50, x runs 75, 125, 175 and so on.
        for (int k = 0; k < grid.columns; ++k)
            centres << QPoint(grid.columnPitch / 2 + Margin + k * grid.columnPitch,
                              grid.rowPitch / 2 + Margin + j * grid.rowPitch);
    }
    return centres;
}

QPoint columnLabelPlace(const Grid &grid, int column)
{
    // With pitch 50, column 1 lands at (67, 35), in the top margin above the frame's edge at y 50.
    return QPoint(grid.columnPitch / 2 + 42 + (column - 1) * grid.columnPitch, 35);
}

QPoint rowLabelPlace(const Grid &grid, int row)
{
    // x 15 puts the row letters in the left margin, before the frame at x 50.
    return QPoint(15, grid.rowPitch / 2 + 55 + (row - 1) * grid.rowPitch);
}

QString rowLabel(int row)
{
    QString label;
    // Letters are counted from 1 with no zero digit. For 28, (27)%26 gives 'B', then n=27/26=1
    // gives 'A', so the label is "AB". For 26 the result is "Z".
    for (int n = row; n > 0; n = (n - 1) / 26)
        label.prepend(QChar(u'A' + (n - 1) % 26));
    return label;
}

QPoint canvasPoint(const QPoint &shownPixel, const QSize &shown, const QSize &canvas)
{
    if (shown.isEmpty() || shown == canvas)
        return shownPixel;
    // Adding 0.5 takes the shown pixel's centre. Shown 350 wide over a 700-wide canvas, pixel 10
    // maps to floor(10.5*2)=21.
    return QPoint(int(std::floor((shownPixel.x() + 0.5) * canvas.width() / shown.width())),
                  int(std::floor((shownPixel.y() + 0.5) * canvas.height() / shown.height())));
}

int hitWell(const QVector<QPoint> &centres, int x, int y)
{
    for (int i = 0; i < centres.size(); ++i) {
        const float dx = float(centres[i].x() - x);
        const float dy = float(centres[i].y() - y);
        // The test is strict, so a point exactly 15 pixels from a centre misses.
        if (std::sqrt(dx * dx + dy * dy) < float(WellRadius))
            return i;
    }
    return -1;
}

Selection selection(const QVector<bool> &selected, int rows, int columns)
{
    QStringList points;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            // value() returns false past the vector's end, so a short vector counts the missing
            // wells as free. In a 2x3 grid, index 4 set gives "2:2".
            if (selected.value((r - 1) * columns + (c - 1), false))
                points << QStringLiteral("%1:%2").arg(r).arg(c);
        }
    }
    // No selected well gives the count "0" and an empty points text.
    return {QString::number(points.size()), points.join(QLatin1Char(','))};
}

} // namespace LayoutGeometry
