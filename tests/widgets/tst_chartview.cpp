// The trend chart and its marker lines: home view and axis growth, the series
// slots, the lines' positions after range changes, dragging, panning and zoom.
// Positions are checked against the chart's own mapping of values.
#include "widgets/ChartGeometry.h"
#include "widgets/ChartTaggingLine.h"
#include "widgets/ChartView.h"
#include "widgets/MyGraphicsLineItem.h"
#include "widgets/SeriesDecimator.h"

#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

// Brings QChart, the axes and the series classes into scope without the QtCharts prefix.
QT_CHARTS_USE_NAMESPACE

namespace {
// The common start of every live window and time line below; expected positions are all offsets
// from it.
const QDateTime Start(QDate(2024, 5, 1), QTime(9, 0));

// A shown chart with one series over 20..100 ℃ and one hour from Start.
struct ShownChart
{
    ChartView view;
    // One hour in ℃ gives the home range 20..100 that the tests rely on; waiting for exposure
    // gives the plot area its real geometry before any pixel mapping.
    ShownChart()
    {
        view.resize(900, 600);
        view.InitLiveSeries(3600 * 1000, Start, {QStringLiteral("101")}, QStringLiteral("℃"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // View pixel of a value, through the chart's own mapping.
    QPoint pixel(const QDateTime &time, double value) const
    {
        // Value to chart coordinates against series 0's axes, then chart to scene, then scene to
        // the viewport coordinates that mouse events carry.
        const QPointF inChart = view.chart()->mapToPosition(QPointF(time.toMSecsSinceEpoch(), value), view.series(0));
        return view.mapFromScene(view.chart()->mapToScene(inChart));
    }
    // Chart-item coordinates, the ones a line item's line() is drawn in, so drawn lines compare
    // with these directly.
    QPointF chartPoint(const QDateTime &time, double value) const
    {
        return view.chart()->mapToPosition(QPointF(time.toMSecsSinceEpoch(), value), view.series(0));
    }
    // The inverse of pixel(): viewport to scene to chart to value, with x in milliseconds since
    // the epoch.
    QPointF valueAt(const QPoint &pixel) const
    {
        return view.chart()->mapToValue(view.chart()->mapFromScene(view.mapToScene(pixel)), view.series(0));
    }
};

// Names counted up from 101, one per series: names(3) gives 101, 102 and 103.
QStringList names(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::number(101 + i);
    return list;
}

// Sent straight to the viewport: QTest moves the cursor instead of sending
// moves, and a move must carry the button held down.
void mouse(ChartView &view, QEvent::Type type, Qt::MouseButton button, const QPoint &pos)
{
    // The pressed button stays held through press and move, and nothing is held after the release.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move's own button is none, as Qt reports moves, while the held buttons still carry it so
    // the view sees a drag.
    QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// Within a hundredth on both axes, which absorbs rounding through the chained mappings.
bool near(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01;
}
} // namespace

class TestChartView : public QObject
{
    Q_OBJECT

private slots:
    void zoomFactor_data();
    void zoomFactor();
    void decimatorKeepsShortRunsAndBoundsLongOnes();
    void initOperations();
    void refusesMoreSeriesThanSlots();
    void appendGrowsAxes_data();
    void appendGrowsAxes();
    void liveWindowOfZeroWidthWidens();
    void doubleClickReturnsHome();
    void timeLineList();
    void emptyTextNeverShows();
    void tempLineAtItsValue();
    void timeLineWholeSecondTest_data();
    void timeLineWholeSecondTest();
    void timeLabelsOnOneLineInsidePlot();
    void timeFormat_data();
    void timeFormat();
    void timeAxisLabelsWhole_data();
    void timeAxisLabelsWhole();
    void storedSeriesThinnedToTheView();
    void storedSeriesWholeAgainAfterZoomResizeHome_data();
    void storedSeriesWholeAgainAfterZoomResizeHome();
    void thinKeepsEveryColumnsExtremes();
    void linesFollowPanAndResize();
    void dragTimeLine();
    void dragTempLineOutAndBack();
    void wheelZoomsAboutMouse();
};

// 120 units is one notch; the larger component of the delta decides, vertical on a tie, and
// forward gives a factor below 1, back one above 1.
void TestChartView::zoomFactor_data()
{
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<double>("factor");
    QTest::newRow("one notch forward") << QPoint(0, 120) << 0.8869;
    QTest::newRow("one notch back") << QPoint(0, -120) << 1.1276;
    QTest::newRow("horizontal turned more") << QPoint(-120, 60) << 1.1276;
    QTest::newRow("tie takes vertical") << QPoint(-120, 120) << 0.8869;
}

void TestChartView::zoomFactor()
{
    QFETCH(QPoint, delta);
    QFETCH(double, factor);
    // Both sides are scaled by 10000 and rounded, so the factors must agree to four decimal
    // places.
    QCOMPARE(qRound(ChartGeometry::zoomFactor(delta) * 10000), qRound(factor * 10000));
}

// A run that fits the window given to reset is kept point for point; a run with no window must
// still come out bounded, in order, with its spikes and its first point.
void TestChartView::decimatorKeepsShortRunsAndBoundsLongOnes()
{
    SeriesDecimator short_;
    // A 600 s window holding the 601 readings added below, one a second.
    short_.reset(0, 600 * 1000);
    QVector<QPointF> exact;
    for (int i = 0; i <= 600; ++i) {
        exact << QPointF(i * 1000.0, 20 + (i % 7));
        short_.add(exact.last());
    }
    QCOMPARE(short_.points(), exact);

    // Eight hours at one reading a second, drawn into a window that was told
    // nothing of the run's length: bounded, in time order, extremes kept.
    SeriesDecimator long_;
    // reset(0, 0) gives the decimator no span to divide.
    long_.reset(0, 0);
    // Values cycle through 25.0..25.9, with one low spike of -40 at i = 12345 and one high of 140
    // at i = 20000.
    for (int i = 0; i < 28800; ++i)
        long_.add(QPointF(i * 1000.0, i == 12345 ? -40.0 : (i == 20000 ? 140.0 : 25.0 + (i % 10) * 0.1)));
    const QVector<QPointF> drawn = long_.points();
    // The bound is two points for each of MaxBuckets.
    QVERIFY(drawn.size() <= 2 * SeriesDecimator::MaxBuckets);
    QVERIFY(std::is_sorted(drawn.begin(), drawn.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); }));
    QVERIFY(drawn.contains(QPointF(12345000.0, -40.0)));
    QVERIFY(drawn.contains(QPointF(20000000.0, 140.0)));
    // The first reading, at x = 0, stays first in the drawn list.
    QCOMPARE(drawn.first(), QPointF(0, 25.0));
}

// Checks that thin() keeps the lowest and highest reading of every column of the range, one
// neighbour beyond each end, and nothing it was not given.
void TestChartView::thinKeepsEveryColumnsExtremes()
{
    QVector<QPointF> points;
    quint32 seed = 11;
    for (int i = 0; i < 5000; ++i) {
        // A fixed-seed pseudorandom step, so the 5000 values from 0.0 to 99.9 are the same on
        // every run.
        seed = seed * 1664525u + 1013904223u;
        points << QPointF(i * 1000.0, (seed >> 8) % 1000 / 10.0);
    }
    // A list no longer than two points a column stays whole, wherever it lies.
    QCOMPARE(SeriesDecimator::thin(points.mid(0, 200), 1e9, 2e9, 100), points.mid(0, 200));

    // Columns of 10 s over 1000 s … 4000 s.
    const double xMin = 1000.0 * 1000;
    // x is in milliseconds: 1000 s to 4000 s spans 3,000,000 ms, and 300 columns make each 10,000
    // ms wide, the divisor used below.
    const double xMax = 4000.0 * 1000;
    const int columns = 300;
    const QVector<QPointF> thinned = SeriesDecimator::thin(points, xMin, xMax, columns);
    // Kept one beyond either end: index 999 at 999 s lies just before xMin, index 4001 at 4001 s
    // just after xMax.
    QCOMPARE(thinned.first(), points.at(999));
    QCOMPARE(thinned.last(), points.at(4001));
    QVERIFY(std::is_sorted(thinned.begin(), thinned.end(),
                           [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); }));
    // Two points for each column plus one more column for x = xMax, and the two outside
    // neighbours: 2 × 301 + 2 = 604.
    QVERIFY(thinned.size() <= 2 * (columns + 1) + 2);
    // Each column's lowest and highest reading, counted here one by one.
    QMap<int, QPair<double, double>> expected;
    for (const QPointF &p : points) {
        // Inclusive at both ends, so the point at exactly xMax falls in column 300, a 301st
        // column.
        if (p.x() < xMin || p.x() > xMax)
            continue;
        const int column = int((p.x() - xMin) / 10000.0);
        auto it = expected.find(column);
        if (it == expected.end())
            expected.insert(column, {p.y(), p.y()});
        else
            *it = {std::min(it->first, p.y()), std::max(it->second, p.y())};
    }
    QMap<int, QPair<double, double>> shown;
    // The first and last thinned points are the outside neighbours, so only the inner ones are
    // binned.
    for (const QPointF &p : thinned.mid(1, thinned.size() - 2)) {
        // Thinning only selects; every kept point is one of the inputs.
        QVERIFY(points.contains(p));
        const int column = int((p.x() - xMin) / 10000.0);
        auto it = shown.find(column);
        if (it == shown.end())
            shown.insert(column, {p.y(), p.y()});
        else
            *it = {std::min(it->first, p.y()), std::max(it->second, p.y())};
    }
    // Equal maps mean every column in the range appears and keeps both its minimum and its
    // maximum.
    QCOMPARE(shown, expected);
}

// Runs InitChart, InitLiveSeries, InitSeries and ReplaceSeries on one view, checking home ranges,
// axes and series slots after each.
void TestChartView::initOperations()
{
    ChartView view;
    // Lines added before any init must still be listed after all the inits below.
    view.AddTimeLine(Start, QStringLiteral("t"), 0);
    view.AddTempLine(50, QStringLiteral("v"), 0);

    // Readings of 30..95 give a home of 25..100, and the time axis runs one hour from Start.
    view.InitChart(30, 95, Start, QStringLiteral("101"));
    QCOMPARE(view.homeMinimum(), 25.0);
    QCOMPARE(view.homeMaximum(), 100.0);
    QCOMPARE(view.timeAxis()->min(), Start);
    QCOMPARE(view.timeAxis()->max(), Start.addSecs(3600));
    QCOMPARE(view.seriesCount(), 1);
    QCOMPARE(view.series(0)->name(), QStringLiteral("101"));

    // 10 min plus 999 ms ends the home at Start + 600 s, dropping the extra 999 ms; ℉ gives
    // 68..212, which is 20..100 ℃ converted.
    view.InitLiveSeries(10 * 60 * 1000 + 999, Start, names(3), QStringLiteral("℉"));
    QCOMPARE(view.valueAxis()->min(), 68.0);
    QCOMPARE(view.valueAxis()->max(), 212.0);
    QCOMPARE(view.homeEnd(), Start.addSecs(600));
    QCOMPARE(view.seriesCount(), 3);
    QCOMPARE(view.chart()->series().size(), 3);

    // The time axis and home times stay; temperatures by unit; the title changes.
    QVERIFY(view.InitSeries(QStringLiteral("项目"), names(2), QStringLiteral("℃")));
    // Two of the three slots remain, so slot 2 is now empty.
    QCOMPARE(view.homeMinimum(), 20.0);
    QCOMPARE(view.homeMaximum(), 100.0);
    QCOMPARE(view.timeAxis()->max(), Start.addSecs(600));
    QCOMPARE(view.chart()->title(), QStringLiteral("项目"));
    QCOMPARE(view.chart()->series().size(), 2);
    QCOMPARE(view.series(1)->name(), QStringLiteral("102"));
    QVERIFY(!view.series(2));

    // The time line and the temperature line added before the inits are still listed.
    QCOMPARE(view.TimeLineCount(), 1);
    QCOMPARE(view.tempLines().size(), 1);

    // A unit setting that is not "℉" (none stored, or an odd one) is ℃.
    for (const QString &unit : {QString(), QStringLiteral("K"), QStringLiteral("C")}) {
        // Switching to ℉ first means a top of 100 can only come from the next call treating the
        // unit as ℃; InitSeries and InitLiveSeries are each checked.
        view.InitLiveSeries(60 * 1000, Start, names(1), QStringLiteral("℉"));
        QVERIFY(view.InitSeries(QStringLiteral("项目"), names(2), unit));
        QCOMPARE(view.valueAxis()->max(), 100.0);
        view.InitLiveSeries(60 * 1000, Start, names(1), QStringLiteral("℉"));
        view.InitLiveSeries(60 * 1000, Start, names(2), unit);
        QCOMPARE(view.valueAxis()->max(), 100.0);
    }

    // Replaces slot 1's points outright.
    view.ReplaceSeries(1, {QPointF(1, 2), QPointF(3, 4)});
    QCOMPARE(view.series(1)->points(), (QList<QPointF>{QPointF(1, 2), QPointF(3, 4)}));
    view.ReplaceSeries(5, {QPointF(1, 2)});   // no such slot: ignored
}

// A refused init changes nothing: the series count and the title from the accepted call stay.
void TestChartView::refusesMoreSeriesThanSlots()
{
    ChartView view;
    QVERIFY(view.InitSeries(QStringLiteral("a"), names(ChartView::MaxSeries), QStringLiteral("℃")));
    QCOMPARE(view.seriesCount(), ChartView::MaxSeries);
    QVERIFY(!view.InitSeries(QStringLiteral("b"), names(ChartView::MaxSeries + 1), QStringLiteral("℃")));
    // InitLiveSeries is refused the same way, even with a zero-length window.
    QVERIFY(!view.InitLiveSeries(0, Start, names(ChartView::MaxSeries + 1), QStringLiteral("℃")));
    QCOMPARE(view.seriesCount(), ChartView::MaxSeries);
    QCOMPARE(view.chart()->title(), QStringLiteral("a"));
}

// afterEndMs places the appended time relative to the one-minute home end; bottom and top are the
// expected value axis and home after one append.
void TestChartView::appendGrowsAxes_data()
{
    QTest::addColumn<int>("afterEndMs");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("timeGrows");

    QTest::newRow("inside") << -5000 << QStringList{"20", "100"} << 20.0 << 100.0 << false;
    // 19.5 is below the home bottom of 20 and the bottom becomes 18.5, one unit beyond it;
    // likewise 100.2 raises the top to 101.2, and a string counted as 0 gives -1.
    QTest::newRow("below") << 0 << QStringList{"19.5", "50"} << 18.5 << 100.0 << false;
    QTest::newRow("above") << 0 << QStringList{"50", "100.2"} << 20.0 << 101.2 << false;
    QTest::newRow("both") << 0 << QStringList{"-3", "120"} << -4.0 << 121.0 << false;
    QTest::newRow("not a number counts as 0") << 0 << QStringList{"abc", "50"} << -1.0 << 100.0 << false;
    QTest::newRow("0.9 s after the end") << 900 << QStringList{"50", "50"} << 20.0 << 100.0 << false;
    // The time axis grows only once the reading is a whole second past its end.
    QTest::newRow("1 s after the end") << 1000 << QStringList{"50", "50"} << 20.0 << 100.0 << true;
}

void TestChartView::appendGrowsAxes()
{
    QFETCH(int, afterEndMs);
    QFETCH(QStringList, values);
    QFETCH(double, bottom);
    QFETCH(double, top);
    QFETCH(bool, timeGrows);

    ChartView view;
    // Two series over one minute in ℃, so the home range is 20..100 before the append.
    view.InitLiveSeries(60 * 1000, Start, names(2), QStringLiteral("℃"));
    const QDateTime end = Start.addSecs(60);
    const QDateTime time = end.addMSecs(afterEndMs);
    // One timestamp with one value per series.
    view.AppendValues(time, values);
    QCOMPARE(view.valueAxis()->min(), bottom);
    QCOMPARE(view.valueAxis()->max(), top);
    // The home follows the grown range, so returning home keeps the new value in view.
    QCOMPARE(view.homeMinimum(), bottom);
    QCOMPARE(view.homeMaximum(), top);
    QCOMPARE(view.timeAxis()->max(), timeGrows ? time : end);
    QCOMPARE(view.timeAxis()->min(), Start);
    // Draws the appended points at once instead of after the short delay that
    // liveWindowOfZeroWidthWidens waits out.
    view.FlushSeries();
    QCOMPARE(view.series(0)->points(),
             (QList<QPointF>{QPointF(time.toMSecsSinceEpoch(), values.at(0).toDouble())}));
}

void TestChartView::liveWindowOfZeroWidthWidens()
{
    ChartView view;
    // A negative length leaves the home end at Start, a window of zero width.
    view.InitLiveSeries(-1, Start, names(1), QStringLiteral("℃"));
    QCOMPARE(view.homeEnd(), Start);
    // Readings at 0, 0.7, 1.4 and 2.1 s after Start.
    for (int i = 0; i <= 3; ++i)
        view.AppendValues(Start.addMSecs(i * 700), {QStringLiteral("30")});
    // 0.7 s is not a whole second past the end; 1.4 s is, and 2.1 s is not
    // a whole second past 1.4 s.
    QCOMPARE(view.timeAxis()->max(), Start.addMSecs(1400));
    // Points given quickly are drawn together shortly after.
    QTRY_COMPARE(view.series(0)->count(), 4);
}

void TestChartView::doubleClickReturnsHome()
{
    ShownChart chart;
    ChartView &view = chart.view;
    const QPoint centre = view.viewport()->rect().center();
    // Three notches forward zoom the value span below the home span of 80.
    QWheelEvent wheel(centre, view.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QVERIFY(view.valueAxis()->max() - view.valueAxis()->min() < 79);

    // A double click anywhere in the viewport restores the home ranges.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(view.valueAxis()->min(), 20.0);
    QCOMPARE(view.valueAxis()->max(), 100.0);
    QCOMPARE(view.timeAxis()->min(), Start);
    QCOMPARE(view.timeAxis()->max(), Start.addSecs(3600));

    // A reading of 105 at 3605 s grows the home: the top to 106 and the end to that time, so the
    // next return home includes it.
    view.AppendValues(Start.addSecs(3605), {QStringLiteral("105")});
    QApplication::sendEvent(view.viewport(), &wheel);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(view.valueAxis()->max(), 106.0);
    QCOMPARE(view.timeAxis()->max(), Start.addSecs(3605));

    // A chart never initialised returns to the ranges it was built with.
    ChartView fresh;
    fresh.resize(600, 400);
    // Setting the axis directly leaves the home as it was, so the double click still returns the
    // value axis to 20.
    fresh.valueAxis()->setRange(0, 10);
    QTest::mouseDClick(fresh.viewport(), Qt::LeftButton, {}, QPoint(300, 200));
    QCOMPARE(fresh.valueAxis()->min(), 20.0);
    QCOMPARE(fresh.timeAxis()->max(), QDateTime(QDate(2018, 1, 1), QTime(12, 0)));
}

void TestChartView::timeLineList()
{
    ChartView view;
    view.InitLiveSeries(3600 * 1000, Start, names(1), QStringLiteral("℃"));
    for (int i = 0; i < 3; ++i)
        view.AddTimeLine(Start.addSecs(60 * (i + 1)), QString::number(i), 10 + i);

    int tag = -1;
    QDateTime time;
    // Indices outside 0..count-1 are refused, and a refused GetTimeLine leaves tag untouched.
    QVERIFY(!view.DeleteTimeLine(3));
    QVERIFY(!view.DeleteTimeLine(-1));
    QVERIFY(!view.GetTimeLine(3, tag, time));
    QCOMPARE(tag, -1);
    QCOMPARE(view.TimeLineCount(), 3);

    // Deleting index 0 shifts the rest down, so index 0 now holds tag 11 at 2 minutes.
    QVERIFY(view.DeleteTimeLine(0));
    QCOMPARE(view.TimeLineCount(), 2);
    QVERIFY(view.GetTimeLine(0, tag, time));
    QCOMPARE(tag, 11);
    QCOMPARE(time, Start.addSecs(120));
    QVERIFY(view.GetTimeLine(1, tag, time));
    QCOMPARE(tag, 12);

    // Tag 0 draws a new colour for each line; other tags share the current one.
    view.AddTimeLine(Start, QStringLiteral("a"), 1);
    view.AddTimeLine(Start, QStringLiteral("b"), 1);
    const QList<ChartTaggingLine *> lines = view.timeLines();
    // Indices 2 and 3 are the two tag-1 lines just added, at the end of the list.
    QCOMPARE(lines.at(2)->lineItem()->pen().color(), lines.at(3)->lineItem()->pen().color());
    // Time lines are drawn with a pen two pixels wide.
    QCOMPARE(lines.at(2)->lineItem()->pen().width(), 2);

    // Removes every time line; temperature lines are cleared separately with DeleteTempLines.
    view.DeleteTimeLines();
    QCOMPARE(view.TimeLineCount(), 0);
    view.AddTempLine(50, QStringLiteral("x"), 0);
    view.DeleteTempLines();
    QVERIFY(view.tempLines().isEmpty());
}

void TestChartView::emptyTextNeverShows()
{
    ShownChart chart;
    // A line built directly starts hidden; both setters refuse empty text, and it stays hidden
    // through an update and a range change.
    ChartTaggingLine line(&chart.view, Qt::red);
    QVERIFY(!line.lineItem()->isVisible());
    QVERIFY(!line.SetTempLine(QString(), 50, 0));
    QVERIFY(!line.SetTimeLine(QString(), Start.addSecs(60), 0));
    line.UpdatePosition();
    chart.view.valueAxis()->setRange(0, 200);
    QVERIFY(!line.lineItem()->isVisible());

    // Through the chart, such a line is still listed.
    chart.view.AddTempLine(50, QString(), 0);
    // Hidden even after a range change that contains its value of 50.
    chart.view.SetAxisRange(10, 90, Start, Start.addSecs(600));
    QCOMPARE(chart.view.tempLines().size(), 1);
    QVERIFY(!chart.view.tempLines().first()->lineItem()->isVisible());
}

void TestChartView::tempLineAtItsValue()
{
    ShownChart chart;
    ChartView &view = chart.view;
    view.AddTempLine(95.6, QStringLiteral("95.6"), 0);
    ChartTaggingLine *line = view.tempLines().first();
    QVERIFY(line->lineItem()->isVisible());
    const QLineF drawn = line->lineItem()->line();
    // A temperature line spans the whole time range at its value, left edge to right, with its
    // label at the left end.
    QVERIFY(near(drawn.p1(), chart.chartPoint(Start, 95.6)));
    QVERIFY(near(drawn.p2(), chart.chartPoint(Start.addSecs(3600), 95.6)));
    QVERIFY(near(line->label()->pos(), drawn.p1()));

    // 96..100 leaves out 95.6, so the line hides; widening to 90..100 shows it again at the same
    // value.
    view.SetAxisRange(96, 100, Start, Start.addSecs(3600));
    QVERIFY(!line->lineItem()->isVisible());
    view.valueAxis()->setRange(90, 100);
    QVERIFY(line->lineItem()->isVisible());
    QVERIFY(near(line->lineItem()->line().p1(), chart.chartPoint(Start, 95.6)));

    // A line added outside the range is not drawn outside the plot area.
    view.AddTempLine(120, QStringLiteral("120"), 0);
    QVERIFY(!view.tempLines().last()->lineItem()->isVisible());
}

// A time line shows while it lies less than a whole second outside the time range: 0.5 s before
// the minimum shows, 1 s does not; 0.999 s past the maximum shows, 1 s does not.
void TestChartView::timeLineWholeSecondTest_data()
{
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0.5 s before the minimum") << -500 << true;
    QTest::newRow("1 s before the minimum") << -1000 << false;
    QTest::newRow("at the maximum") << 3600 * 1000 << true;
    QTest::newRow("0.999 s after the maximum") << 3600 * 1000 + 999 << true;
    QTest::newRow("1 s after the maximum") << 3600 * 1000 + 1000 << false;
}

void TestChartView::timeLineWholeSecondTest()
{
    QFETCH(int, offsetMs);
    QFETCH(bool, shown);
    ShownChart chart;
    const QDateTime time = Start.addMSecs(offsetMs);
    chart.view.AddTimeLine(time, QStringLiteral("t"), 0);
    MyGraphicsLineItem *item = chart.view.timeLines().first()->lineItem();
    QCOMPARE(item->isVisible(), shown);
    if (shown) {
        // A shown time line spans the value range, from 20 at the bottom to 100 at the top.
        QVERIFY(near(item->line().p1(), chart.chartPoint(time, 20)));
        QVERIFY(near(item->line().p2(), chart.chartPoint(time, 100)));
    }
}

// The plot in scene coordinates, and a label's box there.
QRectF scenePlot(const ChartView &view)
{
    // plotArea() is in chart coordinates; the labels' boxes are compared in scene coordinates.
    return view.chart()->mapRectToScene(view.chart()->plotArea());
}

void TestChartView::timeLabelsOnOneLineInsidePlot()
{
    ShownChart chart;
    ChartView &view = chart.view;
    // A plateau's start at the very left of the data, its end, and the next
    // start a few pixels after it; a last line at the right edge.
    view.AddTimeLine(Start, QStringLiteral("95开始"), 1);
    view.AddTimeLine(Start.addSecs(1200), QStringLiteral("95结束"), 1);
    view.AddTimeLine(Start.addSecs(1230), QStringLiteral("72开始"), 1);
    view.AddTimeLine(Start.addSecs(3600), QStringLiteral("72结束"), 1);
    // Each label must lie wholly inside the plot, show its line's text at 15 pixels and overlap
    // none of the others, including the two lines only 30 s apart.
    const QRectF plot = scenePlot(view);
    QList<QRectF> boxes;
    for (ChartTaggingLine *line : view.timeLines()) {
        QCOMPARE(line->label()->text(), line->text());
        QCOMPARE(line->label()->font().pixelSize(), 15);
        const QRectF box = line->label()->sceneBoundingRect();
        QVERIFY2(plot.contains(box), qPrintable(line->text()));
        boxes << box;
    }
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = i + 1; j < boxes.size(); ++j)
            QVERIFY2(!boxes.at(i).intersects(boxes.at(j)), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    // Beside its line: right of the first, left of the last.
    const QPointF first = view.chart()->mapToScene(view.timeLines().first()->lineItem()->line().p2());
    // The first line is at the plot's left edge, so its label must lie to its right; the last is
    // at the right edge, so its label lies to its left.
    QVERIFY(boxes.first().left() > first.x());
    const QPointF last = view.chart()->mapToScene(view.timeLines().last()->lineItem()->line().p2());
    QVERIFY(boxes.last().right() < last.x());
}

// span and step are in milliseconds; the expected format depends on both, and a step of span / 14
// stands for the usual tick spacing.
void TestChartView::timeFormat_data()
{
    QTest::addColumn<qint64>("span");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<QString>("format");
    constexpr qint64 s = 1000;
    QTest::newRow("ten seconds") << 10 * s << 10 * s / 14 << "HH:mm:ss.zzz";
    QTest::newRow("one second apart") << 14 * s << 1 * s << "HH:mm:ss";
    QTest::newRow("a run of five minutes") << 300 * s << 300 * s / 14 << "HH:mm:ss";
    // A step one millisecond short of a minute still shows seconds; a step of exactly a minute
    // drops them.
    QTest::newRow("just under a minute apart") << 14 * 60 * s - 14 << 60 * s - 1 << "HH:mm:ss";
    QTest::newRow("a minute apart") << 14 * 60 * s << 60 * s << "HH:mm";
    QTest::newRow("eight hours") << 8 * 3600 * s << 8 * 3600 * s / 14 << "HH:mm";
    QTest::newRow("three days") << 3 * 86400 * s << 3 * 86400 * s / 14 << "MM-dd HH:mm";
    QTest::newRow("a month") << 30 * 86400 * s << 30 * 86400 * s / 14 << "yyyy-MM-dd";
}

void TestChartView::timeFormat()
{
    QFETCH(qint64, span);
    QFETCH(qint64, step);
    QFETCH(QString, format);
    QCOMPARE(ChartGeometry::timeFormat(span, step), format);
}

// The same spans at several view sizes, including the acquisition dialog's wide, low chart; the
// expected format follows the span alone.
void TestChartView::timeAxisLabelsWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("format");
    // The chart of the acquisition dialog is wide and low.
    QTest::newRow("five minutes, acquisition") << QSize(1019, 292) << 300 << "HH:mm:ss";
    QTest::newRow("five minutes") << QSize(900, 600) << 300 << "HH:mm:ss";
    QTest::newRow("eight hours, acquisition") << QSize(1019, 292) << 8 * 3600 << "HH:mm";
    QTest::newRow("eight hours, narrow") << QSize(500, 400) << 8 * 3600 << "HH:mm";
    QTest::newRow("three days") << QSize(900, 600) << 3 * 86400 << "MM-dd HH:mm";
}

void TestChartView::timeAxisLabelsWhole()
{
    QFETCH(QSize, size);
    QFETCH(int, seconds);
    QFETCH(QString, format);
    ChartView view;
    view.resize(size);
    // Sixteen series, and a start 7 s off the whole minute.
    view.InitLiveSeries(seconds * 1000, Start.addSecs(7), names(16), QStringLiteral("℃"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_COMPARE(view.timeAxis()->format(), format);

    // Every label of the time axis whole, and every one its own time.
    QTRY_VERIFY(view.timeAxis()->tickCount() >= 2);
    // Processes pending events before the scene's text items are read.
    QCoreApplication::processEvents();
    QStringList times;
    // Visible text items that parse in the expected format are taken as time labels; no visible
    // text may be elided with "...".
    for (QGraphicsItem *item : view.scene()->items()) {
        const auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (!text || !text->isVisible())
            continue;
        const QString shown = text->toPlainText();
        QVERIFY2(!shown.contains(QLatin1String("...")), qPrintable(shown));
        if (QDateTime::fromString(shown, format).isValid())
            times << shown;
    }
    // One label per tick, and no two labels alike.
    QCOMPARE(times.size(), view.timeAxis()->tickCount());
    QCOMPARE(QSet<QString>(times.begin(), times.end()).size(), times.size());
}

void TestChartView::storedSeriesThinnedToTheView()
{
    // Eight hours at one reading a second, with one spike each way.
    QList<QPointF> points;
    for (int i = 0; i < 28800; ++i)
        points << QPointF(Start.addSecs(i).toMSecsSinceEpoch(),
                          i == 12345 ? -40.0 : (i == 20000 ? 140.0 : 25.0 + (i % 10) * 0.1));
    ChartView view;
    view.resize(900, 600);
    // A stored series rather than a live one: InitSeries, then a fixed range over the eight hours.
    view.InitSeries(QStringLiteral("p"), names(1), QStringLiteral("℃"));
    view.SetAxisRange(-50, 150, Start, Start.addSecs(28799));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Replaced once the view is shown, when the plot area has the width that the bound below is
    // computed from.
    view.ReplaceSeries(0, points);
    // Two points a pixel column of the plot (its legend comes with the series),
    // and one beyond either end.
    const auto columns = [&view] { return qRound(view.chart()->plotArea().width()); };
    // A plot 800 pixels wide, for example, allows 2 × 801 + 2 = 1604 of the 28,800 points.
    QTRY_VERIFY(view.series(0)->count() <= 2 * (columns() + 1) + 2);
    const QVector<QPointF> drawn = view.series(0)->pointsVector();
    QVERIFY(drawn.contains(points.at(12345)));
    QVERIFY(drawn.contains(points.at(20000)));
    QCOMPARE(drawn.first(), points.first());
    QCOMPARE(drawn.last(), points.last());

    // Zoomed to ten minutes, every reading of them shows, and one beyond either end.
    view.timeAxis()->setRange(Start.addSecs(12000), Start.addSecs(12600));
    // 12000..12600 s holds 601 readings, plus indices 11999 and 12601 beyond the ends: 603 points
    // from index 11999.
    QCOMPARE(view.series(0)->pointsVector(), points.mid(11999, 603).toVector());
    // A double click goes home, thinned again.
    view.timeAxis()->setRange(view.homeStart(), view.homeEnd());
    // The same thinned list as before the zoom, so the full list was kept and thinned again rather
    // than replaced by the zoomed part.
    QCOMPARE(view.series(0)->pointsVector(), drawn);
}

void TestChartView::storedSeriesWholeAgainAfterZoomResizeHome_data()
{
    QTest::addColumn<bool>("wheel"); // else a pan with the middle button
    QTest::newRow("wheel zoom") << true;
    QTest::newRow("pan") << false;
}

void TestChartView::storedSeriesWholeAgainAfterZoomResizeHome()
{
    QFETCH(bool, wheel);
    // A project of 1,500 rows, too many for a narrow plot to draw point for point.
    QVector<QPointF> points;
    // Readings 2 s apart over about 50 minutes: a sine of amplitude 30 about 60, plus up to 1.8.
    for (int i = 0; i < 1500; ++i)
        points << QPointF(Start.addSecs(2 * i).toMSecsSinceEpoch(), 60 + 30 * std::sin(i / 40.0) + (i % 7) * 0.3);
    ChartView view;
    view.resize(700, 500);
    view.InitSeries(QStringLiteral("p"), names(1), QStringLiteral("℃"));
    view.SetAxisRange(25, 95, Start, Start.addSecs(2 * 1499));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // More points than the 700-pixel view draws, so fewer are shown.
    view.ReplaceSeriesPoints(0, points);
    QVERIFY(view.series(0)->count() < points.size());

    const QPoint centre = view.viewport()->rect().center();
    if (wheel) {
        // 720 units sent four times zooms in far.
        QWheelEvent turn(centre, view.viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 720), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        for (int i = 0; i < 4; ++i)
            QApplication::sendEvent(view.viewport(), &turn);
    } else {
        mouse(view, QEvent::MouseButtonPress, Qt::MiddleButton, centre);
        mouse(view, QEvent::MouseMove, Qt::MiddleButton, centre + QPoint(250, 0));
        mouse(view, QEvent::MouseButtonRelease, Qt::MiddleButton, centre + QPoint(250, 0));
    }
    const int shown = view.series(0)->count();
    // After the wheel zoom fewer than a fifth of the points may show; after the pan, fewer than
    // all of them.
    QVERIFY2(shown < points.size() / (wheel ? 5 : 1), qPrintable(QString::number(shown)));

    // Wide enough that the whole list fits, then home.
    view.resize(1800, 700);
    // A plot wider than half the points plus 100 (850 pixels for 1500 points) fits the whole list
    // at two points a column.
    QTRY_VERIFY(view.chart()->plotArea().width() > points.size() / 2 + 100);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.viewport()->rect().center());
    QCOMPARE(view.timeAxis()->min(), Start);
    // Home in the wide view draws every point, so no earlier thinning is left behind.
    QCOMPARE(view.series(0)->pointsVector(), points);
}

void TestChartView::linesFollowPanAndResize()
{
    ShownChart chart;
    ChartView &view = chart.view;
    const QDateTime time = Start.addSecs(1800);
    view.AddTimeLine(time, QStringLiteral("t"), 0);
    view.AddTempLine(60, QStringLiteral("v"), 0);
    ChartTaggingLine *timeLine = view.timeLines().first();
    ChartTaggingLine *tempLine = view.tempLines().first();

    // A horizontal pan with the middle button moves the time line with the data.
    const QPoint from = view.viewport()->rect().center();
    mouse(view, QEvent::MouseButtonPress, Qt::MiddleButton, from);
    // Dragging 200 pixels right moves the time range to start before Start.
    mouse(view, QEvent::MouseMove, Qt::MiddleButton, from + QPoint(200, 0));
    mouse(view, QEvent::MouseButtonRelease, Qt::MiddleButton, from + QPoint(200, 0));
    QVERIFY(view.timeAxis()->min() < Start);
    // Panning leaves the home range untouched.
    QCOMPARE(view.homeStart(), Start);
    // The time line stays at its time and starts at the current bottom of the value axis; the
    // temperature line starts at the panned left edge.
    QVERIFY(near(timeLine->lineItem()->line().p1(), chart.chartPoint(time, view.valueAxis()->min())));
    QVERIFY(near(tempLine->lineItem()->line().p1(), chart.chartPoint(view.timeAxis()->min(), 60)));

    // Far enough that the time leaves the range: hidden; and back again.
    view.timeAxis()->setRange(Start.addSecs(3600), Start.addSecs(7200));
    QVERIFY(!timeLine->lineItem()->isVisible());
    view.timeAxis()->setRange(Start, Start.addSecs(3600));
    QVERIFY(timeLine->lineItem()->isVisible());

    // A resize changes the mapping; the lines follow once the layout settles, hence the retry.
    view.resize(700, 500);
    QTRY_VERIFY(near(timeLine->lineItem()->line().p1(), chart.chartPoint(time, 20)));
    QVERIFY(near(tempLine->lineItem()->line().p2(), chart.chartPoint(Start.addSecs(3600), 60)));
}

void TestChartView::dragTimeLine()
{
    ShownChart chart;
    ChartView &view = chart.view;
    const QDateTime time = Start.addSecs(1200);
    view.AddTimeLine(time, QStringLiteral("开始"), 1);
    ChartTaggingLine *line = view.timeLines().first();

    // Grabs the line at its time and 60 ℃, then drops it 123 pixels right and 40 down; only the
    // time is checked afterwards.
    const QPoint grab = chart.pixel(time, 60);
    const QPoint drop = grab + QPoint(123, 40);
    mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, grab);
    // pressed marks the line item as the one being dragged.
    QVERIFY(line->lineItem()->pressed);
    mouse(view, QEvent::MouseMove, Qt::LeftButton, drop);
    mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, drop);
    QVERIFY(!line->lineItem()->pressed);

