// Probe files: the exchange file read and written, the add dialog's rows,
// checks, INI and collector import and record, and the list's delete and view.
#include "registries/FileChooser.h"
#include "registries/ProbeFile.h"
#include "registries/Standardizer.h"
#include "registries/StandardizerAdd.h"
#include "registries/StandardizerDisplay.h"

#include "instruments/DriverLink.h"
#include "instruments/collector/Collection8403A.h"
#include "instruments/ui/ThermistorScan.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TcpPeer.h"
#include "tests/support/TestWorkDir.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <limits>

namespace {
template <typename T>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// A QVERIFY failure here returns only from this helper; the file closes when it goes out of scope,
// so the text is on disk before the caller reads it.
void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Collects the texts of column c from top to bottom; every row must have an item in that column.
QStringList column(QTableWidget *table, int c)
{
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, c)->text();
    return texts;
}

QList<Tool::Struct_AuditLog> audit()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

// The row count takes effect only when Set is pressed, so the combo text alone changes nothing.
void setRows(StandardizerAdd &dialog, int count)
{
    child<QComboBox>(dialog, "comboBox_CHNumber")->setCurrentText(QString::number(count));
    child<QPushButton>(dialog, "pushButton_Set")->click();
}

// What the user does to paste: a right click on the cell, then "粘贴" in the
// table's menu.
void pasteAt(QTableWidget *table, int row, int column, const QString &text)
{
    // The clipboard is filled before the menu opens, because the paste action reads it when it is
    // chosen.
    QApplication::clipboard()->setText(text);
    QWidget *viewport = table->viewport();
    // The centre of the cell in viewport coordinates serves as the point for both the click and
    // the menu event.
    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    // The right click makes the cell current; QTest mouse clicks raise no context menu event, so
    // one is sent by hand at the same point below.
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    // The menu runs modally: a click on "粘贴" from the event loop once it is up.
    int menus = 0;
    QTimer chooser;
    // sendEvent blocks while the menu runs its own loop, so a 10 ms timer looks for the popup from
    // inside that loop and clicks "粘贴" when it finds it.
    QObject::connect(&chooser, &QTimer::timeout, [&menus] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Each tick that finds a popup is counted; clicking the action closes the menu, which ends
        // its loop and lets sendEvent return.
        ++menus;
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("粘贴"))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    });
    chooser.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    // Exactly one count means a menu appeared and its paste action was taken on the first look; 0
    // means no menu opened.
    QCOMPARE(menus, 1);
}
} // namespace

class TestStandardizer : public QObject
{
    Q_OBJECT

private slots:
    // Both file chooser hooks are reset before every test, so a path lambda from one test cannot
    // reach the next.
    void init() { FileChooser::open = FileChooser::save = nullptr; }
    // Clears the driver timing adjuster that collectorImport installs, even when that test fails
    // partway.
    void cleanup() { DriverLink::AdjustNewDrivers(nullptr); }
    void readIni_data();
    void readIni();
    void exportImportRoundTrip();
    void rowsAndChecks();
    void addStoresRecord();
    void pastedCells_data();
    void pastedCells();
    void importIntoTable();
    void listDeleteAndView();
    void collectorImport_data();
    void collectorImport();
    void collectorImportCancelled();
};

void TestStandardizer::readIni_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("channels");
    // An empty message means the read must succeed and leave the message empty.
    QTest::addColumn<QString>("error"); // empty: read
    // Four keys, B0 to B3, each with one comma-separated entry per channel; here there are two
    // channels.
    const QByteArray good = "[Standardizer]\nB0=-4, -4.1\nB1=4000, 4001\nB2=0, 1e-3\nB3=0, 0\n";
    QTest::newRow("two channels") << good << 2 << "";
    // Asking for 3 channels from a two-entry file is reported on B0, the first key checked.
    QTest::newRow("fewer rows than entries") << good << 3 << "B0 有 2 项，通道个数为 3。";
    QTest::newRow("a coefficient that is no number")
        << QByteArray("[Standardizer]\nB0=-4, -4\nB1=4000, x4001\nB2=0, 0\nB3=0, 0\n") << 2
        << "B1 第 2 项不是数字：x4001";
    // 1e300 parses as a number but does not fit a float, so it is reported as out of range rather
    // than as not a number.
    QTest::newRow("a coefficient beyond a float")
        << QByteArray("[Standardizer]\nB0=-4, -4\nB1=4000, 1e300\nB2=0, 0\nB3=0, 0\n") << 2
        << "B1 第 2 项超出范围：1e300";
    // B0 and B1 are fine; the single entry of B2 is reported together with the expected channel
    // count.
    QTest::newRow("a short list")
        << QByteArray("[Standardizer]\nB0=-4, -4\nB1=4000, 4001\nB2=0\nB3=0, 0\n") << 2 << "B2 有 1 项，通道个数为 2。";
    // A file without the section and with 0 channels requested counts as read.
    QTest::newRow("no keys, no channels") << QByteArray("[Other]\nx=1\n") << 0 << "";
}

