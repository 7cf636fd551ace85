// The cycle programme dialogs: the list with its rights, order, viewer and
// deletion; the add dialog's step table and its save checks; a programme
// entered in ℃ or ℉, stored in ℃ and shown again in the display unit.
#include "registries/CyclicFile.h"
#include "registries/CyclicFileAdd.h"
#include "registries/CyclicFileDisplay.h"

#include "data/CalibrationBasis.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/registries/RegistryTestKit.h"
#include "tests/support/TestWorkDir.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace RegistryTestKit;

namespace {
// Titles of the message boxes, compared with what the answerer recorded: Warning for refusals,
// Information for questions and success notes.
const QString Warning = QStringLiteral("警告");
const QString Information = QStringLiteral("提示");
// A name with an apostrophe, double quotes, a percent sign and an underscore; the tests check it
// passes unchanged through storage, the list, the viewer and the audit text.
const QString QuotedName = QStringLiteral("it's \"100%\" a_b");

// Builds a two-step programme with a fixed time and comma-separated step lists. Only number and
// name vary, so list rows and viewer fields can be compared with known strings.
Tool::Struct_CyclicFile programme(const QString &number, const QString &name)
{
    Tool::Struct_CyclicFile file;
    file.Number = number;
    file.Name = name;
    file.StepCount = QStringLiteral("2");
    file.Time = QStringLiteral("2024-01-02 03:04:05");
    file.StepNumbers = QStringLiteral("1,2");
    // Set points are stored in ℃. The viewer shows them with one decimal in the display unit, so
    // "95,60" appears as "95.0" and "60.0" under ℃.
    file.Temperatures = QStringLiteral("95,60");
    file.Durations = QStringLiteral("3,1");
    return file;
}

// Defaults to a user holding both add and delete rights, so every dialog action can run; rights()
// overrides the two flags per data row.
Struct_SystemInfo systemInfo(const QString &unit = QStringLiteral("℃"))
{
    Struct_SystemInfo info;
    info.TemperatureUnit = unit;
    info.CurrentUser.Name = QStringLiteral("operator1");
    info.CurrentUser.CyclicFileAdd = true;
    info.CurrentUser.CyclicFileDelete = true;
    return info;
}

// An empty number fetches every stored programme: saveChecks expects 2 after the reset, and
// deletion expects 3 once "9" is added.
QList<Tool::Struct_CyclicFile> stored(const QString &number)
{
    QList<Tool::Struct_CyclicFile> list;
    Tool::getCyclicFile(list, number);
    return list;
}

// Copies every cell as text, and an absent item as an empty string, so comparisons cover unset
// cells without null checks.
QList<QStringList> tableRows(const QTableWidget *table)
{
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        rows << cells;
    }
    return rows;
}

// value() gives an empty string where a row is shorter than the column index.
QStringList column(const QTableWidget *table, int column)
{
    QStringList cells;
    for (const QStringList &row : tableRows(table))
        cells << row.value(column);
    return cells;
}

// Clicks the centre of the row's first cell in viewport coordinates, which visualItemRect uses;
// the row must have an item in column 0.
void clickRow(QTableWidget *table, int row)
{
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
}

// What a viewer showed before the answerer closed it.
struct Viewed
{
    // Filled in this order from the four line edits in recordViewer.
    QStringList fields;          // number, name, count, time
    QList<QStringList> rows;
};

// For dialogs named CyclicFileDisplay, the handler copies the four header fields and the step
// table, then rejects the dialog so the modal call inside the click returns. Returning false for
// any other dialog leaves it to the answerer's usual handling.
void recordViewer(ModalAnswerer &answerer, QList<Viewed> &viewed)
{
    answerer.setDialogHandler([&viewed](QDialog *dialog) {
        if (dialog->objectName() != QStringLiteral("CyclicFileDisplay"))
            return false;
        Viewed seen;
        for (const char *name : {"lineEdit_Number", "lineEdit_Name", "lineEdit_NumberChannels", "lineEdit_TimeDate"})
            seen.fields << child<QLineEdit>(dialog, name)->text();
        seen.rows = tableRows(child<QTableWidget>(dialog, "tableWidget_List"));
        viewed << seen;
        dialog->reject();
        return true;
    });
}

