#include "registries/LayoutWindowPlace.h"

#include <QtGlobal>

namespace {
// The start of a length on a screen span: `wanted`, moved as little as keeps
// it inside; the span's start when it is longer than the span.
int within(int wanted, int length, int spanStart, int spanLength)
{
    return qMax(spanStart, qMin(wanted, spanStart + spanLength - length));
}

// The canvas within a room, scaled down only; empty where no room is left.
QSize within(const QSize &canvas, int width, int height)
{
    if (width < 1 || height < 1)
        return QSize();
    if (canvas.width() <= width && canvas.height() <= height)
        return canvas;
    return canvas.scaled(width, height, Qt::KeepAspectRatio);
}
} // namespace

LayoutWindowPlace::Place LayoutWindowPlace::beside(const QRect &editor, int keptHeight, const QSize &window,
                                                   const QRect &screen)
{
    Place place;
    place.editor = editor.topLeft();
    const int windowTop = within(editor.top(), window.height(), screen.top(), screen.height());
    const int right = editor.left() + editor.width() + Gap;
    if (right + window.width() <= screen.left() + screen.width()) {
        place.window = QPoint(right, windowTop);
        return place;
    }
    const int left = editor.left() - Gap - window.width();
    if (left >= screen.left()) {
        place.window = QPoint(left, windowTop);
        return place;
    }
    const int pairWidth = editor.width() + Gap + window.width();
    if (pairWidth <= screen.width()) {
        place.editor.setX(within(editor.left(), pairWidth, screen.left(), screen.width()));
        place.window = QPoint(place.editor.x() + editor.width() + Gap, windowTop);
        return place;
    }
    place.editor.setX(within(editor.left(), editor.width(), screen.left(), screen.width()));
    place.editor.setY(within(editor.top(), keptHeight + window.height(), screen.top(), screen.height()));
    place.window = QPoint(within(place.editor.x(), window.width(), screen.left(), screen.width()),
                          place.editor.y() + keptHeight);
    return place;
}

QSize LayoutWindowPlace::fitted(const QSize &canvas, const QSize &frame, const QRect &editor, int keptHeight,
                                const QRect &screen)
{
    // Side by side, as beside() places a window that fits there.
    const QSize besideEditor = within(canvas, screen.width() - editor.width() - Gap - frame.width(),
                                      screen.height() - frame.height());
    // Over the editor's lower part.
    const QSize overEditor =
        within(canvas, screen.width() - frame.width(), screen.height() - keptHeight - frame.height());
    const QSize larger = besideEditor.width() >= overEditor.width() ? besideEditor : overEditor;
    if (!larger.isEmpty())
        return larger;
    // A screen lower than the editor's fields: the window on the screen all the same.
    const QSize wholeScreen = within(canvas, screen.width() - frame.width(), screen.height() - frame.height());
    return wholeScreen.isEmpty() ? canvas : wholeScreen;
}

QSize LayoutWindowPlace::drawnSize(const QSize &canvas, const QSize &view)
{
    if (canvas.isEmpty() || view.isEmpty())
        return canvas;
    const QSize fitted = canvas.scaled(view, Qt::KeepAspectRatio);
    if (qAbs(fitted.width() - view.width()) <= 1 && qAbs(fitted.height() - view.height()) <= 1)
        return view;
    return fitted;
}