void TestStandardizer::readIni()
{
    QFETCH(QByteArray, content);
    QFETCH(int, channels);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.ini"));
    writeFile(path, content);
    ProbeFile::Coefficients coefficients;
    QString message;
    // The return value must be true exactly when no message is expected, and the message must
    // match as well.
    QCOMPARE(ProbeFile::readIni(path, channels, &coefficients, &message), error.isEmpty());
    QCOMPARE(message, error);
    if (error.isEmpty() && channels == 2)
        QCOMPARE(coefficients.value(2), QStringList({"0", "1e-3"}));
}

void TestStandardizer::exportImportRoundTrip()
{
    QTemporaryDir dir;
    // One list per key B0..B3 with one text per channel; "-4.12345678" and "-2e4" must survive the
    // export and read unchanged.
    const ProbeFile::Coefficients written = {{"-4.12345678", "-4"}, {"4000", "3999.5"}, {"0", "-2e4"}, {"3e6", "0"}};
    const Tool::Struct_Standardizer file =
        ProbeFile::make(QStringLiteral("P1"), QStringLiteral("n"), {"101", "102"}, written, QDateTime::currentDateTime());
    const QString path = dir.filePath(QStringLiteral("out.ini"));

    StandardizerDisplay display;
    display.SetStandardizer(file);
    // The save hook returns a fixed path in place of a file dialog.
    FileChooser::save = [&](QWidget *, const QString &, const QString &) { return path; };
    display.Export_clicked();
    ProbeFile::Coefficients read;
    QString error;
    QVERIFY2(ProbeFile::readIni(path, 2, &read, &error), qPrintable(error));
    QCOMPARE(read, written);
    // The display names each channel "CH" followed by its number.
    QCOMPARE(column(child<QTableWidget>(display, "tableWidget_List"), 0), QStringList({"CH101", "CH102"}));

    // A file that cannot be written is reported.
    ModalAnswerer answerer;
    // Returning the directory itself as the file name makes the write fail, which is reported as
    // "导出失败！".
    FileChooser::save = [&](QWidget *, const QString &, const QString &) { return dir.path(); };
    display.Export_clicked();
    QCOMPARE(answerer.texts(), QStringList({"导出失败！"}));
}

void TestStandardizer::rowsAndChecks()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    StandardizerAdd dialog;
    dialog.SetSystemInfo(&info);
    auto *table = child<QTableWidget>(dialog, "tableWidget_List");
    setRows(dialog, 3);
    // New rows are numbered 101 upward by position, and B1 defaults to 4000.
    QCOMPARE(column(table, 0), QStringList({"101", "102", "103"}));
    QCOMPARE(column(table, 2), QStringList({"4000", "4000", "4000"}));
    table->item(1, 0)->setText(QStringLiteral("105"));
    table->item(2, 0)->setText(QStringLiteral("110"));
    setRows(dialog, 4);
    // Growing the table keeps edited rows, and the new fourth row gets 104 from its position even
    // though row 3 holds 110.
    QCOMPARE(column(table, 0), QStringList({"101", "105", "110", "104"}));
    setRows(dialog, 2);
    // Shrinking the table drops rows from the end.
    QCOMPARE(column(table, 0), QStringList({"101", "105"}));

    ModalAnswerer answerer;
    auto *add = child<QPushButton>(dialog, "pushButton_Add");
    // Each Add stops at the first failing check: an empty Number, then a missing Name (a single
    // space passes as a Number), then a repeated channel, then a bad B2 cell, then an empty table.
    add->click();
    child<QLineEdit>(dialog, "lineEdit_Number")->setText(QStringLiteral(" "));
    add->click();
    child<QLineEdit>(dialog, "lineEdit_Name")->setText(QStringLiteral("probes"));
    table->item(1, 0)->setText(QStringLiteral("101"));
    add->click();
    table->item(1, 0)->setText(QStringLiteral("102"));
    // Column 3 is B2, and "1e" has no exponent digits, so the cell is not a number.
    table->item(1, 3)->setText(QStringLiteral("1e"));
    add->click();
    child<QPushButton>(dialog, "pushButton_Clear")->click();
    add->click();
    QCOMPARE(answerer.texts(), QStringList({"编号不能为空！", "名称不能为空！", "通道号需要递增！\n第2行 通道编号：101",
                                            "第2行 B2 不是数字！", "通道不能为空！"}));
    // None of the refused adds is audited.
    QCOMPARE(audit().size(), 0);
}