// The list dialog on screen with the built-in programmes and "9"; the viewers
// it opens are recorded and closed.
struct ShownList
{
    // Members are destroyed in reverse order, so dialog goes first, while viewed (captured by
    // reference in the handler) and answerer still exist.
    Struct_SystemInfo info = systemInfo();
    ModalAnswerer answerer;
    QList<Viewed> viewed;
    CyclicFile dialog;
    QTableWidget *table = nullptr;

    // "9" is added after the dialog is constructed, and the tests still find it at row 2. The
    // table is therefore filled no earlier than SetSystemInfo or show.
    bool show()
    {
        if (!Tool::addCyclicFile(programme("9", QuotedName)))
            return false;
        recordViewer(answerer, viewed);
        dialog.SetSystemInfo(&info);
        dialog.show();
        table = child<QTableWidget>(&dialog, "tableWidget_List");
        // Clicks must reach a widget that is on screen, so the test waits for the window to be
        // exposed.
        return QTest::qWaitForWindowExposed(&dialog);
    }
};
} // namespace

class TestCyclicFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rights_data();
    void rights();
    void listsInNumberOrder();
    void clickOpensViewer();
    void deletion();
    void steps();
    void stepRefusals();
    void saveChecks_data();
    void saveChecks();
    void savesTwiceInOneRun();
    void unitsRoundTrip_data();
    void unitsRoundTrip();

private:
    // Created before each test function and destroyed after it. The audit log and stored
    // programmes seen by a test are only its own.
    std::unique_ptr<TestWorkDir> m_Dir;
};

void TestCyclicFile::init()
{
    m_Dir = std::make_unique<TestWorkDir>();
    QVERIFY(m_Dir->isValid());
    // Seeds the built-in programmes, numbers "1" and "2", with the Chinese names that the tests
    // compare against.
    QVERIFY(Tool::resetDefaultCyclicFiles(QStringLiteral("中文"), CalibrationBasis::jjf()));
}

void TestCyclicFile::cleanup()
{
    m_Dir.reset();
}

// All four combinations of the add and delete rights.
void TestCyclicFile::rights_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::newRow("none") << false << false;
    QTest::newRow("add") << true << false;
    QTest::newRow("delete") << false << true;
    QTest::newRow("both") << true << true;
}

void TestCyclicFile::rights()
{
    QFETCH(bool, add);
    QFETCH(bool, remove);
    Struct_SystemInfo info = systemInfo();
    info.CurrentUser.CyclicFileAdd = add;
    info.CurrentUser.CyclicFileDelete = remove;
    CyclicFile dialog;
    dialog.SetSystemInfo(&info);
    // Checks only the enabled state right after SetSystemInfo; the dialog is never shown.
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_Add")->isEnabled(), add);
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_Delete")->isEnabled(), remove);
}

void TestCyclicFile::listsInNumberOrder()
{
    // Added out of order. As text, "10" < "100" < "9", so the expected 1, 2, 9, 10, 100 shows the
    // list sorts by number, not by string.
    for (const QString &number : {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")})
        QVERIFY(Tool::addCyclicFile(programme(number, QStringLiteral("P") + number)));
    Struct_SystemInfo info = systemInfo();
    CyclicFile dialog;
    dialog.SetSystemInfo(&info);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("循环文件"));
    auto *table = child<QTableWidget>(&dialog, "tableWidget_List");
    QStringList headers;
    for (int i = 0; i < table->columnCount(); ++i)
        headers << table->horizontalHeaderItem(i)->text();
    QCOMPARE(headers, QStringList({"编号", "配置文件名称", "步骤个数", "配置时间"}));
    QCOMPARE(column(table, 0), QStringList({"1", "2", "9", "10", "100"}));
    // Row 3 is "10", after the built-ins "1" and "2" and then "9".
    QCOMPARE(tableRows(table).value(3), QStringList({"10", "P10", "2", "2024-01-02 03:04:05"}));
    QCOMPARE(column(table, 1).mid(0, 2), QStringList({"均匀度", "升降温速率"}));
}

void TestCyclicFile::clickOpensViewer()
{
    ShownList list;
    QVERIFY(list.show());
    ModalAnswerer &answerer = list.answerer;
    auto *table = list.table;

    // Row 2 is programme "9", which follows the two built-ins.
    clickRow(table, 2);
    QCOMPARE(list.viewed.size(), 1);
    QCOMPARE(list.viewed[0].fields, QStringList({"9", QuotedName, "2", "2024-01-02 03:04:05"}));
    // Under the ℃ display unit, the stored "95,60" is shown with one decimal.
    QCOMPARE(list.viewed[0].rows, QList<QStringList>({{"1", "95.0", "3"}, {"2", "60.0", "1"}}));

    // Every click opens the viewer and writes one entry, the same row again too.
    clickRow(table, 2);
    clickRow(table, 0);
    QCOMPARE(list.viewed.size(), 3);
    QCOMPARE(list.viewed[2].fields.value(1), QStringLiteral("均匀度"));
    // Only views happened in this test, so there are exactly three entries in click order:
    // audit[0] is the first click on "9", audit[2] the built-in at row 0.
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 3);
    for (const Tool::Struct_AuditLog &entry : audit) {
        QCOMPARE(entry.Type, QStringLiteral("循环文件管理-查看"));
        QCOMPARE(entry.Operator, QStringLiteral("operator1"));
    }
    QCOMPARE(audit[0].Details, QStringLiteral("查看循环文件：") + QuotedName);
    QCOMPARE(audit[2].Details, QStringLiteral("查看循环文件：均匀度"));
    // The viewers are taken by the dialog handler and are not counted as boxes.
    QCOMPARE(answerer.count(), 0);
}

