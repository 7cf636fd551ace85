// The users page: what each role sees and may press, the search, deletion
// with its audit entry, and the add and edit dialogs opened from the page.
#include "admin/Admin.h"
#include "admin/AdminAdd.h"
#include "admin/AdminEdit.h"

#include "tests/admin/AccountFixtures.h"
#include "tests/support/ModalAnswerer.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace AccountFixtures;

namespace {
// Union and Hostile are account names that carry quotes and SQL words. The tests store them as
// real accounts and search with the same text, so each must come back as a plain row and match
// only as literal text.
const QString Union = QStringLiteral("u' UNION SELECT * FROM UesrManagement --");
const QString Hostile = QStringLiteral("x' OR '1'='1");

// Wraps one Admin page built for a single signed-in user. info is declared before page, so page is
// built after it and destroyed before it, and the pointer handed over in the constructor outlives
// the page.
struct Page
{
    Struct_SystemInfo info;
    Admin page;

    // The tests read rows straight after construction, so by the time this returns the table
    // already holds the accounts that this user may see.
    explicit Page(const Tool::Struct_UesrManagement &user)
    {
        info.CurrentUser = user;
        page.SetSystemInfo(&info);
    }
    // Each call looks the widget up again by its object name. The tests refresh or rebuild the
    // table between calls, so no pointer is kept.
    QTableWidget *table() { return page.findChild<QTableWidget *>(QStringLiteral("tableWidget_List")); }
    QPushButton *button(const char *name) { return page.findChild<QPushButton *>(QLatin1String(name)); }
    // Column 0 holds a cell widget with the check box inside it, not a checkable item, so the box
    // is found as a child of that widget.
    QCheckBox *box(int row) { return table()->cellWidget(row, 0)->findChild<QCheckBox *>(); }

    // Gives the names from column 1, sorted, so comparisons do not depend on the order in which
    // the page lists the rows.
    QStringList rows()
    {
        QStringList list;
        for (int row = 0; row < table()->rowCount(); ++row)
            list << table()->item(row, 1)->text();
        list.sort();
        return list;
    }
    // Returns the first row whose name cell matches, or -1 when no shown row has that name.
    int rowOf(const QString &name)
    {
        for (int row = 0; row < table()->rowCount(); ++row) {
            if (table()->item(row, 1)->text() == name)
                return row;
        }
        return -1;
    }
    // Expects the name to be shown; checking goes through the box widget, just as a user would.
    void check(const QString &name) { box(rowOf(name))->setChecked(true); }
    // Types into the line edit named lineEdit_DeviceName and clicks Search. The click has no
    // effect while the button is disabled.
    void search(const QString &text)
    {
        page.findChild<QLineEdit *>(QStringLiteral("lineEdit_DeviceName"))->setText(text);
        button("pushButton_Search")->click();
    }
};

// Takes its copy by value and sorts it, so an expected list can be compared with rows().
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// These are the accounts that a supervisor sees besides itself in viewAndSearch. Their names hold
// %, _ and a quote, which have special meaning in LIKE patterns and string literals.
const QStringList Operators = {QStringLiteral("op1"), QStringLiteral("o'brien"), QStringLiteral("op%"),
                               QStringLiteral("x_y"), Union};
} // namespace

// Each test first creates a TestWorkDir and checks that it is valid before it stores or reads any
// account.
class TestAdmin : public QObject
{
    Q_OBJECT

private slots:
    void tableShowsTheAccounts();
    void buttonsByRole_data();
    void buttonsByRole();
    void viewAndSearch_data();
    void viewAndSearch();
    void checkBoxesDoNotSurvive();
    void deleteAsksAndAudits();
    void deleteRefusals();
    void editFromTheTable();
    void craftedNameOpensNothing();
    void addReloadsHoweverClosed();
    void englishTranslatesWords();
};

