/*
 * A chart widget for temperature series against time, with marker lines, wheel zoom, middle-button
 * pan and a double click back to the "home" ranges. The init methods set the home ranges and
 * rebuild the series through RemoveSeries and then CreateSeries. CreateSeries sizes three
 * per-series vectors to the series count: the live decimators, the stored point lists and a Drawn
 * state. Live data arrives through AppendValues, which grows the home ranges and hands points to
 * the chart once per flush pause at most. Whole lists arrive through ReplaceSeriesPoints; they are
 * thinned to the plot's pixel columns and redrawn whenever the time range or plot width changes.
 * The same signals refit the time axis's tick count and label format.
 */
#include "widgets/ChartView.h"

#include "widgets/ChartGeometry.h"
#include "widgets/ChartTaggingLine.h"
#include "widgets/MyGraphicsLineItem.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPen>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cstdlib>

QT_CHARTS_USE_NAMESPACE

namespace {
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The least pause between two hand-overs of live points to the chart.
constexpr int FlushPauseMs = 200;
} // namespace

ChartView::ChartView(QWidget *parent)
    : QChartView(parent)
{
    // The colour shared by marker lines until a line with tag 0 picks a new one.
    m_MarkerColour = RandomColour();

    QChart *chart = this->chart();
    chart->setTitle(tr("设备校准"));
    // Only the right margin changes later, when ChartLegend::fit makes room for the legend.
    chart->setMargins(QMargins(10, 10, 10, 10));
    chart->legend()->setAlignment(Qt::AlignRight);
    // Our own legend stands in its place (ChartLegend).
    chart->legend()->hide();

    m_TimeAxis = new QDateTimeAxis;
    m_TimeAxis->setFormat(QStringLiteral("HH:mm:ss"));
    // A twelve-hour range shown until an init method sets the home range.
    m_TimeAxis->setRange(QDateTime::fromString(QStringLiteral("2018-01-01 00:00:00"), TimeFormat),
                         QDateTime::fromString(QStringLiteral("2018-01-01 12:00:00"), TimeFormat));
    // Upright labels, as many as fit side by side: turned ones are shortened
    // ("11:07:...") wherever the chart is low.
    m_TimeAxis->setLabelsAngle(0);
    // The starting count; FitTimeLabels lowers it once the plot has a width.
    m_TimeAxis->setTickCount(MaxTimeTicks);
    m_TimeAxis->setTitleText(tr("采集时间"));
    chart->addAxis(m_TimeAxis, Qt::AlignBottom);

    m_ValueAxis = new QValueAxis;
    m_ValueAxis->setRange(20, 100);
    m_ValueAxis->setTitleText(tr("温度"));
    m_ValueAxis->setLabelFormat(QStringLiteral("%.2f"));
    m_ValueAxis->setTickCount(9);
    chart->addAxis(m_ValueAxis, Qt::AlignLeft);

    // Before any init a double click returns to the ranges of construction.
    m_HomeMinimum = m_ValueAxis->min();
    m_HomeMaximum = m_ValueAxis->max();
    m_HomeStart = m_TimeAxis->min();
    m_HomeEnd = m_TimeAxis->max();

    // Each time-range change thins the stored series again for the new visible window and refits
    // the labels.
    connect(m_TimeAxis, &QDateTimeAxis::rangeChanged, this, [this] {
        ThinStoredSeries();
        FitTimeLabels();
    });
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        // Re-thins only when the number of pixel columns changed, so a change of height alone does
        // not hand the chart the points again.
        if (PlotColumns() != m_ThinnedColumns)
            ThinStoredSeries();
        FitTimeLabels();
    });

    // FlushSeries restarts the timer each time, so flushes are spaced by at least the pause.
    m_FlushTimer.setSingleShot(true);
    connect(&m_FlushTimer, &QTimer::timeout, this, [this] {
        // When nothing arrived during the pause the timer stays stopped, and the next AppendValues
        // flushes at once.
        if (m_LivePending)
            FlushSeries();
    });
}