void TestCyclicFile::deletion()
{
    ShownList list;
    QVERIFY(list.show());
    ModalAnswerer &answerer = list.answerer;
    auto *table = list.table;

    // Nothing selected yet.
    click(&list.dialog, "pushButton_Delete");
    // Delete with nothing selected gives a single warning and asks nothing.
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, Warning);
    QCOMPARE(answerer.last().text, QStringLiteral("请先选择设备"));

    // The built-in programmes are refused before any question.
    for (int row : {0, 1}) {
        answerer.clear();
        clickRow(table, row);
        click(&list.dialog, "pushButton_Delete");
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().title, Warning);
        QCOMPARE(answerer.last().text, QStringLiteral("当前文件为系统默认文件，不能删除！"));
    }
    // Three is the two built-ins plus "9": nothing was deleted.
    QCOMPARE(stored(QString()).size(), 3);

    // No keeps it.
    clickRow(table, 2);
    answerer.clear();
    // The answer is queued before the click because the question is modal and runs inside the
    // click.
    answerer.queueAnswer(QMessageBox::No);
    click(&list.dialog, "pushButton_Delete");
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, Information);
    // The question names the programme and carries the Information title.
    QCOMPARE(answerer.last().text, QuotedName + QStringLiteral(":是否删除?"));
    QCOMPARE(stored("9").size(), 1);

    // Yes deletes it, reloads the list and writes one entry.
    const int entriesBefore = auditRows().size();
    answerer.clear();
    answerer.queueAnswer(QMessageBox::Yes);
    click(&list.dialog, "pushButton_Delete");
    QCOMPARE(answerer.count(), 1);
    QVERIFY(stored("9").isEmpty());
    // After the reload only the built-ins remain.
    QCOMPARE(column(table, 0), QStringList({"1", "2"}));
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), entriesBefore + 1);
    QCOMPARE(audit.last().Type, QStringLiteral("循环文件管理-删除"));
    QCOMPARE(audit.last().Details, QStringLiteral("删除循环文件：") + QuotedName);

    // A second Delete without a new click: nothing is selected.
    answerer.clear();
    click(&list.dialog, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"请先选择设备"}));
    QCOMPARE(auditRows().size(), entriesBefore + 1);
}