// Stores op1 with a non-default state and checks the headers, the read-only row selection, the
// field and rights cells, and that no cell shows hash text or the stored Problem value.
void TestAdmin::tableShowsTheAccounts()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_UesrManagement op = account(QStringLiteral("op1"), Operator);
    op.State = QStringLiteral("锁定");
    QVERIFY(Tool::addUesrManagement(op));
    Page page(stored("admin"));
    QTableWidget *table = page.table();

    // 32 columns = 1 check box + 6 account fields (name through remarks) + 25 rights flags.
    QCOMPARE(table->columnCount(), 32);
    const QStringList expected = {"选中", "用户名", "用户权限", "用户状态", "注册时间", "失效时间", "备注",
                                  "数据库备份", "公司名称", "系统设置", "PCR设备添加", "PCR设备修改",
                                  "PCR设备删除", "测温仪添加", "测温仪修改", "测温仪删除", "通信设置", "探头添加",
                                  "探头删除", "循环文件添加", "循环文件删除", "布点图添加", "布点图删除",
                                  "开始校准", "数据删除", "校准证书导出", "校准记录导出", "原始记录导出",
                                  "用户添加", "用户删除", "日志导出", "导出格式"};
    for (int column = 0; column < 32; ++column)
        QCOMPARE(table->horizontalHeaderItem(column)->text(), expected.at(column));
    QVERIFY(!table->verticalHeader()->isVisible());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);

    // admin is never added in this test, so the work directory already holds that account.
    QCOMPARE(page.rows(), (QStringList{"admin", "op1"}));
    const int row = page.rowOf("op1");
    QVERIFY(!page.box(row)->isChecked());
    // Columns 1 to 6 map to texts index 0 to 5, so column 3 is compared with the state set above.
    const QStringList texts = {"op1", Operator, "锁定", op.CreatedTime, op.ExpirationDate, op.Remarks};
    for (int column = 1; column <= 6; ++column)
        QCOMPARE(table->item(row, column)->text(), texts.at(column - 1));
    // Rights read as words, not as stored flags.
    for (int flag = 0; flag < 25; ++flag)
        QCOMPARE(table->item(row, 7 + flag)->text(),
                 everyRoleFlags().contains(flag) ? QStringLiteral("是") : QStringLiteral("否"));

    // At this point the local being declared already owns the name stored, so the leading :: is
    // needed to reach the fixture function.
    const Tool::Struct_UesrManagement stored = ::stored("op1");
    // Every row and every column except the check box is scanned, so a hash or Problem value that
    // leaks into any column fails the test.
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int column = 1; column < 32; ++column) {
            const QString text = table->item(r, column)->text();
            QVERIFY(!text.contains(QStringLiteral("pbkdf2")));
            QVERIFY(text != stored.Problem);
        }
    }
}

// A supervisor may add and search but not delete; an operator may do none of the three.
void TestAdmin::buttonsByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("search");
    QTest::newRow("administrator") << Administrator << true << true << true;
    QTest::newRow("supervisor") << Supervisor << true << false << true;
    QTest::newRow("operator") << Operator << false << false << false;
}

// The page is built from the record read back from storage, so the buttons follow the role that
// was stored, not only the one passed in.
void TestAdmin::buttonsByRole()
{
    QFETCH(QString, role);
    QFETCH(bool, add);
    QFETCH(bool, remove);
    QFETCH(bool, search);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(AccountFixtures::add(QStringLiteral("someone"), role));
    Page page(stored("someone"));
    QCOMPARE(page.button("pushButton_Add")->isEnabled(), add);
    QCOMPARE(page.button("pushButton_Delete")->isEnabled(), remove);
    QCOMPARE(page.button("pushButton_Search")->isEnabled(), search);
}

