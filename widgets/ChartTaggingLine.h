#pragma once

#include "widgets/ChartGeometry.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QtCharts/QChartGlobal>

QT_CHARTS_BEGIN_NAMESPACE
class QChartView;
class QDateTimeAxis;
class QValueAxis;
QT_CHARTS_END_NAMESPACE

class MyGraphicsLineItem;
class QGraphicsSimpleTextItem;

// A labelled marker line over a chart: a horizontal temperature line across
// the visible times, or a vertical time line across the visible temperatures.
// It keeps its drawn line in place when the axes or the plot area change, and
// hides it while its position lies outside the visible range.
class ChartTaggingLine : public QObject
{
    Q_OBJECT

public:
    ChartTaggingLine(QtCharts::QChartView *view, QColor colour);
    ~ChartTaggingLine() override;

    // False without a view or with an empty text; the line then stays hidden.
    bool SetTimeLine(QString text, QDateTime time, int tag);
    bool SetTempLine(QString text, double value, int tag);
    void UpdatePosition();
    // Follows the mouse (view pixels) while the line is dragged.
    void MoveTo(QPoint position);
    // The row, from the plot's top, in which a time line's label stands.
    void setLabelRow(int row) { m_LabelRow = row; }

    int tag() const { return m_Tag; }
    bool isTempLine() const { return m_TempLine; }
    double value() const { return m_Value; }
    QString text() const { return m_Text; }
    QDateTime time() const { return m_Time; }
    MyGraphicsLineItem *lineItem() const { return m_Line; }
    QGraphicsSimpleTextItem *label() const { return m_Label; }

public slots:
    void RangeChangedX(QDateTime min, QDateTime max);
    void RangeChangedY(double min, double max);
    void plotAreaChanged(const QRectF &plotArea);

private:
    void follow();
    ChartGeometry::Ranges ranges() const;
    bool timeOutside(qint64 timeMs) const;
    void drawTempLine(double value);
    void drawTimeLine(qint64 timeMs);

    int m_Tag = 0;
    bool m_TempLine = false;
    double m_Value = 0;
    QString m_Text;
    QDateTime m_Time;
    MyGraphicsLineItem *m_Line = nullptr;
    QGraphicsSimpleTextItem *m_Label = nullptr;
    QtCharts::QValueAxis *m_ValueAxis = nullptr;
    QtCharts::QChartView *m_View = nullptr;
    QtCharts::QDateTimeAxis *m_TimeAxis = nullptr;
    bool m_Following = false;
    int m_LabelRow = 0;
};