void TestStandardizer::addStoresRecord()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    info.CurrentUser.Name = QStringLiteral("op");
    StandardizerAdd dialog;
    dialog.SetSystemInfo(&info);
    setRows(dialog, 2);
    // The Number contains an apostrophe, a space and both LIKE wildcards, so it must be matched
    // literally when reading back and when checking for duplicates.
    const QString number = QStringLiteral("P'1 %_");
    child<QLineEdit>(dialog, "lineEdit_Number")->setText(number);
    child<QLineEdit>(dialog, "lineEdit_Name")->setText(QStringLiteral("n\"1"));
    ModalAnswerer answerer;
    child<QPushButton>(dialog, "pushButton_Add")->click();
    // The second Add with the same Number is refused as a duplicate.
    child<QPushButton>(dialog, "pushButton_Add")->click();
    QCOMPARE(answerer.texts(), QStringList({"添加成功！", "编号重复,添加失败！"}));

    QList<Tool::Struct_Standardizer> files;
    QVERIFY(Tool::getStandardizer(files, number));
    QCOMPARE(files.size(), 1);
    const Tool::Struct_Standardizer &f = files.first();
    // Every per-channel field is stored as one comma-joined string; without edits, each channel
    // gets the thermistor 2W sensor, R(T) conversion, spare 0, scale 1 and offset 0.
    QCOMPARE(f.ChannelCount, QStringLiteral("2"));
    QCOMPARE(f.ChannelNames, QStringLiteral("CH101,CH102"));
    QCOMPARE(f.ChannelNumbers, QStringLiteral("101,102"));
    QCOMPARE(f.Sensors, QStringLiteral("热敏电阻-2W,热敏电阻-2W"));
    QCOMPARE(f.Conversions, QStringLiteral("R(T),R(T)"));
    QCOMPARE(f.Spare, QStringLiteral("0,0"));
    QCOMPARE(f.Scales, QStringLiteral("1,1"));
    QCOMPARE(f.Offsets, QStringLiteral("0,0"));
    QCOMPARE(f.B0_R0, QStringLiteral("-4,-4"));
    QCOMPARE(f.B1, QStringLiteral("4000,4000"));
    QCOMPARE(audit().size(), 1);
    // The add is audited with the file's Name, not its Number.
    QCOMPARE(audit().first().Details, QStringLiteral("探头文件添加：n\"1"));
}

void TestStandardizer::pastedCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");
    // A channel cell must be a single integer from 101 to 116; messages count rows from 1.
    QTest::newRow("two channels in one cell") << 0 << 0 << "101,103" << "第1行 通道编号不是101到116之间的整数：101,103";
    QTest::newRow("a channel that is no number") << 1 << 0 << "abc" << "第2行 通道编号不是101到116之间的整数：abc";
    QTest::newRow("a channel the collector has not") << 1 << 0 << "200" << "第2行 通道编号不是101到116之间的整数：200";
    // Pasting 101 into row 2 repeats row 1's channel, so the increasing-order check reports it.
    QTest::newRow("a channel twice") << 1 << 0 << "101" << "通道号需要递增！\n第2行 通道编号：101";
    // nan and inf are refused as not numbers, even though text-to-number conversion would accept
    // them.
    QTest::newRow("nan") << 0 << 2 << "nan" << "第1行 B1 不是数字！";
    QTest::newRow("inf") << 1 << 4 << "inf" << "第2行 B3 不是数字！";
    // Column 1 is B0; 1e300 does not fit a float and is reported as out of range.
    QTest::newRow("beyond a float") << 1 << 1 << "1e300" << "第2行 B0 超出范围！";
    // A block with tabs and newlines fills right and down from the target cell; Add reports only
    // the first wrong cell in row order, so row 1's B1 comes before row 2's channel 250.
    QTest::newRow("the first wrong cell of a block") << 0 << 0 << "101\t-4\tnan\t0\t0\n250\t-4\t4000\t0\t0"
                                                     << "第1行 B1 不是数字！";
    // CRLF line ends and a trailing newline are accepted, and values are kept as typed, including
    // "2E6".
    QTest::newRow("a block that is right") << 0 << 0 << "103\t-4.1\t3950.5\t-1e4\t2E6\r\n107\t-4.2\t3960\t0\t0\r\n"
                                           << "添加成功！";
}