ChartView::~ChartView()
{
    // The lines' items are children of the chart, which goes after us.
    qDeleteAll(m_TempLines);
    qDeleteAll(m_TimeLines);
}

QColor ChartView::RandomColour()
{
    // Lightness stays below 200 of 255; hue, saturation and lightness are each drawn
    // independently.
    const int hue = std::rand() % 360;
    const int saturation = std::rand() % 256;
    const int lightness = std::rand() % 200;
    return QColor::fromHsl(hue, saturation, lightness, 255);
}

void ChartView::SetHomeTemperatures(QString unit, double &minimum, double &maximum)
{
    // Any unit setting other than "℉" (none stored included) is ℃.
    const bool celsius = unit != QStringLiteral("℉");
    // The Fahrenheit bounds are the Celsius bounds converted: 20 ℃ = 68 ℉ and 100 ℃ = 212 ℉.
    minimum = celsius ? 20 : 68;
    maximum = celsius ? 100 : 212;
}

QLineSeries *ChartView::series(int index) const
{
    // Null outside 0..m_SeriesCount-1, so callers can pass any index.
    return index >= 0 && index < m_SeriesCount ? m_Series[size_t(index)] : nullptr;
}

void ChartView::ShowHome()
{
    m_TimeAxis->setRange(m_HomeStart, m_HomeEnd);
    m_ValueAxis->setRange(m_HomeMinimum, m_HomeMaximum);
}

void ChartView::UpdateLines()
{
    for (ChartTaggingLine *line : qAsConst(m_TempLines))
        line->UpdatePosition();
    for (ChartTaggingLine *line : qAsConst(m_TimeLines))
        line->UpdatePosition();
}

void ChartView::SetAxisRange(double min, double max, QDateTime start, QDateTime end)
{
    m_HomeMinimum = min;
    m_HomeMaximum = max;
    m_HomeStart = start;
    m_HomeEnd = end;
    // The line positions follow the new ranges.
    ShowHome();
    UpdateLines();
}

void ChartView::RemoveSeries()
{
    // Stopped first, so that no pending flush reaches series that are about to be removed.
    m_FlushTimer.stop();
    m_LivePending = false;
    // The chart deletes its series here, so the kept pointers are cleared next.
    chart()->removeAllSeries();
    m_Series.fill(nullptr);
    m_Legend.clear();
    m_SeriesCount = 0;
    m_LivePoints.clear();
    m_StoredPoints.clear();
    m_Drawn.clear();
}

void ChartView::CreateSeries(const QStringList &names)
{
    for (const QString &name : names) {
        auto *series = new QLineSeries;
        series->setName(name);
        series->setPen(QPen(RandomColour(), 2, Qt::SolidLine));
        chart()->addSeries(series);
        series->attachAxis(m_TimeAxis);
        series->attachAxis(m_ValueAxis);
        // Slots fill in order from the current count; RemoveSeries must have reset the count
        // before a new set is created.
        m_Series[size_t(m_SeriesCount++)] = series;
        // The legend marker takes the series' random pen colour.
        m_Legend.add(name, series->pen().color());
    }
    m_Legend.fit();
    m_LivePoints.resize(size_t(m_SeriesCount));
    m_StoredPoints.resize(size_t(m_SeriesCount));
    // The new slots start as Live: FlushSeries feeds them until ReplaceSeriesPoints switches a
    // slot to its stored list.
    m_Drawn.resize(size_t(m_SeriesCount), Drawn::Live);
    // Points the decimators over the home window.
    ResetLivePoints();
}

void ChartView::ResetLivePoints()
{
    const qint64 origin = m_HomeStart.toMSecsSinceEpoch();
    // A negative span is clamped to 0. Example: InitLiveSeries with -1 leaves the end at the
    // start, which gives a span of 0.
    const qint64 span = std::max<qint64>(0, m_HomeEnd.toMSecsSinceEpoch() - origin);
    for (SeriesDecimator &points : m_LivePoints)
        points.reset(origin, span);
}