// view lists the rows before the search and found the rows after it. An empty message means no
// dialog may appear.
void TestAdmin::viewAndSearch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role"); // in place of the stored role when not empty
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("view");
    QTest::addColumn<QStringList>("found"); // the rows after the search
    QTest::addColumn<QString>("message");
    // An administrator sees every stored account: 5 named here plus the 5 in Operators, 10 in all.
    const QStringList all = QStringList{"admin", "boss", "sup", "sup2", Hostile} + Operators;
    // A supervisor sees the operators and itself, not admin, boss, sup2 or the supervisor with the
    // quoted name.
    const QStringList supView = Operators + QStringList{"sup"};
    // Only op% contains a percent sign, so a single row shows that % is matched as text and not as
    // a wildcard.
    QTest::newRow("administrator, percent") << "admin" << "" << "%" << all << QStringList{"op%"} << QString();
    // Exactly three names contain a quote: o'brien, Hostile and Union.
    QTest::newRow("administrator, quote") << "admin" << "" << "'" << all << QStringList{"o'brien", Hostile, Union}
                                          << QString();
    QTest::newRow("administrator, empty") << "admin" << "" << "" << all << all << QString();
    QTest::newRow("supervisor, underscore") << "sup" << "" << "_" << supView << QStringList{"x_y"} << QString();
    // The pasted text appears in no name, so an empty result shows that it was never read as part
    // of a condition.
    QTest::newRow("supervisor, pasted OR") << "sup" << "" << "' OR '1'='1" << supView << QStringList() << QString();
    QTest::newRow("supervisor, empty") << "sup" << "" << "" << supView << supView << QString();
    QTest::newRow("quoting supervisor") << Hostile << "" << "" << Operators + QStringList{Hostile}
                                        << Operators + QStringList{Hostile} << QString();
    // An operator sees only itself; its Search button is disabled, and the direct slot call still
    // leaves that one row.
    QTest::newRow("operator with a UNION name") << Union << "" << "" << QStringList{Union} << QStringList{Union}
                                                << QString();
    // "root" replaces the stored rights. No rows are shown, and the search does not widen that.
    QTest::newRow("unknown role: nothing, search keeps it") << "admin" << "root" << "" << QStringList()
                                                            << QStringList() << QString();
    // SQLite ends a LIKE pattern at a NUL: left in, it would match every account.
    QTest::newRow("administrator, NUL") << "admin" << "" << QString(QChar(0)) + "op1" << all << QStringList{"op1"}
                                        << QString();
    // 1,000 characters is still allowed: the query runs and matches nothing. One more character is
    // refused before any query, so the rows stay.
    QTest::newRow("administrator, 1,000 characters") << "admin" << "" << QString(1000, 'o') << all << QStringList()
                                                     << QString();
    QTest::newRow("administrator, 1,001 characters: refused, rows kept")
        << "admin" << "" << QString(1001, 'o') << all << all << "查询内容不能超过1000个字符！";
}

// A non-empty role is written back before the page is built, so the stored record and the
// signed-in record agree.
void TestAdmin::viewAndSearch()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(QString, text);
    QFETCH(QStringList, view);
    QFETCH(QStringList, found);
    QFETCH(QString, message);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    Tool::Struct_UesrManagement user = stored(name);
    if (!role.isEmpty())
        user.Rights = role;
    QVERIFY(Tool::modifyUesrManagement(user));
    Page page(user);
    QCOMPARE(page.rows(), sorted(view));
    // A click on a disabled button does nothing; call the slot as well.
    ModalAnswerer answerer;
    // When the button is enabled, clicking and then calling the slot runs the search twice. That
    // is why repeated messages are removed further down.
    page.search(text);
    page.page.Search_clicked();
    QCOMPARE(page.rows(), sorted(found));
    QStringList messages = answerer.texts();
    messages.removeDuplicates();
    // At most one distinct message is allowed, and only the one the row names.
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
}

// Checks that a search and a refresh both rebuild the rows, so no check box stays set.
void TestAdmin::checkBoxesDoNotSurvive()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    Page page(stored("admin"));
    page.check("op1");
    page.search("op");
    QVERIFY(!page.box(page.rowOf("op1"))->isChecked());
    page.check("op1");
    page.page.RefreshTable();
    // The full population is 10 rows: admin, boss, sup, sup2, Hostile and the 5 operators.
    QCOMPARE(page.rows().size(), 10);
    QVERIFY(!page.box(page.rowOf("op1"))->isChecked());
}

