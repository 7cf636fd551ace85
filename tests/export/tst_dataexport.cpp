// The data-export page: the project list and its search with quotes, "%" and
// "_" in names, deletion with and without the right, the chart and text of a
// picked project in ℃ and ℉, the range and tagging-line inputs, the buttons by
// right and basis, and the road of a record export through the loading and the
// plateau confirmation to the results, on a golden project stored in the database.
#include "export/DataExport.h"
#include "export/documents/DocumentExport.h"
#include "tests/support/FileDialogAnswer.h"

#include "data/CalibrationBasis.h"
#include "export/ExportDataLoader.h"
#include "tests/export/GoldenCases.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"
#include "tests/support/WaitForSignals.h"
#include "widgets/ChartView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTimer>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Celsius = QStringLiteral("℃");
const QString Fahrenheit = QStringLiteral("℉");

// All four rights follow the one flag. The user is named "op", which the deletion test expects as
// the audit entry's operator.
Tool::Struct_UesrManagement user(bool rights)
{
    Tool::Struct_UesrManagement u;
    u.Name = QStringLiteral("op");
    u.DeleteData = u.CalibrationReport = u.OriginalRecord = u.Custom = rights;
    return u;
}

// The accuracy of 2 gives the two-decimal range texts such as "19.50". The "Word" format is what
// the unknown-format test replaces.
Struct_SystemInfo settings(bool rights, const QString &unit = QStringLiteral("℃"),
                           const QString &basis = CalibrationBasis::jjf())
{
    Struct_SystemInfo info;
    info.CurrentUser = user(rights);
    info.TemperatureUnit = unit;
    info.TemperatureAccuracy = 2;
    info.Format = QStringLiteral("Word");
    info.CalibrationBasis = basis;
    return info;
}

// The channel count is derived from the channel list; for example, "101,102" gives "2". RateFile
// is not set here, so tests that need the rate programme line set it themselves.
Tool::Struct_Calibration project(const QString &name, const QString &time, const QString &channels = "101,102")
{
    Tool::Struct_Calibration p;
    p.CalibrationName = name;
    p.Company = QStringLiteral("Lab");
    p.Time = time;
    p.Interval = QStringLiteral("1");
    p.PCRDeviceName = QStringLiteral("Cycler");
    p.ChannelNumbers = channels;
    p.ChannelCount = QString::number(channels.split(',').size());
    p.UniformityFile = QStringLiteral("uni");
    return p;
}

void addSample(const QString &name, const QString &model, const QString &time, const QString &values)
{
    // QVERIFY inside this helper returns only from the helper: the failure is recorded, but the
    // calling test goes on.
    QVERIFY(Tool::addCalibrationData({name, model, time, values}));
}

template <typename T>
T *child(QWidget &page, const char *name)
{
    // Looks a widget up by object name; a name the page lacks gives null.
    return page.findChild<T *>(QLatin1String(name));
}

QStringList tableNames(DataExport &page)
{
    // Returns the project names as shown, top to bottom, from column 0. The tests use it to check
    // both filtering and order.
    auto *table = child<QTableWidget>(page, "tableWidget_Data");
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names << table->item(row, 0)->text();
    return names;
}

int rowOf(DataExport &page, const QString &name)
{
    // Gives -1 for a name that is not listed.
    return tableNames(page).indexOf(name);
}

void pick(DataExport &page, const QString &name)
{
    auto *table = child<QTableWidget>(page, "tableWidget_Data");
    const int row = rowOf(page, name);
    QVERIFY(row >= 0);
    // Selects the row first, then calls the click slot directly, as a user's click would reach it.
    table->selectRow(row);
    page.TableWidget_clicked(row, 0);
}

ChartView *chart(DataExport &page)
{
    return page.findChild<ChartView *>(QStringLiteral("chartView"));
}

QList<QList<QPointF>> seriesPoints(DataExport &page)
{
    QList<QList<QPointF>> list;
    // Collects the points of each series in chart order. Every series is expected to be a
    // QLineSeries; any other kind would cast to null.
    for (QtCharts::QAbstractSeries *series : chart(page)->chart()->series())
        list << qobject_cast<QtCharts::QLineSeries *>(series)->points();
    return list;
}

QPair<double, double> valueRange(DataExport &page)
{
    // Reads the minimum and maximum of the first vertical axis.
    auto *axis = qobject_cast<QtCharts::QValueAxis *>(chart(page)->chart()->axes(Qt::Vertical).value(0));
    return {axis->min(), axis->max()};
}