void TestCyclicFile::steps()
{
    // No box opens for these valid steps; the final count of 0 proves it.
    ModalAnswerer answerer;
    CyclicFileAdd dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("循环文件添加"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *table = child<QTableWidget>(&dialog, "tableWidget_List");
    // Step numbers come from the first column, not from a row header.
    QVERIFY(!table->verticalHeader()->isVisible());
    // Fills both edits and presses the button. Column 0 is renumbered 1..n after each change, as
    // the expected rows show.
    const auto step = [&dialog](const QString &temperature, const QString &duration, const char *button) {
        setText(&dialog, "lineEdit_Temp", temperature);
        setText(&dialog, "lineEdit_TempTime", duration);
        click(&dialog, button);
    };
    using Rows = QList<QStringList>;

    // Successive adds append.
    step("95", "3", "pushButton_Add");
    // With no current row, an add appends at the end.
    step("60", "2", "pushButton_Add");
    QCOMPARE(tableRows(table), Rows({{"1", "95", "3"}, {"2", "60", "2"}}));

    // A click makes the row current and takes its values; an add inserts below it.
    clickRow(table, 0);
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_Temp")->text(), QStringLiteral("95"));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_TempTime")->text(), QStringLiteral("3"));
    // Row 0 is current, so 72 is inserted as the second row and the old second row becomes number
    // 3.
    step("72", "1", "pushButton_Add");
    QCOMPARE(tableRows(table), Rows({{"1", "95", "3"}, {"2", "72", "1"}, {"3", "60", "2"}}));

    // Set changes the current row, the inserted one.
    step("-5", "10", "pushButton_Set");
    QCOMPARE(tableRows(table), Rows({{"1", "95", "3"}, {"2", "-5", "10"}, {"3", "60", "2"}}));

    // Delete removes it and makes the row above current; from the first row
    // no row is current, and the next add inserts at the top.
    click(&dialog, "pushButton_Delete");
    QCOMPARE(tableRows(table), Rows({{"1", "95", "3"}, {"2", "60", "2"}}));
    click(&dialog, "pushButton_Delete");
    QCOMPARE(tableRows(table), Rows({{"1", "60", "2"}}));
    // With no current row after deleting the first one, the add goes to the top.
    step("30", "1", "pushButton_Add");
    QCOMPARE(tableRows(table), Rows({{"1", "30", "1"}, {"2", "60", "2"}}));

    // Clear empties the table, and the next add starts again at step 1.
    click(&dialog, "pushButton_Clear");
    QCOMPARE(table->rowCount(), 0);
    step("40", "1", "pushButton_Add");
    QCOMPARE(tableRows(table), Rows({{"1", "40", "1"}}));
    QCOMPARE(answerer.count(), 0);
}

void TestCyclicFile::stepRefusals()
{
    ModalAnswerer answerer;
    CyclicFileAdd dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *table = child<QTableWidget>(&dialog, "tableWidget_List");
    const auto step = [&dialog](const QString &temperature, const QString &duration, const char *button) {
        setText(&dialog, "lineEdit_Temp", temperature);
        setText(&dialog, "lineEdit_TempTime", duration);
        click(&dialog, button);
    };

    // Each button checks the temperature before the duration. An empty edit and a lone "-" are
    // both refused as a temperature.
    for (const char *button : {"pushButton_Add", "pushButton_Set"}) {
        step("", "3", button);
        step("-", "3", button);     // a sign alone is no set point
        step("95", "", button);
    }
    // Valid values are not enough for Set: the table is empty, so there is no current row.
    step("95", "3", "pushButton_Set");  // no current row
    click(&dialog, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"请先输入温度！", "请先输入温度！", "请先输入时长！", "请先输入温度！",
                                            "请先输入温度！", "请先输入时长！", "请先选择需要设置的行！",
                                            "请先选择删除的行！"}));
    // Every refusal uses the Warning title.
    for (const ModalAnswerer::Box &box : answerer.boxes())
        QCOMPARE(box.title, Warning);
    QCOMPARE(table->rowCount(), 0);

    // After Clear no row is current any more.
    step("95", "3", "pushButton_Add");
    click(&dialog, "pushButton_Clear");
    answerer.clear();
    step("95", "3", "pushButton_Set");
    click(&dialog, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"请先选择需要设置的行！", "请先选择删除的行！"}));

    // The edits keep to their patterns while typing.
    const auto typed = [&dialog](const char *edit, const QString &keys) {
        auto *line = child<QLineEdit>(&dialog, edit);
        line->clear();
        QTest::keyClicks(line, keys);
        return line->text();
    };
    // The number refuses a leading zero and letters. The temperature takes a minus only at the
    // start and at most two digits after it. The duration drops a leading zero.
    QCOMPARE(typed("lineEdit_Number", "0123"), QStringLiteral("123"));
    QCOMPARE(typed("lineEdit_Number", "7a"), QStringLiteral("7"));
    QCOMPARE(typed("lineEdit_Temp", "-123"), QStringLiteral("-12"));
    QCOMPARE(typed("lineEdit_Temp", "9-5"), QStringLiteral("95"));
    QCOMPARE(typed("lineEdit_TempTime", "0601"), QStringLiteral("601"));
}