    int tag = 0;
    QDateTime moved;
    QVERIFY(view.GetTimeLine(0, tag, moved));
    QCOMPARE(tag, 1);
    // The new time is the value under the drop pixel, floored to whole milliseconds, allowing 1 ms
    // for rounding.
    const qint64 expected = qint64(std::floor(chart.valueAt(drop).x()));
    QVERIFY2(qAbs(moved.toMSecsSinceEpoch() - expected) <= 1,
             qPrintable(moved.toString(QStringLiteral("HH:mm:ss.zzz"))));
    // 123 pixels across an hour-wide plot must move the line by more than a minute.
    QVERIFY(moved > time.addSecs(60));

    // A move after the release drags nothing.
    mouse(view, QEvent::MouseMove, Qt::NoButton, drop + QPoint(50, 0));
    QVERIFY(view.GetTimeLine(0, tag, moved));
    QVERIFY(qAbs(moved.toMSecsSinceEpoch() - expected) <= 1);
}

void TestChartView::dragTempLineOutAndBack()
{
    ShownChart chart;
    ChartView &view = chart.view;
    view.AddTempLine(60, QStringLiteral("60"), 0);
    ChartTaggingLine *line = view.tempLines().first();

    const QPoint grab = chart.pixel(Start.addSecs(600), 60);
    mouse(view, QEvent::MouseButtonPress, Qt::LeftButton, grab);
    // 20 pixels above the plot's top: the value leaves the range, so the line hides during the
    // drag.
    const QPoint above = QPoint(grab.x(), int(view.chart()->plotArea().top()) - 20);
    mouse(view, QEvent::MouseMove, Qt::LeftButton, above);
    QVERIFY(!line->lineItem()->isVisible());
    // Back inside, at the pixel of 80.3.
    const QPoint inside = chart.pixel(Start.addSecs(600), 80.3);
    mouse(view, QEvent::MouseMove, Qt::LeftButton, inside);
    QVERIFY(line->lineItem()->isVisible());
    mouse(view, QEvent::MouseButtonRelease, Qt::LeftButton, inside);
    // On release the line takes the value under the cursor and is drawn at it.
    QVERIFY(qAbs(line->value() - chart.valueAt(inside).y()) < 0.01);
    QVERIFY(qAbs(line->lineItem()->line().p1().y() - chart.chartPoint(Start, line->value()).y()) < 0.01);
}

