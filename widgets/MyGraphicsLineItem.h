#pragma once

#include <QGraphicsLineItem>

class QGraphicsSceneMouseEvent;

// The drawn line of a chart marker. It only remembers whether the left button
// went down on it; the chart moves the pressed lines and clears the flag.
class MyGraphicsLineItem : public QGraphicsLineItem
{
public:
    explicit MyGraphicsLineItem(QGraphicsItem *parent = nullptr);
    ~MyGraphicsLineItem() override;

    bool pressed = false;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};