QList<Tool::Struct_AuditLog> audit()
{
    QList<Tool::Struct_AuditLog> rows;
    // Reads the whole audit log by passing four empty filter arguments.
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

// Right-clicks at a point of the project table; returns the texts of the menu
// that opened (none: empty), closing it again.
QStringList rightClick(DataExport &page, const QPoint &viewportPoint)
{
    auto *table = child<QTableWidget>(page, "tableWidget_Data");
    QStringList shown;
    // The zero timer is queued before the event is sent. Whether the menu runs its own loop or
    // merely pops up, the timer fires before this function returns: it reads the actions and
    // closes the menu. When no menu opens, it finds nothing and leaves the list empty.
    QTimer::singleShot(0, [&shown] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                shown << action->text();
            menu->close();
        }
    });
    const QPoint global = table->viewport()->mapToGlobal(viewportPoint);
    // The event goes to the page, not the table, so its local position is mapped into page
    // coordinates from the viewport's global point.
    QContextMenuEvent event(QContextMenuEvent::Mouse, page.mapFromGlobal(global), global);
    QApplication::sendEvent(&page, &event);
    QApplication::processEvents();
    return shown;
}

// Calls `answer` once, on the next message box that opens.
void onNextBox(QObject *context, const std::function<void(QMessageBox *)> &answer)
{
    // A message box's exec blocks the caller, so the timer polls every 10 ms from inside that
    // loop. Parenting it to the context removes it along with the page if no box ever opens.
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Skips modal widgets that are not message boxes, and boxes not yet visible.
        if (!box || !box->isVisible())
            return;
        // The timer is stopped before answering, so a box that opens in response to the answer is
        // not answered as well.
        timer->stop();
        timer->deleteLater();
        answer(box);
    });
    timer->start(10);
}

// The user's deletion: a right-click on the row through the window system,
// which selects the row and opens the page's menu, then a click on the menu's
// action. Returns the texts of the menu.
QStringList deleteThroughMenu(DataExport &page, int row)
{
    auto *table = child<QTableWidget>(page, "tableWidget_Data");
    QStringList shown;
    // Clicks the first action, which is the deletion. The confirmation it opens must be answered
    // by onNextBox or a ModalAnswerer set up beforehand.
    QTimer::singleShot(0, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            shown << action->text();
        if (QAction *action = menu->actions().value(0))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    });
    // Window coordinates are used because the click goes to the page's window, which requires the
    // page to be shown.
    const QPoint point = table->viewport()->mapTo(&page, table->visualItemRect(table->item(row, 0)).center());
    // A real right-click through the window system lets the table move its selection to the
    // clicked row. The rightClick helper cannot show this, since it sends the menu event straight
    // to the page.
    QTest::mouseClick(page.windowHandle(), Qt::RightButton, {}, point);
    QApplication::processEvents();
    return shown;
}

QString timeText(const QDateTime &time)
{
    // Uses the millisecond form of the samples' times; for example, "2024-05-01 09:00:01.000".
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// A golden project stored as the calibration run stores it, with its programmes.
void storeGolden(const QJsonObject &c, const QString &name)
{
    // The channel count comes from the golden case, replacing the one derived from the three
    // channel numbers. RateFile "rate" and the uniformity file "uni" name the two programmes
    // stored below.
    Tool::Struct_Calibration p = project(name, "2024-05-01 09:00:00", "101,102,103");
    p.ChannelCount = QString::number(c["channels"].toInt());
    p.RateFile = QStringLiteral("rate");
    // One transaction: a commit per sample would make the test slow.
    QVERIFY(QSqlDatabase::database().transaction());
    QVERIFY(Tool::addCalibration(p));
    // Stores every row under the given model, joining its values with commas.
    const auto store = [&](const QString &model, const QList<Struct_DataRow> &rows) {
        for (const Struct_DataRow &row : rows)
            addSample(name, model, timeText(row.Time), Tool::doubleListToStringList(2, row.Values).join(','));
    };
    store(ExportDataLoader::UniformityModel, GoldenCases::rows(c, "uniformity"));
    store(ExportDataLoader::RateModel, GoldenCases::rows(c, "rate"));
    // Builds a stored programme from the steps: steps numbered from 1, with temperatures and hold
    // times as comma lists. The step count and a fixed time fill the other fields.
    const auto programme = [](const QString &number, const QString &name, const QList<Struct_CycleStep> &steps) {
        QStringList numbers, temperatures, durations;
        for (int i = 0; i < steps.size(); ++i) {
            numbers << QString::number(i + 1);
            temperatures << QString::number(steps.at(i).Temperature);
            durations << QString::number(steps.at(i).HoldTime);
        }
        return Tool::Struct_CyclicFile{number, name, QString::number(steps.size()), "2024-01-01 00:00:00",
                                       numbers.join(','), temperatures.join(','), durations.join(',')};
    };
    QVERIFY(Tool::addCyclicFile(programme("5", "uni", GoldenCases::steps(c["uniformitySteps"].toArray()))));
    QVERIFY(Tool::addCyclicFile(programme("6", "rate", GoldenCases::steps(c["rateSteps"].toArray()))));
    QVERIFY(QSqlDatabase::database().commit());
}

} // namespace

