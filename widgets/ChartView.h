#pragma once

#include "widgets/ChartLegend.h"
#include "widgets/SeriesDecimator.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <QtCharts/QChartView>

#include <array>
#include <vector>

QT_CHARTS_BEGIN_NAMESPACE
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
QT_CHARTS_END_NAMESPACE

class ChartTaggingLine;

// The temperature-over-time chart: one line series per probe against a
// date-time axis and a temperature axis, a home view that a double click
// returns to, panning with the middle button, zooming with the wheel about the
// mouse, and draggable temperature and time marker lines.
//
// Live points (AppendValues) are drawn through a SeriesDecimator and handed
// to the chart at most a few times a second, so that a reading costs the same
// at the end of a long run as at its start. A stored series (ReplaceSeries)
// is kept whole here and drawn thinned to the pixel columns of the visible
// time range, again after every zoom or pan. A series slot is fed either by
// ReplaceSeries or by AppendValues, not both.
//
// The time axis's labels stand upright, as many as fit side by side (up to
// 15), in a format chosen from the visible span, so that none is shortened.
// The legend at the right of the plot names every series whole (ChartLegend).
class ChartView : public QtCharts::QChartView
{
    Q_OBJECT

public:
    static constexpr int MaxSeries = 300;
    static constexpr int MaxTimeTicks = 15;

    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    void SetAxisRange(double min, double max, QDateTime start, QDateTime end);
    void InitChart(int low, int high, QDateTime start, QString name);
    // Both refuse more names than there are series slots: false, nothing changes.
    bool InitSeries(QString title, QStringList names, QString unit);
    bool InitLiveSeries(int durationMs, QDateTime start, QStringList names, QString unit);
    // x in milliseconds since the epoch. An index without a series is ignored.
    void ReplaceSeries(int index, QList<QPointF> points);
    // The same for a long series, without a copy.
    void ReplaceSeriesPoints(int index, QVector<QPointF> points);
    // One value per series; a text that does not read as a number counts as 0.
    void AppendValues(QDateTime time, QStringList values);

    void AddTempLine(double value, QString text, int tag);
    void DeleteTempLines();
    void AddTimeLine(QDateTime time, QString text, int tag);
    void DeleteTimeLines();
    bool DeleteTimeLine(int index);
    bool GetTimeLine(int index, int &tag, QDateTime &time);
    int TimeLineCount();

    // Hands the live points gathered so far to the chart at once.
    void FlushSeries();

    QtCharts::QValueAxis *valueAxis() const { return m_ValueAxis; }
    QtCharts::QDateTimeAxis *timeAxis() const { return m_TimeAxis; }
    int seriesCount() const { return m_SeriesCount; }
    QtCharts::QLineSeries *series(int index) const;
    QList<ChartTaggingLine *> tempLines() const { return m_TempLines; }
    QList<ChartTaggingLine *> timeLines() const { return m_TimeLines; }
    double homeMinimum() const { return m_HomeMinimum; }
    double homeMaximum() const { return m_HomeMaximum; }
    QDateTime homeStart() const { return m_HomeStart; }
    QDateTime homeEnd() const { return m_HomeEnd; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QColor RandomColour();
    static void SetHomeTemperatures(QString unit, double &minimum, double &maximum);
    void RemoveSeries();
    void CreateSeries(const QStringList &names);
    void ShowHome();
    void UpdateLines();
    void ResetLivePoints();
    // Draws the stored series anew for the visible times and the plot's width.
    void ThinStoredSeries();
    // Draws one stored slot for the visible times and `m_ThinnedColumns`.
    void DrawStored(int index);
    // Tick count and label format of the time axis for its span and the plot's width.
    void FitTimeLabels();
    int PlotColumns() const;

    QColor m_MarkerColour;
    QList<ChartTaggingLine *> m_TempLines;
    QList<ChartTaggingLine *> m_TimeLines;
    bool m_Dragging = false;
    bool m_Panning = false;
    QPoint m_LastPan;
    QPoint m_LastDrag;
    QtCharts::QValueAxis *m_ValueAxis = nullptr;
    QtCharts::QDateTimeAxis *m_TimeAxis = nullptr;
    std::array<QtCharts::QLineSeries *, MaxSeries> m_Series{};
    int m_SeriesCount = 0;
    double m_HomeMinimum = 0;
    double m_HomeMaximum = 0;
    QDateTime m_HomeStart;
    QDateTime m_HomeEnd;

    // Per slot: the stored list, whole, and what of it the series holds.
    enum class Drawn : char { Live, Whole, Thinned };
    std::vector<QVector<QPointF>> m_StoredPoints;
    std::vector<Drawn> m_Drawn;
    int m_ThinnedColumns = 0;
    std::vector<SeriesDecimator> m_LivePoints;
    bool m_LivePending = false;
    QTimer m_FlushTimer;
    // Names every series whole at the right of the plot.
    ChartLegend m_Legend{chart()};
};
