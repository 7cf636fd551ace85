#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The stored form of a layout map's picture (the Image text of a Layout row):
// Base64 of the picture written by a Qt 5.15 data stream, that is a 32-bit
// big-endian 1 followed by a PNG file, or a 0 alone for no picture.
namespace LayoutPicture {

QString encode(const QImage &picture);
// A null image when the text holds no picture.
QImage decode(const QString &text);

// The picture as shown in a room of the given size: as large as fits, its
// proportions kept so that the wells stay round, and smoothly scaled so that
// the labels stay legible. Null for a null picture or an empty room.
QImage shownIn(const QImage &picture, const QSize &room);

} // namespace LayoutPicture