class TestDataExport : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function and before each data row, so every case gets its own
        // fresh work directory.
        m_work = std::make_unique<TestWorkDir>();
        QVERIFY(m_work->isValid());
    }
    void cleanup() { m_work.reset(); }

    void projectSearch_data();
    void projectSearch();
    void deletion();
    void chartOfPickedProject_data();
    void chartOfPickedProject();
    void projectWithoutSamplesKeepsTheChart();
    void noSampleWithTheChannelCount();
    void displayRange_data();
    void displayRange();
    void taggingLines();
    void buttons_data();
    void buttons();
    void exportNeedsAProject();
    void loadingMessage();
    void recordRoad_data();
    void recordRoad();
    void cancelledConfirmation();
    void unknownFormatBeforeTheConfirmation_data();
    void unknownFormatBeforeTheConfirmation();
    void documentsFromThePage();

private:
    std::unique_ptr<TestWorkDir> m_work;
};

void TestDataExport::projectSearch_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");

    // Names are listed in table order; an empty message means no warning box may appear.
    QTest::newRow("empty filter lists all") << "" << QStringList{"a_b", "axb", "100%", "1000", "it's"} << QString();
    QTest::newRow("percent") << "%" << QStringList{"100%"} << QString();
    QTest::newRow("underscore") << "_" << QStringList{"a_b"} << QString();
    QTest::newRow("quote") << "'" << QStringList{"it's"} << QString();
    QTest::newRow("no match empties the table") << "zzz" << QStringList{} << QString();
    // SQLite ends a LIKE pattern at a NUL: left in, it would match every project.
    QTest::newRow("NUL") << QString(QChar(0)) + "100" << QStringList{"100%", "1000"} << QString();
    // 1,000 characters is still accepted and simply matches nothing. The 1,001-character filter is
    // refused with a warning, and the unfiltered list stays.
    QTest::newRow("1,000 characters") << QString(1000, 'x') << QStringList{} << QString();
    QTest::newRow("1,001 characters: refused, the list stays")
        << QString(1001, 'x') << QStringList{"a_b", "axb", "100%", "1000", "it's"} << "查询内容不能超过1000个字符！";
}