void ChartView::InitChart(int low, int high, QDateTime start, QString name)
{
    // Five degrees of room above and below the given limits.
    m_HomeMinimum = low - 5;
    m_HomeMaximum = high + 5;
    m_HomeStart = start;
    m_HomeEnd = start.addSecs(3600);
    RemoveSeries();
    ShowHome();
    CreateSeries({name});
}

bool ChartView::InitSeries(QString title, QStringList names, QString unit)
{
    // Too many names return false and leave the current chart untouched.
    if (names.size() > MaxSeries)
        return false;
    SetHomeTemperatures(unit, m_HomeMinimum, m_HomeMaximum);
    // Only the value axis changes; the time range stays as it was.
    m_ValueAxis->setRange(m_HomeMinimum, m_HomeMaximum);
    RemoveSeries();
    chart()->setTitle(title);
    CreateSeries(names);
    return true;
}

bool ChartView::InitLiveSeries(int durationMs, QDateTime start, QStringList names, QString unit)
{
    if (names.size() > MaxSeries)
        return false;
    SetHomeTemperatures(unit, m_HomeMinimum, m_HomeMaximum);
    m_HomeStart = start;
    // -1 gives a zero-length window, which AppendValues then stretches. Otherwise the duration is
    // cut to whole seconds: 90500 ms gives 90 s.
    m_HomeEnd = start.addSecs(durationMs == -1 ? 0 : durationMs / 1000);
    RemoveSeries();
    ShowHome();
    CreateSeries(names);
    return true;
}

void ChartView::ReplaceSeries(int index, QList<QPointF> points)
{
    ReplaceSeriesPoints(index, points.toVector());
}

void ChartView::ReplaceSeriesPoints(int index, QVector<QPointF> points)
{
    QLineSeries *target = series(index);
    if (!target)
        return;
    // The slot's live points are reset before the slot switches to its stored list.
    m_LivePoints[size_t(index)].reset(m_HomeStart.toMSecsSinceEpoch(), 0);
    QVector<QPointF> &stored = m_StoredPoints[size_t(index)];
    stored = std::move(points);
    const auto earlier = [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); };
    // Read through const iterators: the caller's copy stays shared, not copied.
    if (!std::is_sorted(stored.cbegin(), stored.cend(), earlier))
        std::stable_sort(stored.begin(), stored.end(), earlier);
    // Thinned, not Whole, so that DrawStored replaces the series even when the whole list is kept.
    m_Drawn[size_t(index)] = Drawn::Thinned;   // whatever it held before is replaced
    // Thins for the current plot width, which becomes the reference for the plot-area check in the
    // constructor.
    m_ThinnedColumns = PlotColumns();
    DrawStored(index);
}

int ChartView::PlotColumns() const
{
    // Before the chart is laid out, as wide as a full-screen chart.
    const int width = qRound(chart()->plotArea().width());
    // A plot 100 px wide or narrower counts as 2000 columns.
    return width > 100 ? width : 2000;
}

void ChartView::ThinStoredSeries()
{
    m_ThinnedColumns = PlotColumns();
    for (int i = 0; i < m_SeriesCount && size_t(i) < m_Drawn.size(); ++i)
        DrawStored(i);
}

// A stored slot always draws what its list gives for the visible times and
// the plot's width. Only a slot that holds its whole list and would get it
// again is left alone: handing the chart the same points costs a full redraw.
void ChartView::DrawStored(int index)
{
    Drawn &drawn = m_Drawn[size_t(index)];
    // Live slots are drawn by FlushSeries from the decimators.
    if (drawn == Drawn::Live)
        return;
    const QVector<QPointF> &stored = m_StoredPoints[size_t(index)];
    const QVector<QPointF> points = SeriesDecimator::thin(stored, double(m_TimeAxis->min().toMSecsSinceEpoch()),
                                                          double(m_TimeAxis->max().toMSecsSinceEpoch()),
                                                          m_ThinnedColumns);
    // Thinning keeps points in their order, so as many points are all of them.
    const bool whole = points.size() == stored.size();
    if (whole && drawn == Drawn::Whole)
        return;
    // Replaced when the thinned set differs or when the slot did not hold its whole list before.
    m_Series[size_t(index)]->replace(points);
    drawn = whole ? Drawn::Whole : Drawn::Thinned;
}

