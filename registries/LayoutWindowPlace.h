#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the layout editor's drawing window goes, so that the editor's fields
// and buttons stay in sight. Frames (window decorations included) in screen
// coordinates; `screen` is the screen's available area.
namespace LayoutWindowPlace {

constexpr int Gap = 8;

struct Place
{
    QPoint window; // the drawing window's frame
    QPoint editor; // the editor's frame: moved only where the two do not fit as they are
};

// Beside the editor: to its right, else to its left, where the window fits on
// the screen; else the editor moves over so that both fit side by side. On a
// screen too narrow for both, the window lies over the editor's lower part,
// below its first `keptHeight` pixels (the rows of fields and buttons), the
// editor moved up as far as that needs.
Place beside(const QRect &editor, int keptHeight, const QSize &window, const QRect &screen);

// The drawing window's inner size for a canvas: the canvas's own size where
// the screen holds the window beside the editor or below the editor's first
// `keptHeight` pixels, else the canvas scaled down, its proportions kept, to
// the larger size of the two places. `frame` is what the window system adds
// around a window's inner area.
QSize fitted(const QSize &canvas, const QSize &frame, const QRect &editor, int keptHeight, const QRect &screen);

// The size to draw a canvas at for a view of the given size: the view's own
// size where it has the canvas's proportions to a pixel (the view then shows
// every drawn pixel as it is), else the canvas fitted into the view, its
// proportions kept.
QSize drawnSize(const QSize &canvas, const QSize &view);

} // namespace LayoutWindowPlace