// Each row expects exactly one warning, nothing stored beyond the built-ins, and no audit entry.
void TestCyclicFile::saveChecks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withSteps");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "" << "Alpha" << true << "编号不能为空！";
    QTest::newRow("no name") << "9" << "" << true << "名称不能为空！";
    QTest::newRow("built-in number") << "1" << "Alpha" << true << "当前编号已存在！";
    QTest::newRow("stored name") << "9" << "均匀度" << true << "当前名称已存在！";
    // Number "2" belongs to the second built-in, but the name matches the first. Programmes are
    // checked one at a time, so the name warning comes first.
    QTest::newRow("first programme's name before second's number") << "2" << "均匀度" << true << "当前名称已存在！";
    // The built-in programmes are stored with the Chinese names; the English ones are theirs too.
    QTest::newRow("built-in name, other language") << "9" << "Uniformity" << true << "当前名称已存在！";
    QTest::newRow("built-in rate name, other language") << "9" << "Heating and cooling rate" << true
                                                        << "当前名称已存在！";
    QTest::newRow("no steps") << "9" << "Alpha" << false << "参数不能为空！";
    // The duplicate checks come before the check for an empty step table.
    QTest::newRow("checks before steps") << "1" << "Alpha" << false << "当前编号已存在！";
}

void TestCyclicFile::saveChecks()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(bool, withSteps);
    QFETCH(QString, message);
    Struct_SystemInfo info = systemInfo();
    QList<Tool::Struct_CyclicFile> list;
    // The list given to SetSystemInfo is what the duplicate checks search, besides the built-in
    // names in either language.
    QVERIFY(Tool::getCyclicFile(list, QString()));
    ModalAnswerer answerer;
    CyclicFileAdd dialog;
    dialog.SetSystemInfo(&info, list);
    if (withSteps) {
        setText(&dialog, "lineEdit_Temp", "95");
        setText(&dialog, "lineEdit_TempTime", "3");
        click(&dialog, "pushButton_Add");
    }
    setText(&dialog, "lineEdit_Number", number);
    setText(&dialog, "lineEdit_Name", name);
    click(&dialog, "pushButton_OK");
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, Warning);
    QCOMPARE(answerer.last().text, message);
    QCOMPARE(stored(QString()).size(), 2);
    QVERIFY(auditRows().isEmpty());
}

void TestCyclicFile::savesTwiceInOneRun()
{
    Struct_SystemInfo info = systemInfo();
    QList<Tool::Struct_CyclicFile> list;
    QVERIFY(Tool::getCyclicFile(list, QString()));
    // "5"/"Alpha" exists only in the dialog's list and is never stored. It lets "alpha" test that
    // letter case makes a name new.
    list << programme("5", QStringLiteral("Alpha"));
    ModalAnswerer answerer;
    CyclicFileAdd dialog;
    dialog.SetSystemInfo(&info, list);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    setText(&dialog, "lineEdit_Temp", "95");
    setText(&dialog, "lineEdit_TempTime", "3");
    click(&dialog, "pushButton_Add");

    // Quotes and "%" are stored as typed; a name differing in case only is new.
    setText(&dialog, "lineEdit_Number", "12");
    setText(&dialog, "lineEdit_Name", QuotedName);
    click(&dialog, "pushButton_OK");
    setText(&dialog, "lineEdit_Number", "13");
    setText(&dialog, "lineEdit_Name", "alpha");
    click(&dialog, "pushButton_OK");
    QCOMPARE(answerer.texts(), QStringList({"添加成功！", "添加成功！"}));
    QCOMPARE(answerer.last().title, Information);
    QCOMPARE(answerer.last().icon, QMessageBox::Information);
    // The dialog stays open after a successful save, so several programmes can be saved in one
    // run.
    QVERIFY(dialog.isVisible());
    QCOMPARE(stored("12").value(0).Name, QuotedName);
    QCOMPARE(stored("13").value(0).Name, QStringLiteral("alpha"));

    // What this run saved counts for the duplicate checks.
    answerer.clear();
    setText(&dialog, "lineEdit_Number", "12");
    setText(&dialog, "lineEdit_Name", "Other");
    click(&dialog, "pushButton_OK");
    setText(&dialog, "lineEdit_Number", "14");
    setText(&dialog, "lineEdit_Name", QuotedName);
    click(&dialog, "pushButton_OK");
    QCOMPARE(answerer.texts(), QStringList({"当前编号已存在！", "当前名称已存在！"}));
    // "12" still has one record and "14" none, so neither refusal stored anything.
    QCOMPARE(stored("12").size(), 1);
    QVERIFY(stored("14").isEmpty());

    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 2);
    QCOMPARE(audit[0].Type, QStringLiteral("循环文件管理-添加"));
    QCOMPARE(audit[0].Operator, QStringLiteral("operator1"));
    QCOMPARE(audit[0].Details, QStringLiteral("添加循环文件：") + QuotedName);
    QCOMPARE(audit[1].Details, QStringLiteral("添加循环文件：alpha"));
}