// Pasted cells are checked at Add as typed ones are; only a table that is
// right in every cell is stored.
void TestStandardizer::pastedCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, clipboard);
    QFETCH(QString, message);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    StandardizerAdd dialog;
    dialog.SetSystemInfo(&info);
    setRows(dialog, 2);
    dialog.show();
    // The table cell must be on screen before it can be right-clicked and hit by the menu's
    // position.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<QLineEdit>(dialog, "lineEdit_Number")->setText(QStringLiteral("P1"));
    child<QLineEdit>(dialog, "lineEdit_Name")->setText(QStringLiteral("probes"));
    auto *table = child<QTableWidget>(dialog, "tableWidget_List");
    pasteAt(table, row, column, clipboard);
    // The target cell receives the first tab-separated field, trimmed; for a single value that is
    // the whole clipboard text.
    QCOMPARE(table->item(row, column)->text(), clipboard.section(QLatin1Char('\t'), 0, 0).trimmed());

    ModalAnswerer answerer;
    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_Add"), Qt::LeftButton);
    QCOMPARE(answerer.texts(), QStringList{message});
    QList<Tool::Struct_Standardizer> files;
    Tool::getStandardizer(files, QStringLiteral("P1"));
    // Any refusal shows a box titled "警告", stores nothing and writes no audit entry.
    if (message != QStringLiteral("添加成功！")) {
        QCOMPARE(answerer.last().title, QStringLiteral("警告"));
        QVERIFY(files.isEmpty());
        QCOMPARE(audit().size(), 0);
        return;
    }
    QCOMPARE(files.size(), 1);
    const Tool::Struct_Standardizer &f = files.first();
    QCOMPARE(f.ChannelCount, QStringLiteral("2"));
    // The correct block replaced both rows, channel numbers included.
    QCOMPARE(f.ChannelNumbers, QStringLiteral("103,107"));
    QCOMPARE(f.ChannelNames, QStringLiteral("CH103,CH107"));
    QCOMPARE(f.B0_R0, QStringLiteral("-4.1,-4.2"));
    QCOMPARE(f.B1, QStringLiteral("3950.5,3960"));
    QCOMPARE(f.B2, QStringLiteral("-1e4,0"));
    QCOMPARE(f.B3, QStringLiteral("2E6,0"));
}

void TestStandardizer::importIntoTable()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    StandardizerAdd dialog;
    dialog.SetSystemInfo(&info);
    setRows(dialog, 2);
    auto *table = child<QTableWidget>(dialog, "tableWidget_List");
    // Row 2 is set to 107 to show that importing coefficients leaves the channel numbers alone.
    table->item(1, 0)->setText(QStringLiteral("107"));
    const QString good = dir.filePath(QStringLiteral("good.ini"));
    writeFile(good, "[Standardizer]\nB0=-4.5, -4.6\nB1=4100, 4200\nB2=1, 2\nB3=3, 4\n");
    const QString bad = dir.filePath(QStringLiteral("bad.ini"));
    writeFile(bad, "[Standardizer]\nB0=-4.5, -4.6\nB1=4100, 4200\nB2=1, 2\nB3=3, four\n");

    ModalAnswerer answerer;
    QString chosen = bad;
    FileChooser::open = [&](QWidget *, const QString &, const QString &) { return chosen; };
    child<QPushButton>(dialog, "pushButton_Import")->click();
    // The reader's message follows the add-failure text, and B0 keeps its default of -4, so a bad
    // file changes no cell.
    QCOMPARE(answerer.texts(), QStringList({"添加数据失败！\nB3 第 2 项不是数字：four"}));
    QCOMPARE(column(table, 1), QStringList({"-4", "-4"}));

    chosen = good;
    child<QPushButton>(dialog, "pushButton_Import")->click();
    // A good import adds no message; the count stays at the one from the bad file.
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(column(table, 0), QStringList({"101", "107"}));
    QCOMPARE(column(table, 1), QStringList({"-4.5", "-4.6"}));
    QCOMPARE(column(table, 4), QStringList({"3", "4"}));

    // An empty path from the chooser is handled as a cancel: no message and no change.
    chosen.clear(); // cancelled
    child<QPushButton>(dialog, "pushButton_Import")->click();
    QCOMPARE(answerer.count(), 1);
}

