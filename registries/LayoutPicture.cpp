#include "registries/LayoutPicture.h"

#include <QByteArray>
#include <QDataStream>

namespace LayoutPicture {

QString encode(const QImage &picture)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A pixmap is streamed as its image, so the bytes are those of a QPixmap.
    out << picture;
    return QString::fromLatin1(bytes.toBase64());
}

QImage decode(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QDataStream in(bytes);
    QImage picture;
    in >> picture;
    return in.status() == QDataStream::Ok ? picture : QImage();
}

QImage shownIn(const QImage &picture, const QSize &room)
{
    if (picture.isNull() || room.isEmpty())
        return QImage();
    return picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace LayoutPicture