// Covers three stages: delete with nothing chosen only warns; confirming with No changes nothing;
// confirming with Yes deletes a and b but refuses the last administrator.
void TestAdmin::deleteAsksAndAudits()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(add(QStringLiteral("a"), Operator));
    QVERIFY(add(QStringLiteral("b"), Supervisor));
    ModalAnswerer answerer;
    Page page(stored("admin"));
    QPushButton *remove = page.button("pushButton_Delete");

    remove->click();
    QCOMPARE(answerer.texts(), QStringList{"请选中用户!"});
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));

    answerer.clear();
    // No is queued for the confirmation question, so the selected account must remain.
    answerer.queueAnswer(QMessageBox::No);
    page.check("a");
    remove->click();
    QCOMPARE(answerer.texts(), QStringList{"是否删除选中的用户?"});
    QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    QCOMPARE(page.rows(), (QStringList{"a", "admin", "b"}));
    // A cancelled deletion writes no audit entry.
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);

    // The last administrator stays; the entry names only what went.
    answerer.clear();
    // The boxes are set again here because the earlier stage may have rebuilt the table.
    answerer.queueAnswer(QMessageBox::Yes);
    page.check("a");
    page.check("b");
    page.check("admin");
    remove->click();
    // The refusal comes only after the confirmation, and it names the one account that was kept.
    QCOMPARE(answerer.texts(), (QStringList{"是否删除选中的用户?", "不能删除admin：至少须留一个状态正常、有效期还有1天以上的管理员!"}));
    QCOMPARE(page.rows(), QStringList{"admin"});
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit.last().Type, QStringLiteral("用户管理-删除"));
    QCOMPARE(audit.last().Operator, QStringLiteral("admin"));
    QVERIFY(audit.last().Details.startsWith(QStringLiteral("删除用户：")));
    // The prefix is 5 characters long (删除用户：), so mid(5) leaves the comma-separated names. They
    // are sorted because the test does not fix their order.
    const QStringList deleted = audit.last().Details.mid(5).split(QLatin1Char(','));
    QCOMPARE(sorted(deleted), (QStringList{"a", "b"}));
}

// sup is given the delete right. One name cell is rewritten to boss, an account sup cannot see,
// and one to ghost, a name with no account. Only o'brien may be deleted.
void TestAdmin::deleteRefusals()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    // Every confirmation in this test is answered with Yes.
    ModalAnswerer answerer(QMessageBox::Yes);
    Tool::Struct_UesrManagement sup = stored("sup");
    sup.AdminDelete = true;
    QVERIFY(Tool::modifyUesrManagement(sup));
    Page page(sup);

    // A name cell that no longer names a visible account, and one gone already.
    page.table()->item(page.rowOf("op1"), 1)->setText(QStringLiteral("boss"));
    page.table()->item(page.rowOf("x_y"), 1)->setText(QStringLiteral("ghost"));
    page.check("boss");
    page.check("ghost");
    page.check("o'brien");
    page.button("pushButton_Delete")->click();

    // boss is refused with a message; ghost produces no message at all.
    QCOMPARE(answerer.texts(), (QStringList{"是否删除选中的用户?", "没有权限删除用户：boss"}));
    QVERIFY(exists(QStringLiteral("boss")));
    QVERIFY(!exists(QStringLiteral("o'brien")));
    // x_y stays even though its row was checked, because the deletion goes by the name in the
    // cell.
    QVERIFY(exists(QStringLiteral("x_y")));
    const QList<Tool::Struct_AuditLog> audit = auditRows();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit.last().Details, QStringLiteral("删除用户：o'brien"));
}