void TestStandardizer::listDeleteAndView()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The file is added directly through Tool, so no audit entry comes from it.
    QVERIFY(Tool::addStandardizer(ProbeFile::make(QStringLiteral("P1"), QStringLiteral("first"), {"101"},
                                                  {{"-4"}, {"4000"}, {"0"}, {"0"}}, QDateTime::currentDateTime())));
    Struct_SystemInfo info;
    info.CurrentUser.StandardizerDelete = true;
    Standardizer list;
    list.SetSystemInfo(&info);
    // The user has only the delete right, so Add stays disabled.
    QVERIFY(!child<QPushButton>(list, "pushButton_Add")->isEnabled());
    QVERIFY(child<QPushButton>(list, "pushButton_Delete")->isEnabled());
    auto *table = child<QTableWidget>(list, "tableWidget_List");
    QCOMPARE(table->rowCount(), 1);

    ModalAnswerer answerer(QMessageBox::Yes);
    QStringList seen;
    // Every dialog other than a message box is recorded by object name and rejected, so opening
    // the display does not block the test.
    answerer.setDialogHandler([&](QDialog *dialog) {
        seen << dialog->objectName();
        dialog->reject();
        return true;
    });
    child<QPushButton>(list, "pushButton_Delete")->click();
    // Deleting with nothing selected stops at the prompt and asks nothing.
    QCOMPARE(answerer.texts(), QStringList({"请先选择设备!"}));

    table->selectRow(0);
    // Clicking the selected row opens StandardizerDisplay and audits the view with the file's
    // name.
    list.TableWidget_clicked(0, 0);
    QCOMPARE(seen, QStringList({"StandardizerDisplay"}));
    QCOMPARE(audit().last().Details, QStringLiteral("探头文件查看：first"));

    child<QPushButton>(list, "pushButton_Delete")->click();
    QCOMPARE(table->rowCount(), 0);
    // Two entries: the view and the delete.
    QCOMPARE(audit().size(), 2);
    answerer.clear();
    child<QPushButton>(list, "pushButton_Delete")->click();
    // The table is empty, yet the page still asks about P1, then reports failure and writes no
    // audit entry.
    QCOMPARE(answerer.texts(), QStringList({"是否删除编号P1?", "删除数据失败!"}));
    QCOMPARE(audit().size(), 2);
}



namespace {
// Accepts the link settings dialog with a network link to that port.
bool acceptNetworkLink(QDialog *dialog, quint16 port)
{
    // Returns false for any other dialog so the answerer deals with it; for the link dialog it
    // picks a network link, puts the host in lineEdit_Com and the port in lineEdit_BaudRate, and
    // confirms.
    auto *settings = qobject_cast<ThermistorScan *>(dialog);
    if (!settings)
        return false;
    child<QComboBox>(*settings, "comboBox_Communication")->setCurrentText(QStringLiteral("网络"));
    child<QLineEdit>(*settings, "lineEdit_Com")->setText(QStringLiteral("127.0.0.1"));
    child<QLineEdit>(*settings, "lineEdit_BaudRate")->setText(QString::number(port));
    settings->OK_clicked();
    return true;
}
} // namespace

void TestStandardizer::collectorImport_data()
{
    QTest::addColumn<bool>("silentAfterOpen");
    QTest::addColumn<float>("secondB0");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("b0");
    QTest::addColumn<QStringList>("b3");
    QTest::addColumn<QString>("added"); // what Add says afterwards
    // Values read from the collector appear with 8 decimals, so -4.5 shows as "-4.50000000".
    QTest::newRow("read") << false << -4.25f << "提示" << "获取成功！" << QStringList({"-4.50000000", "-4.25000000"})
                          << QStringList({"0.12500000", "0.00000000"}) << "添加成功！";
    // When the collector goes silent after the link opens, the read fails with a warning; the
    // cells keep their defaults, and Add still succeeds with them.
    QTest::newRow("a coefficient read fails") << true << -4.25f << "警告" << "获取系数失败！"
                                              << QStringList({"-4", "-4"}) << QStringList({"0", "0"}) << "添加成功！";
    // What the collector holds is checked at Add like any other cell.
    QTest::newRow("a coefficient that is no number")
        << false << std::numeric_limits<float>::quiet_NaN() << "提示" << "获取成功！"
        << QStringList({"-4.50000000", "nan"}) << QStringList({"0.12500000", "0.00000000"}) << "第2行 B0 不是数字！";
}