void ChartView::FitTimeLabels()
{
    const double width = chart()->plotArea().width();
    if (width <= 0)
        return;
    // The visible span in milliseconds, the span that timeTicks divides into steps.
    const qint64 span = m_TimeAxis->max().toMSecsSinceEpoch() - m_TimeAxis->min().toMSecsSinceEpoch();
    const QFontMetricsF metrics(m_TimeAxis->labelsFont());
    // The widest digits of the font in every field.
    const QDateTime sample(QDate(2000, 12, 28), QTime(20, 58, 58, 888));
    const auto labelWidth = [&](const QString &format) { return metrics.horizontalAdvance(sample.toString(format)); };
    const ChartGeometry::TimeTicks ticks = ChartGeometry::timeTicks(span, width, MaxTimeTicks, labelWidth);
    // A labelling that still fits stays, so that the plot's width, which the
    // labels move by a few pixels, cannot make it swing back and forth.
    const int current = m_TimeAxis->tickCount();
    // Example: current 10 ticks, a best count of 11 and the same format, with 10 labels still
    // fitting, leave the axis as it is.
    if (std::abs(ticks.count - current) <= 1 && ticks.format == m_TimeAxis->format()
        && width / current >= labelWidth(m_TimeAxis->format()) + ChartGeometry::TimeLabelGap)
        return;
    // Each setter is called only for a real change.
    if (ticks.format != m_TimeAxis->format())
        m_TimeAxis->setFormat(ticks.format);
    if (ticks.count != current)
        m_TimeAxis->setTickCount(ticks.count);
}

void ChartView::AppendValues(QDateTime time, QStringList values)
{
    // Extra values are ignored; with fewer values the later series get no point this time.
    const int count = std::min(int(values.size()), m_SeriesCount);
    const double x = double(time.toMSecsSinceEpoch());
    // Starting from the home range means the range can only grow.
    double lo = m_HomeMinimum;
    double hi = m_HomeMaximum;
    for (int i = 0; i < count; ++i) {
        const double value = values.at(i).toDouble();   // 0 when not a number
        m_LivePoints[size_t(i)].add(QPointF(x, value));
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }

    // The time axis's end moves out only once a sample lies a whole second past it.
    if (ChartGeometry::wholeSecondAfter(time.toMSecsSinceEpoch(), m_HomeEnd.toMSecsSinceEpoch())) {
        m_HomeEnd = time;
        m_TimeAxis->setMax(time);
    }
    bool grown = false;
    // lo can only differ by being lower than the home minimum; the new bound then sits a degree
    // beyond the value. Example: home 20..100 and a value of 105 give a maximum of 106.
    if (lo != m_HomeMinimum) {
        m_HomeMinimum = lo - 1;
        grown = true;
    }
    if (hi != m_HomeMaximum) {
        m_HomeMaximum = hi + 1;
        grown = true;
    }
    if (grown)
        m_ValueAxis->setRange(m_HomeMinimum, m_HomeMaximum);

    // With no series nothing is flushed, though the ranges may still have grown.
    if (count == 0)
        return;
    m_LivePending = true;
    // Flushes now when the pause has passed; otherwise the timer's timeout flushes the pending
    // points.
    if (!m_FlushTimer.isActive())
        FlushSeries();
}

void ChartView::FlushSeries()
{
    QElapsedTimer cost;
    cost.start();
    // Cleared first, so points that arrive during the pause are flagged again.
    m_LivePending = false;
    for (int i = 0; i < m_SeriesCount; ++i) {
        const SeriesDecimator &points = m_LivePoints[size_t(i)];
        if (!points.isEmpty())
            m_Series[size_t(i)]->replace(points.points());
    }
    // Never spend more than a fifth of the time handing points over.
    m_FlushTimer.start(std::max<qint64>(FlushPauseMs, 4 * cost.elapsed()));
}

void ChartView::AddTempLine(double value, QString text, int tag)
{
    // Tag 0 starts a new colour group; nonzero tags share the colour of the last group.
    if (tag == 0)
        m_MarkerColour = RandomColour();
    auto *line = new ChartTaggingLine(this, m_MarkerColour);
    line->SetTempLine(text, value, tag);
    m_TempLines << line;
}

