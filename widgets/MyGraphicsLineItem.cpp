#include "widgets/MyGraphicsLineItem.h"

#include <QGraphicsSceneMouseEvent>

MyGraphicsLineItem::MyGraphicsLineItem(QGraphicsItem *parent)
    : QGraphicsLineItem(parent)
{
}

MyGraphicsLineItem::~MyGraphicsLineItem() = default;

void MyGraphicsLineItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed = true;
    // The item is neither movable nor selectable, so the usual handling
    // ignores the press and the chart view keeps the mouse.
    QGraphicsLineItem::mousePressEvent(event);
}

void MyGraphicsLineItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressed = false;
    QGraphicsLineItem::mouseReleaseEvent(event);
}