// Per row: the set point typed in the display unit, the first stored temperature in ℃, and the
// viewer text in the display unit. For example 212 ℉ gives 100.0 ℃, shown again as 212.0.
void TestCyclicFile::unitsRoundTrip_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("shown");
    QTest::newRow("℃") << "℃" << "95" << "95" << "95.0";
    QTest::newRow("℉") << "℉" << "212" << "100.0" << "212.0";
    QTest::newRow("℉ below zero") << "℉" << "-4" << "-20.0" << "-4.0";
}

void TestCyclicFile::unitsRoundTrip()
{
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    Struct_SystemInfo info = systemInfo(unit);
    ModalAnswerer answerer;
    QList<Viewed> viewed;
    // The list's Add opens CyclicFileAdd modally. The handler fills two steps and saves, then
    // records the viewer later; the success box falls to the answerer.
    answerer.setDialogHandler([&](QDialog *dialog) {
        if (dialog->objectName() == QStringLiteral("CyclicFileAdd")) {
            setText(dialog, "lineEdit_Number", "20");
            setText(dialog, "lineEdit_Name", "Rate check");
            setText(dialog, "lineEdit_Temp", typed);
            setText(dialog, "lineEdit_TempTime", "3");
            click(dialog, "pushButton_Add");
            setText(dialog, "lineEdit_Temp", "50");
            setText(dialog, "lineEdit_TempTime", "1");
            click(dialog, "pushButton_Add");
            click(dialog, "pushButton_OK");
            // The add dialog stays open after OK, so the handler closes it to end the modal call.
            dialog->close();
            return true;
        }
        if (dialog->objectName() == QStringLiteral("CyclicFileDisplay")) {
            Viewed seen;
            seen.rows = tableRows(child<QTableWidget>(dialog, "tableWidget_List"));
            viewed << seen;
            dialog->reject();
            return true;
        }
        return false;
    });
    CyclicFile dialog;
    dialog.SetSystemInfo(&info);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The click returns only after the handler has closed the add dialog.
    click(&dialog, "pushButton_Add");
    QCOMPARE(answerer.texts(), QStringList({"添加成功！"}));

    const Tool::Struct_CyclicFile file = stored("20").value(0);
    QCOMPARE(file.Name, QStringLiteral("Rate check"));
    QCOMPARE(file.StepCount, QStringLiteral("2"));
    QCOMPARE(file.StepNumbers, QStringLiteral("1,2"));
    QCOMPARE(file.Temperatures.split(',').value(0), kept);
    QCOMPARE(file.Durations, QStringLiteral("3,1"));
    // The time is the save time, so only its format is checked.
    QVERIFY(QDateTime::fromString(file.Time, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());

    // The list shows it after the add dialog, and the viewer in the unit.
    auto *table = child<QTableWidget>(&dialog, "tableWidget_List");
    // The list reloads after the add dialog closes and now holds "20".
    QCOMPARE(column(table, 0), QStringList({"1", "2", "20"}));
    clickRow(table, 2);
    QCOMPARE(viewed.size(), 1);
    QCOMPARE(viewed[0].rows.value(0), QStringList({"1", shown, "3"}));
    // The second step, 50, was typed in the display unit and is shown as 50.0 in both units: 50 ℉
    // is stored as 10 ℃ and converted back.
    QCOMPARE(viewed[0].rows.value(1), QStringList({"2", "50.0", "1"}));
}

QTEST_MAIN(TestCyclicFile)
#include "tst_cyclicfile.moc"