void TestChartView::wheelZoomsAboutMouse()
{
    ShownChart chart;
    ChartView &view = chart.view;
    const QRectF plot = view.chart()->plotArea();
    const QPoint centre = plot.center().toPoint();
    // The plot's centre mapped from chart to viewport coordinates, where the wheel event is
    // delivered.
    const QPoint viewCentre = view.mapFromScene(view.chart()->mapToScene(centre));
    QWheelEvent wheel(viewCentre, view.viewport()->mapToGlobal(viewCentre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    const double span = view.valueAxis()->max() - view.valueAxis()->min();
    // One notch forward about the centre: 80 × 0.8869 is about 70.95.
    QVERIFY2(qAbs(span - 80 * 0.8869) < 0.1, qPrintable(QString::number(span)));
    // Zooming leaves the home range untouched.
    QCOMPARE(view.homeMaximum(), 100.0);

    // The rectangle arithmetic: about the centre it shrinks in place.
    const QRectF zoomed = ChartGeometry::zoomRect(QRectF(0, 0, 100, 50), QPointF(50, 25), 0.5);
    // Half of 100 × 50 is 50 × 25; centred on (50, 25), its corner is at (25, 12.5).
    QCOMPARE(zoomed, QRectF(25, 12.5, 50, 25));
}

// A full application, unlike the tool tests, because the charts are shown widgets.
QTEST_MAIN(TestChartView)
#include "tst_chartview.moc"