// Coefficients stored in the collector land in the table with 8 decimals; a
// failed read changes no cell. The dialog stays busy until the worker reports.
void TestStandardizer::collectorImport()
{
    QFETCH(bool, silentAfterOpen);
    QFETCH(float, secondB0);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QStringList, b0);
    QFETCH(QStringList, b3);
    QFETCH(QString, added);
    // Applies to drivers created from here on; cleanup removes the adjuster.
    DriverLink::AdjustNewDrivers([](DriverTiming &timing) { timing.replyPolls = 60; });
    TestWorkDir dir;
    CollectorSimulator sim;
    TcpPeer peer;
    QVERIFY(peer.listen());
    sim.attach(peer);
    {
        // What a probe's earlier set-up left in the collector, for inputs 0 and 1.
        Collection8403A setup;
        QVERIFY(setup.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), QString::number(peer.port())));
        QVERIFY(setup.WriteChannelCoefficients(0, -4.5f, 3950.25f, 0.5f, 0.125f));
        QVERIFY(setup.WriteChannelCoefficients(1, secondB0, 4000.0f, 0.0f, 0.0f));
        setup.Close();
    }
    // Waits until the setup connection has gone, so the dialog's link is the next one the peer
    // sees.
    QTRY_VERIFY(!peer.isConnected());
    // The fault is injected only for rows marked silentAfterOpen.
    if (silentAfterOpen)
        sim.faults().set(SimFault::Silence, -1, 1);

    Struct_SystemInfo info;
    StandardizerAdd dialog;
    dialog.SetSystemInfo(&info);
    setRows(dialog, 2);
    dialog.show();
    auto *table = child<QTableWidget>(dialog, "tableWidget_List");
    auto *device = child<QPushButton>(dialog, "pushButton_Device");
    ModalAnswerer answerer;
    answerer.setDialogHandler([&](QDialog *d) { return acceptNetworkLink(d, peer.port()); });
    device->click();
    // Right after the link is accepted, the import is running and the button is disabled.
    QVERIFY(dialog.IsImporting());
    QVERIFY(!device->isEnabled());
    // Neither close() nor Escape dismisses the dialog while the import runs.
    dialog.close();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    // The worker reports with exactly one box; up to 15 s is allowed for it.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.count(), 1, 15000);
    QCOMPARE(answerer.last().title, title);
    QCOMPARE(answerer.last().text, text);
    // The button becomes enabled again only after the report.
    QTRY_VERIFY(device->isEnabled());
    QVERIFY(!dialog.IsImporting());
    QCOMPARE(column(table, 0), QStringList({"101", "102"}));
    QCOMPARE(column(table, 1), b0);
    QCOMPARE(column(table, 4), b3);
    // B1 is checked only when the read succeeded.
    if (!silentAfterOpen)
        QCOMPARE(column(table, 2), QStringList({"3950.25000000", "4000.00000000"}));
    // The import closes its connection once it is done.
    QTRY_VERIFY(!peer.isConnected());

    child<QLineEdit>(dialog, "lineEdit_Number")->setText(QStringLiteral("P1"));
    child<QLineEdit>(dialog, "lineEdit_Name")->setText(QStringLiteral("probes"));
    QTest::mouseClick(child<QPushButton>(dialog, "pushButton_Add"), Qt::LeftButton);
    QCOMPARE(answerer.last().text, added);
    QList<Tool::Struct_Standardizer> files;
    Tool::getStandardizer(files, QStringLiteral("P1"));
    // A record is stored only when Add reports success.
    QCOMPARE(files.size(), added == QStringLiteral("添加成功！") ? 1 : 0);
}

void TestStandardizer::collectorImportCancelled()
{
    TestWorkDir dir;
    Struct_SystemInfo info;
    StandardizerAdd dialog;
    dialog.SetSystemInfo(&info);
    ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog *d) {
        if (!qobject_cast<ThermistorScan *>(d))
            return false;
        d->reject();
        return true;
    });
    // Rejecting the link dialog starts no import, leaves the button enabled and shows no message.
    child<QPushButton>(dialog, "pushButton_Device")->click();
    QVERIFY(!dialog.IsImporting());
    QVERIFY(child<QPushButton>(dialog, "pushButton_Device")->isEnabled());
    QCOMPARE(answerer.count(), 0);
}

// A Q_OBJECT class defined in a .cpp needs the generated .moc included at the end of the same
// file.
QTEST_MAIN(TestStandardizer)
#include "tst_standardizer.moc"