void TestDataExport::projectSearch()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    // Stored with dates that rise from 1 to 5 May. The table lists the latest first, so "a_b"
    // leads.
    const QStringList stored = {"it's", "1000", "100%", "axb", "a_b"};
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(Tool::addCalibration(project(stored.at(i), QStringLiteral("2024-05-0%1 09:00:00").arg(i + 1))));

    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    QCOMPARE(tableNames(page), (QStringList{"a_b", "axb", "100%", "1000", "it's"}));
    child<QLineEdit>(page, "lineEdit_Query")->setText(filter);
    // The answerer must exist before the click so that a warning box is answered and recorded.
    ModalAnswerer answerer;
    child<QPushButton>(page, "pushButton_Query")->click();
    QCOMPARE(tableNames(page), names);
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestDataExport::deletion()
{
    // The quote and percent sign check that deletion uses the name literally, and that the
    // question shows it unchanged.
    const QString name = QStringLiteral("it's 100%");
    QVERIFY(Tool::addCalibration(project(name, "2024-05-02 09:00:00")));
    QVERIFY(Tool::addCalibration(project("other", "2024-05-01 09:00:00")));
    // One sample per project, so the CalibrationData row count shows whose samples were removed.
    addSample(name, ExportDataLoader::UniformityModel, "2024-05-02 09:00:00.000", "1,2");
    addSample("other", ExportDataLoader::UniformityModel, "2024-05-01 09:00:00.000", "1,2");

    // Without the deletion right, a right-click on a row opens no menu. The block destroys this
    // page before the next one is built.
    Struct_SystemInfo without = settings(false);
    {
        DataExport page;
        page.SetSystemInfo(&without);
        // A fixed size keeps both the rows and the empty area below them on screen.
        page.resize(1144, 659);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *table = child<QTableWidget>(page, "tableWidget_Data");
        QCOMPARE(rightClick(page, table->visualItemRect(table->item(0, 0)).center()), QStringList());
    }

    Struct_SystemInfo with = settings(true);
    DataExport page;
    page.SetSystemInfo(&with);
    page.resize(1144, 659);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *table = child<QTableWidget>(page, "tableWidget_Data");
    // Beside the rows: nothing.
    QCOMPARE(rightClick(page, QPoint(5, table->viewport()->height() - 5)), QStringList());
    QCOMPARE(rightClick(page, table->visualItemRect(table->item(0, 0)).center()), QStringList{"删除项目"});

    // The deletion asks first, about the project right-clicked, with No as
    // the default: Return keeps every row.
    const QString question = QStringLiteral("确定删除项目 it's 100% 及其全部数据？");
    // Another row is selected first: the question must still name the project that was
    // right-clicked.
    table->selectRow(rowOf(page, "other"));
    QString asked;
    QString title;
    // With No as the default button, Return answers No, so nothing may be deleted.
    onNextBox(&page, [&](QMessageBox *box) {
        asked = box->text();
        title = box->windowTitle();
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(deleteThroughMenu(page, rowOf(page, name)), QStringList{"删除项目"});
    QCOMPARE(asked, question);
    QCOMPARE(title, QStringLiteral("提示"));
    QCOMPARE(tableNames(page), (QStringList{name, "other"}));
    QCOMPARE(RecordFixtures::rowCount("Calibration"), 2);
    QCOMPARE(RecordFixtures::rowCount("CalibrationData"), 2);
    QVERIFY(audit().isEmpty());

    // No keeps them too; Yes deletes the project with its samples.
    ModalAnswerer answerer;
    answerer.queueAnswer(QMessageBox::No);
    deleteThroughMenu(page, rowOf(page, name));
    QCOMPARE(answerer.texts(), QStringList{question});
    QCOMPARE(RecordFixtures::rowCount("Calibration"), 2);
    QCOMPARE(RecordFixtures::rowCount("CalibrationData"), 2);
    answerer.queueAnswer(QMessageBox::Yes);
    deleteThroughMenu(page, rowOf(page, name));
    QCOMPARE(answerer.texts(), (QStringList{question, question}));
    QCOMPARE(tableNames(page), QStringList{"other"});
    QCOMPARE(RecordFixtures::rowCount("Calibration"), 1);
    QCOMPARE(RecordFixtures::rowCount("CalibrationData"), 1);
    // Exactly one audit entry is added, and only for the deletion that was answered Yes.
    QCOMPARE(audit().size(), 1);
    QCOMPARE(audit().last().Type, QStringLiteral("设备校准-数据删除"));
    QCOMPARE(audit().last().Details, QStringLiteral("校准数据删除：") + name);
    QCOMPARE(audit().last().Operator, QStringLiteral("op"));

    // A project deleted meanwhile elsewhere: nothing removed, nothing audited.
    QVERIFY(Tool::deleteCalibration("other"));
    QVERIFY(Tool::deleteCalibrationData("other"));
    answerer.clear();
    answerer.queueAnswer(QMessageBox::Yes);
    // The table still lists "other" in row 0, although the database no longer holds it.
    deleteThroughMenu(page, 0);
    QCOMPARE(answerer.texts(), QStringList{"确定删除项目 other 及其全部数据？"});
    QCOMPARE(audit().size(), 1);
    // Even when nothing was deleted, the list is refreshed and left empty.
    QCOMPARE(tableNames(page), QStringList());
    // No selection: nothing, no question.
    page.onGrpMenuTriggered(nullptr);
    // The count stays at 1: no further question was asked.
    QCOMPARE(answerer.count(), 1);
}

void TestDataExport::chartOfPickedProject_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<double>("firstValue");

    // Readings 20.5 to 95.25 ℃: one degree of margin in the unit shown.
    QTest::newRow("℃") << Celsius << "19.50" << "96.25" << 20.5;
    // 20.5 ℃ is 68.9 ℉ and 95.25 ℃ is 203.45 ℉, so one degree of margin gives 67.90 to 204.45.
    QTest::newRow("℉") << Fahrenheit << "67.90" << "204.45" << 68.9;
}

void TestDataExport::chartOfPickedProject()
{
    QFETCH(QString, unit);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(double, firstValue);
    // The name contains double quotes to check that it reaches the chart title and the text
    // unchanged.
    const QString name = QStringLiteral("P \"1\"");
    Tool::Struct_Calibration p = project(name, "2024-05-01 09:00:00");
    p.RateFile = QStringLiteral("rate");
    QVERIFY(Tool::addCalibration(p));
    addSample(name, ExportDataLoader::UniformityModel, "2024-05-01 09:00:00.000", "20.5,30");
    addSample(name, ExportDataLoader::UniformityModel, "2024-05-01 09:00:01.000", "60,95.25");
    addSample(name, ExportDataLoader::RateModel, "2024-05-01 09:10:00.000", "40,41");
    // Not plotted, but it still ends the time axis.
    addSample(name, ExportDataLoader::RateModel, "2024-05-01 09:20:00.000", "40,41,42");

    Struct_SystemInfo info = settings(true, unit);
    DataExport page;
    page.SetSystemInfo(&info);
    // The unit label follows the settings, and the display range cannot be applied until a project
    // is picked.
    QCOMPARE(child<QLabel>(page, "label_LeftRange1")->text(), unit);
    QVERIFY(!child<QPushButton>(page, "pushButton_DisplayRange")->isEnabled());
    pick(page, name);

    const QList<QList<QPointF>> points = seriesPoints(page);
    // There is one series per channel, with three points each: the two uniformity samples plus the
    // two-value rate sample. The three-value sample does not match the channel count of 2 and is
    // dropped.
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.at(0).size(), 3);
    QCOMPARE(points.at(1).size(), 3);
    QVERIFY(qAbs(points.at(0).at(0).y() - firstValue) < 1e-9);
    // The third point is the rate sample, at 09:10.
    QCOMPARE(qint64(points.at(0).at(2).x()), QDateTime(QDate(2024, 5, 1), QTime(9, 10)).toMSecsSinceEpoch());
    QCOMPARE(chart(page)->chart()->title(), name);

    QCOMPARE(child<QLineEdit>(page, "lineEdit_LeftRange1")->text(), lower);
    QCOMPARE(child<QLineEdit>(page, "lineEdit_LeftRange2")->text(), upper);
    QVERIFY(qAbs(valueRange(page).first - lower.toDouble()) < 1e-9);
    // The range start and the tagging time both take the first sample's time. The range end takes
    // the last sample's time, 09:20, even though that sample is not plotted.
    QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEdit_DisplayRange1")->dateTime(),
             QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEdit_TimeTagging")->dateTime(),
             QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEdit_DisplayRange2")->dateTime(),
             QDateTime(QDate(2024, 5, 1), QTime(9, 20)));
    for (const char *b : {"pushButton_DisplayRange", "pushButton_TimeAdd", "pushButton_TimeDelete",
                          "pushButton_TempAdd", "pushButton_TempDelete"})
        QVERIFY2(child<QPushButton>(page, b)->isEnabled(), b);

    const QStringList text = child<QPlainTextEdit>(page, "plainTextEdit")->toPlainText().split('\n');
    // The project text has 13 lines with a rate programme; only some of them are checked here.
    QCOMPARE(text.size(), 13);
    QCOMPARE(text.at(0), QStringLiteral("项目名称：") + name);
    QCOMPARE(text.at(1), QStringLiteral("送检单位：Lab"));
    QCOMPARE(text.at(4), QStringLiteral("校准间隔(S)：1"));
    QCOMPARE(text.at(5), QStringLiteral("PCR名称：Cycler"));
    QCOMPARE(text.at(11), QStringLiteral("均匀度校准循环文件：uni"));
    QCOMPARE(text.at(12), QStringLiteral("升降温速率校准循环文件：rate"));
}