void ChartView::DeleteTempLines()
{
    qDeleteAll(m_TempLines);
    m_TempLines.clear();
}

void ChartView::AddTimeLine(QDateTime time, QString text, int tag)
{
    if (tag == 0)
        m_MarkerColour = RandomColour();
    auto *line = new ChartTaggingLine(this, m_MarkerColour);
    // Neighbouring lines put their labels on alternate rows: a plateau's end
    // and the next one's start lie close together.
    line->setLabelRow(m_TimeLines.size() % 2);
    line->SetTimeLine(text, time, tag);
    m_TimeLines << line;
}

void ChartView::DeleteTimeLines()
{
    qDeleteAll(m_TimeLines);
    m_TimeLines.clear();
}

bool ChartView::DeleteTimeLine(int index)
{
    if (index < 0 || index >= m_TimeLines.size())
        return false;
    // takeAt removes the line from the list and delete frees it together with its chart items.
    delete m_TimeLines.takeAt(index);
    return true;
}

bool ChartView::GetTimeLine(int index, int &tag, QDateTime &time)
{
    if (index < 0 || index >= m_TimeLines.size())
        return false;
    // On false, tag and time keep whatever the caller passed in.
    tag = m_TimeLines.at(index)->tag();
    time = m_TimeLines.at(index)->time();
    return true;
}

int ChartView::TimeLineCount()
{
    return m_TimeLines.size();
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        m_Panning = true;
        // Movement is measured from here on each mouse move.
        m_LastPan = event->pos();
        setCursor(Qt::OpenHandCursor);
    } else if (event->button() == Qt::LeftButton) {
        m_Dragging = true;
        m_LastDrag = event->pos();
    }
    // Delivers the press to the marker line under the mouse.
    QChartView::mousePressEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        m_Panning = false;
        setCursor(Qt::ArrowCursor);
    } else if (event->button() == Qt::LeftButton) {
        m_Dragging = false;
        // The line items never grab the mouse, so their own release never
        // comes: this is what ends a drag.
        for (ChartTaggingLine *line : qAsConst(m_TempLines))
            line->lineItem()->pressed = false;
        for (ChartTaggingLine *line : qAsConst(m_TimeLines))
            line->lineItem()->pressed = false;
        m_LastDrag = event->pos();
    }
    QChartView::mouseReleaseEvent(event);
}

void ChartView::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    // Runs after the base handler, so fit sees the chart's new size.
    m_Legend.fit();
}

void ChartView::mouseDoubleClickEvent(QMouseEvent *)
{
    // Restores the home ranges; the axes' range signals then move the lines and re-thin the
    // series.
    ShowHome();
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_Panning) {
        const QPoint pos = event->pos();
        // The signs make the plotted content follow the mouse on both axes.
        chart()->scroll(m_LastPan.x() - pos.x(), pos.y() - m_LastPan.y());
        m_LastPan = pos;
    }
    if (m_Dragging) {
        for (ChartTaggingLine *line : qAsConst(m_TempLines)) {
            // Only a line whose item was pressed moves, so several lines can lie under the mouse
            // without all of them moving.
            if (line->lineItem()->pressed)
                line->MoveTo(event->pos());
        }
        for (ChartTaggingLine *line : qAsConst(m_TimeLines)) {
            if (line->lineItem()->pressed)
                line->MoveTo(event->pos());
        }
        m_LastDrag = event->pos();
    }
    QChartView::mouseMoveEvent(event);
}

void ChartView::wheelEvent(QWheelEvent *event)
{
    const double factor = ChartGeometry::zoomFactor(event->angleDelta());
    // The position in chart coordinates, the space of plotArea, which zoomRect expects.
    const QPointF mouse = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    // zoomIn makes the given rectangle the new visible plot, changing both axis ranges.
    chart()->zoomIn(ChartGeometry::zoomRect(chart()->plotArea(), mouse, factor));
    QChartView::wheelEvent(event);
}