// A double-click opens AdminEdit for the name in that row. While the dialog is open, another
// account is added; after it is cancelled, the page must list that account.
void TestAdmin::editFromTheTable()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    ModalAnswerer answerer;
    QString opened;
    // Returns false for any dialog that is not AdminEdit and leaves it unclaimed. For the edit
    // dialog it records the name field, adds an account and cancels.
    answerer.setDialogHandler([&opened](QDialog *dialog) {
        if (!qobject_cast<AdminEdit *>(dialog))
            return false;
        opened = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_Name"))->text();
        add(QStringLiteral("meanwhile"), Operator);
        dialog->reject();
        return true;
    });
    Page page(stored("sup"));
    const int row = page.rowOf("o'brien");
    page.table()->selectRow(row);
    // The signal is emitted directly, so the slot runs without mouse events on a widget that is
    // not shown.
    emit page.table()->cellDoubleClicked(row, 3);
    QCOMPARE(opened, QStringLiteral("o'brien"));
    // Reloaded although the dialog was closed without OK.
    QVERIFY(page.rows().contains(QStringLiteral("meanwhile")));
}

// As sup, the op1 name cell is rewritten to admin and sup2 (accounts sup cannot see) and to an
// empty name. A click on that row must open no dialog.
void TestAdmin::craftedNameOpensNothing()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    ModalAnswerer answerer;
    int dialogs = 0;
    answerer.setDialogHandler([&dialogs](QDialog *dialog) {
        ++dialogs;
        dialog->reject();
        return true;
    });
    Page page(stored("sup"));
    for (const QString &crafted : {QStringLiteral("admin"), QStringLiteral("sup2"), QString()}) {
        // The refresh at the end of each round brings op1 back. Row 0 is used only if op1 is not
        // found.
        const int row = page.rowOf("op1") >= 0 ? page.rowOf("op1") : 0;
        page.table()->item(row, 1)->setText(crafted);
        page.table()->selectRow(row);
        page.page.TableWidget_clicked(row, 1);
        page.page.RefreshTable();
    }
    QCOMPARE(dialogs, 0);
}

// AddAdmin is cancelled after another account is stored meanwhile. The page must still reload, and
// no audit entry may be written, since nothing was added through the dialog.
void TestAdmin::addReloadsHoweverClosed()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The hash iteration count is set to the work directory's value before any account is written
    // in this test.
    AccountRules::HashIterations = TestWorkDir::HashIterations;
    ModalAnswerer answerer;
    bool sawAdd = false;
    answerer.setDialogHandler([&sawAdd](QDialog *dialog) {
        if (!qobject_cast<AdminAdd *>(dialog))
            return false;
        sawAdd = true;
        add(QStringLiteral("meanwhile"), Operator);
        dialog->reject();
        return true;
    });
    Page page(stored("admin"));
    page.button("pushButton_Add")->click();
    QVERIFY(sawAdd);
    QCOMPARE(page.rows(), (QStringList{"admin", "meanwhile"}));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), 0);
}

// With the English translation installed, the header, role, state and yes/no cells show English
// words. Column 7 is flag 0 and column 16 is flag 9, following column = 7 + flag.
void TestAdmin::englishTranslatesWords()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    English english(dir);
    QVERIFY(english.installed);
    QVERIFY(add(QStringLiteral("op1"), Operator));
    Page page(stored("admin"));
    const int row = page.rowOf("op1");
    QCOMPARE(page.table()->horizontalHeaderItem(1)->text(), QStringLiteral("User name"));
    QCOMPARE(page.table()->item(row, 2)->text(), QStringLiteral("Operator"));
    QCOMPARE(page.table()->item(row, 3)->text(), QStringLiteral("Normal"));
    QCOMPARE(page.table()->item(row, 7)->text(), QStringLiteral("No"));
    QCOMPARE(page.table()->item(row, 16)->text(), QStringLiteral("Yes"));
}

// QTEST_MAIN builds the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAdmin)
#include "tst_admin.moc"