void TestDataExport::projectWithoutSamplesKeepsTheChart()
{
    QVERIFY(Tool::addCalibration(project("with", "2024-05-02 09:00:00")));
    QVERIFY(Tool::addCalibration(project("without", "2024-05-01 09:00:00")));
    addSample("with", ExportDataLoader::UniformityModel, "2024-05-02 09:00:00.000", "50,51");
    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    pick(page, "with");
    pick(page, "without");
    // A project without samples keeps the previous chart and its range; 49.00 is the earlier 50
    // less one degree. Only the project text changes.
    QCOMPARE(chart(page)->chart()->title(), QStringLiteral("with"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_LeftRange1")->text(), QStringLiteral("49.00"));
    const QStringList text = child<QPlainTextEdit>(page, "plainTextEdit")->toPlainText().split('\n');
    QCOMPARE(text.at(0), QStringLiteral("项目名称：without"));
    // RateFile was not set by project(), so the text has one line fewer.
    QCOMPARE(text.size(), 12); // no rate programme line
}

void TestDataExport::noSampleWithTheChannelCount()
{
    QVERIFY(Tool::addCalibration(project("p", "2024-05-01 09:00:00")));
    addSample("p", ExportDataLoader::UniformityModel, "2024-05-01 09:00:00.000", "50");
    addSample("p", ExportDataLoader::UniformityModel, "2024-05-01 09:30:00.000", "50,51,52");
    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    // Neither sample has two values, so nothing matches the channel count of 2.
    pick(page, "p");
    // Nothing to plot: the unit's usual range, and the samples' times.
    QCOMPARE(child<QLineEdit>(page, "lineEdit_LeftRange1")->text(), QStringLiteral("20.00"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_LeftRange2")->text(), QStringLiteral("100.00"));
    QCOMPARE(child<QDateTimeEdit>(page, "dateTimeEdit_DisplayRange2")->dateTime(),
             QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    for (const QList<QPointF> &points : seriesPoints(page))
        QVERIFY(points.isEmpty());
}

void TestDataExport::displayRange_data()
{
    QTest::addColumn<int>("endOffset"); // seconds after the start
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("message");

    // An equal lower and upper bound is accepted. An end one second before the start, or a lower
    // bound above the upper one, is refused with a warning.
    QTest::newRow("set") << 60 << "10" << "90.5" << "";
    QTest::newRow("equal ends") << 60 << "50" << "50" << "";
    QTest::newRow("end before start") << -1 << "10" << "90" << "时间设置错误！";
    QTest::newRow("lower above upper") << 60 << "90" << "89.9" << "温度设置错误！";
}

void TestDataExport::displayRange()
{
    QFETCH(int, endOffset);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, message);
    ModalAnswerer answerer;
    Struct_SystemInfo info = settings(true);
    DataExport page;
    // No project is picked, so the range is applied to an empty chart.
    page.SetSystemInfo(&info);
    const QDateTime start(QDate(2024, 5, 1), QTime(9, 0));
    child<QDateTimeEdit>(page, "dateTimeEdit_DisplayRange1")->setDateTime(start);
    child<QDateTimeEdit>(page, "dateTimeEdit_DisplayRange2")->setDateTime(start.addSecs(endOffset));
    child<QLineEdit>(page, "lineEdit_LeftRange1")->setText(lower);
    child<QLineEdit>(page, "lineEdit_LeftRange2")->setText(upper);
    page.DisplayRange_clicked();
    if (message.isEmpty()) {
        QCOMPARE(answerer.count(), 0);
        // When accepted, the vertical axis takes exactly the typed bounds and the time axis ends
        // at the chosen end.
        QCOMPARE(valueRange(page), qMakePair(lower.toDouble(), upper.toDouble()));
        auto *axis = qobject_cast<QtCharts::QDateTimeAxis *>(chart(page)->chart()->axes(Qt::Horizontal).value(0));
        QCOMPARE(axis->max(), start.addSecs(endOffset));
    } else {
        QCOMPARE(answerer.texts(), QStringList{message});
        QCOMPARE(answerer.last().title, QStringLiteral("警告"));
    }
}

void TestDataExport::taggingLines()
{
    ModalAnswerer answerer;
    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    page.TimeAdd_clicked();
    page.TempAdd_clicked();
    // Without a remark, both kinds of line are refused with the same warning, and no line is
    // drawn.
    QCOMPARE(answerer.texts(), (QStringList{"请设置标注线备注!", "请设置标注线备注!"}));
    QCOMPARE(chart(page)->TimeLineCount(), 0);

    child<QLineEdit>(page, "lineEdit_TimeRemarks")->setText(QStringLiteral("start"));
    page.TimeAdd_clicked();
    // Two time lines with the same remark are added; a single delete leaves none, and no further
    // warning appears.
    page.TimeAdd_clicked();
    QCOMPARE(chart(page)->TimeLineCount(), 2);
    page.TimeDelete_clicked();
    QCOMPARE(chart(page)->TimeLineCount(), 0);
    QCOMPARE(answerer.count(), 2);
}

void TestDataExport::buttons_data()
{
    QTest::addColumn<bool>("rights");
    QTest::addColumn<QString>("basis");
    QTest::addColumn<bool>("certificate");
    QTest::addColumn<bool>("others");

    // The certificate needs the rights and the JJF basis, where an empty basis counts as JJF. The
    // record and raw data need only the rights.
    QTest::newRow("jjf with rights") << true << CalibrationBasis::jjf() << true << true;
    QTest::newRow("empty basis is jjf") << true << QString() << true << true;
    QTest::newRow("gbt: no certificate") << true << CalibrationBasis::gbt() << false << true;
    QTest::newRow("no rights") << false << CalibrationBasis::jjf() << false << false;
}

void TestDataExport::buttons()
{
    QFETCH(bool, rights);
    QFETCH(QString, basis);
    QFETCH(bool, certificate);
    QFETCH(bool, others);
    Struct_SystemInfo info = settings(rights, Celsius, basis);
    DataExport page;
    page.SetSystemInfo(&info);
    QCOMPARE(child<QPushButton>(page, "pushButton_Certificate")->isEnabled(), certificate);
    QCOMPARE(child<QPushButton>(page, "pushButton_Record")->isEnabled(), others);
    QCOMPARE(child<QPushButton>(page, "pushButton_RawData")->isEnabled(), others);
}

void TestDataExport::exportNeedsAProject()
{
    ModalAnswerer answerer;
    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    page.Certificate_clicked();
    page.Record_clicked();
    page.RawData_clicked();
    // Each of the three exports warns once when no project is picked, each time with the same
    // text.
    QCOMPARE(answerer.texts(), QVector<QString>(3, QStringLiteral("请先选择需要导出的数据！")).toList());
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
}

void TestDataExport::loadingMessage()
{
    // The project names a programme that is not stored.
    QVERIFY(Tool::addCalibration(project("p", "2024-05-01 09:00:00")));
    addSample("p", ExportDataLoader::UniformityModel, "2024-05-01 09:00:00.000", "50,51");
    ModalAnswerer answerer;
    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    pick(page, "p");
    page.Record_clicked();
    // The project names the uniformity programme "uni", which is never stored, so the record
    // export stops with a warning.
    QCOMPARE(answerer.texts(), QStringList{"未查找到循环文件！"});
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
}

void TestDataExport::recordRoad_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("basis");
    QTest::newRow("JJF, ℃") << Celsius << CalibrationBasis::jjf();
    QTest::newRow("JJF, ℉") << Fahrenheit << CalibrationBasis::jjf();
    QTest::newRow("GB/T, ℃") << Celsius << CalibrationBasis::gbt();
    QTest::newRow("GB/T, ℉") << Fahrenheit << CalibrationBasis::gbt();
}

void TestDataExport::recordRoad()
{
    QFETCH(QString, unit);
    QFETCH(QString, basis);
    // The golden case must exist, or every later figure would be read from an empty object.
    const QJsonObject c = GoldenCases::named(QStringLiteral("interval 1 s"));
    QVERIFY(!c.isEmpty());
    storeGolden(c, QStringLiteral("golden"));

    // The automatically placed lines are confirmed as they stand.
    ModalAnswerer answerer;
    int dialogs = 0;
    QStringList saveCaptions;
    // The save dialog is answered with an empty path, and its caption is recorded.
    const auto cancelSave = answerFileDialog(QString(), &saveCaptions);
    answerer.setDialogHandler([&dialogs, cancelSave](QDialog *dialog) {
        // The document's save dialog is cancelled: this road ends before any office starts.
        if (cancelSave(dialog))
            return true;
        // Any other dialog is the plateau confirmation. It is accepted with OK and counted, to
        // prove it opens exactly once.
        ++dialogs;
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();
        return true;
    });
    Struct_SystemInfo info = settings(true, unit, basis);
    DataExport page;
    page.SetSystemInfo(&info);
    pick(page, "golden");
    page.Record_clicked();
    // Exactly one confirmation, one save dialog and no message box.
    QCOMPARE(dialogs, 1);
    QCOMPARE(saveCaptions, QStringList{"保存文件"});
    QVERIFY(answerer.texts().isEmpty());

    // The page keeps the loaded and confirmed project even after the save dialog is cancelled.
    const ExportData &data = page.Data();
    QStringList plateaus;
    for (const Struct_DataSegment &s : data.Plateaus)
        plateaus << QStringLiteral("%1-%2").arg(s.StartIndex).arg(s.EndIndex);
    QStringList expected;
    for (const QJsonValue &pair : c["plateaus"].toArray())
        expected << QStringLiteral("%1-%2").arg(pair.toArray().at(0).toInt()).arg(pair.toArray().at(1).toInt());
    QCOMPARE(plateaus, expected);
    // Five ramps are what detection finds for this golden case.
    QCOMPARE(data.Ramps.size(), 5);

    // The page's results: the golden figures, in the unit shown.
    const QString key = unit == Celsius ? QStringLiteral("C") : QStringLiteral("F");
    QCOMPARE(page.JJF_RateAnalysisData(), GoldenCases::strings(c["jjfRateTexts"].toObject()[key]));
    const QJsonObject texts = c["gbtTexts"].toObject()[key].toObject();
    QCOMPARE(page.GBT_GetVolatility(), texts["volatility"].toString());
    QCOMPARE(page.GBT_GetAccuracy(), texts["accuracy"].toString());
    QCOMPARE(page.GBT_GetUniformity(), texts["uniformity"].toString());
    QCOMPARE(page.GBT_GetDurationError(), texts["durationError"].toString());
    const QList<QList<double>> table = page.JJF_UniformityAnalysisData();
    const QJsonArray expectedTable = c["jjfUniformity"].toArray();
    QCOMPARE(table.size(), expectedTable.size());
    for (int i = 0; i < table.size(); ++i) {
        // Only the first column (the set point) and the last (the mean) of each row are checked.
        // They are converted from the golden Celsius figures into the unit shown.
        const double setPoint = expectedTable.at(i).toArray().at(0).toDouble();
        const double mean = expectedTable.at(i).toArray().last().toDouble();
        QVERIFY(qAbs(table.at(i).first() - Tool::convertTemperature(setPoint, unit, false)) < 1e-9);
        QVERIFY(qAbs(table.at(i).last() - Tool::convertTemperature(mean, unit, false)) < 1e-9);
    }
}

// The page hands the loaded project to the document export: the raw-data
// workbook and, through LibreOffice, the certificate land where the user chose,
// each with its audit entry.
void TestDataExport::documentsFromThePage()
{
    const QJsonObject c = GoldenCases::named(QStringLiteral("interval 1 s"));
    storeGolden(c, QStringLiteral("golden"));
    QTemporaryDir out;
    QVERIFY(out.isValid());
    ModalAnswerer answerer;
    // The handler captures target by reference, so reassigning it before the second export changes
    // the path that dialog receives.
    QString target = out.filePath(QStringLiteral("raw.xlsx"));
    answerer.setDialogHandler([&target](QDialog *dialog) {
        if (answerFileDialog(target)(dialog))
            return true;
        if (auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_OK")))
            ok->click();
        return true;
    });
    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    auto *documents = page.findChild<DocumentExport *>();
    QVERIFY(documents);
    // The template directory is taken from a build definition.
    documents->setTemplateDirectory(QStringLiteral(LUMIVERT_TEMPLATE_DIR));
    // The exports finish asynchronously, so the test waits for the first and then the second
    // exportFinished signal.
    QSignalSpy finished(documents, &DocumentExport::exportFinished);
    pick(page, "golden");

    page.RawData_clicked();
    waitForSignals(finished, 1);
    QVERIFY(QFileInfo(target).size() > 0);

    target = out.filePath(QStringLiteral("certificate.doc"));
    page.Certificate_clicked();
    waitForSignals(finished, 2);
    // On failure, the message lists any boxes that appeared.
    QVERIFY2(QFileInfo(target).size() > 0, qPrintable(answerer.texts().join('|')));

    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    QStringList types;
    for (const Tool::Struct_AuditLog &row : rows)
        types << row.Type;
    QVERIFY(types.contains(QStringLiteral("数据导出-原始记录")));
    QVERIFY(types.contains(QStringLiteral("数据导出-校准报告")));
}

void TestDataExport::cancelledConfirmation()
{
    const QJsonObject c = GoldenCases::named(QStringLiteral("interval 1 s"));
    storeGolden(c, QStringLiteral("golden"));
    ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog *dialog) {
        // Cancelling the plateau confirmation ends the export quietly.
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"))->click();
        return true;
    });
    Struct_SystemInfo info = settings(true);
    DataExport page;
    page.SetSystemInfo(&info);
    pick(page, "golden");
    page.Certificate_clicked();
    QCOMPARE(answerer.count(), 0);
    // No plateaus are kept, though the uniformity rows were loaded, one per golden time.
    QVERIFY(page.Data().Plateaus.isEmpty());
    QCOMPARE(page.Data().UniformityRows.size(), c["uniformityTimes"].toArray().size());
}

void TestDataExport::unknownFormatBeforeTheConfirmation_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("empty") << QString();
    QTest::newRow("other") << QStringLiteral("Html");
}

// A format no writer knows stops the certificate and the record before the
// plateau dialog, where the user's work would be thrown away.
void TestDataExport::unknownFormatBeforeTheConfirmation()
{
    QFETCH(QString, format);
    storeGolden(GoldenCases::named(QStringLiteral("interval 1 s")), QStringLiteral("golden"));
    ModalAnswerer answerer;
    int dialogs = 0;
    // Any dialog is counted and rejected; none may open.
    answerer.setDialogHandler([&dialogs](QDialog *dialog) {
        ++dialogs;
        dialog->reject();
        return true;
    });
    Struct_SystemInfo info = settings(true);
    info.Format = format;
    DataExport page;
    page.SetSystemInfo(&info);
    page.show();
    pick(page, "golden");
    QTest::mouseClick(child<QPushButton>(page, "pushButton_Certificate"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(page, "pushButton_Record"), Qt::LeftButton);
    QCOMPARE(dialogs, 0);
    QCOMPARE(answerer.texts(),
             QVector<QString>(2, QStringLiteral("导出格式无效，请在系统设置中选择导出格式！")).toList());
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
    // No rows were loaded and nothing was audited: the format check comes before the loading.
    QVERIFY(page.Data().UniformityRows.isEmpty());
    QVERIFY(audit().isEmpty());
}

// The page's widgets need a full QApplication.
QTEST_MAIN(TestDataExport)
#include "tst_dataexport.moc"
