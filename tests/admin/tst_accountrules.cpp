// The account rules without any window: the role map, who sees which account,
// and what each role may add, change and delete, driven with hostile names.
#include "admin/AccountRules.h"

#include "data/LoginCheck.h"
#include "tests/admin/AccountFixtures.h"
#include "tests/support/LogCapture.h"

#include <QtTest>

using namespace AccountFixtures;
using Result = AccountRules::Result;

namespace {
// A name that carries a quoted OR clause. In the fixture population it is the name of a
// supervisor, so it appears both as an acting user and as an account others look at.
const QString Hostile = QStringLiteral("x' OR '1'='1");
const QString Union = QStringLiteral("u' UNION SELECT * FROM UesrManagement --");
// The operator names in the fixture population. Each one except op1 holds a character that means
// something in SQL text or in a LIKE pattern. The expected lists for supervisors are built from
// this list.
const QStringList Operators = {QStringLiteral("op1"), QStringLiteral("o'brien"), QStringLiteral("op%"),
                               QStringLiteral("x_y"), Union};

// Takes the list by value and sorts the copy. Expected lists can then be written in any order in
// the data rows and still compare equal.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The current user as the login would hand him over: his stored row, or a
// made-up one for names and roles that the database does not hold.
Tool::Struct_UesrManagement current(const QString &name, const QString &role = QString())
{
    // A name with no stored row yields an empty Name. Such a user is made up from the given role,
    // and nothing is written to the database.
    Tool::Struct_UesrManagement user = stored(name);
    if (user.Name.isEmpty())
        user = account(name, role);
    // A role given here replaces the stored role only in the returned copy. For example, "admin"
    // with "root" keeps admin's stored row but acts as an unknown role.
    if (!role.isEmpty())
        user.Rights = role;
    return user;
}

// The acting user for the actions, which read his stored account: changed in
// the database, as an administrator would have changed it since his login.
QString acting(const QString &name, const QString &role = QString(),
               const std::function<void(Tool::Struct_UesrManagement &)> &change = {})
{
    // Unlike current, this writes the changed row back, because the actions take only a name and
    // read the account themselves. Only the name is returned.
    Tool::Struct_UesrManagement user = stored(name);
    if (!role.isEmpty())
        user.Rights = role;
    if (change)
        change(user);
    // QVERIFY returns from the function it is in, so it cannot be used in a helper that returns a
    // QString. A failed store therefore shows only as this warning and in the comparisons that
    // follow.
    if (!Tool::modifyUesrManagement(user))
        qWarning("the acting user was not stored");
    return name;
}
} // namespace

// Each slot with a _data twin runs once per row that the twin adds. Each database test builds a
// fresh TestWorkDir, so rows never see each other's changes.
class TestAccountRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roleMap_data();
    void roleMap();
    void assignableRoles_data();
    void assignableRoles();
    void expiration_data();
    void expiration();
    void visibility_data();
    void visibility();
    void search_data();
    void search();
    void findVisible();
    void deletion_data();
    void deletion();
    void lastAdministrator_data();
    void lastAdministrator();
    void modification_data();
    void modification();
    void operatorKeepsRoleRightsAndExpiration();
    void supervisorGrantsOnlyWhatHeHolds_data();
    void supervisorGrantsOnlyWhatHeHolds();
    void secretsOnModify();
    void addition_data();
    void addition();
    void newAccountCanLogIn();
};

void TestAccountRules::initTestCase()
{
    // Sets the hash iteration count before any test stores a password. It is assigned to a static
    // member of AccountRules, so it holds for every test function that follows.
    AccountRules::HashIterations = TestWorkDir::HashIterations;
}

void TestAccountRules::roleMap_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QSet<int>>("expected");
    // Only the exact Administrator value gets the administrator-only flags. An empty role and
    // differently written text both fall back to the supervisor's set, while Operator gets the
    // common role flags.
    QTest::newRow("administrator") << Administrator << allFlags();
    QTest::newRow("supervisor") << Supervisor << allFlags().subtract(administratorOnlyFlags());
    QTest::newRow("operator") << Operator << everyRoleFlags();
    QTest::newRow("empty role") << QString() << allFlags().subtract(administratorOnlyFlags());
    QTest::newRow("other text") << QStringLiteral("Administrator") << allFlags().subtract(administratorOnlyFlags());
}

void TestAccountRules::roleMap()
{
    QFETCH(QString, role);
    QFETCH(QSet<int>, expected);
    Tool::Struct_UesrManagement user;
    user.SQLBackups = true; // the defaults replace every flag
    AccountRules::applyDefaultRights(user, role);
    QCOMPARE(user.Rights, role);
    QCOMPARE(setFlags(user), expected);
    // roleMayHold must agree with the flags that applyDefaultRights set, index by index, over all
    // RightCount flags.
    for (int i = 0; i < AccountRules::RightCount; ++i)
        QCOMPARE(AccountRules::roleMayHold(role, i), expected.contains(i));
}

void TestAccountRules::assignableRoles_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("expected");
    // The order of the list is part of the expectation. Operators and unknown or empty roles may
    // assign no role at all.
    QTest::newRow("administrator") << Administrator << QStringList{Administrator, Supervisor, Operator};
    QTest::newRow("supervisor") << Supervisor << QStringList{Supervisor, Operator};
    QTest::newRow("operator") << Operator << QStringList();
    QTest::newRow("unknown") << QStringLiteral("root") << QStringList();
    QTest::newRow("empty") << QString() << QStringList();
}

void TestAccountRules::assignableRoles()
{
    QFETCH(QString, role);
    QFETCH(QStringList, expected);
    QCOMPARE(AccountRules::assignableRoles(role), expected);
}

void TestAccountRules::expiration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("complete") << "2031-06-30 23:59:59" << true;
    // Each row is refused for a different reason: a month out of range, a day the month lacks, a
    // missing field, separators with no digits, and no text at all.
    QTest::newRow("month 13") << "2031-13-01 00:00:00" << false;
    QTest::newRow("30 February") << "2031-02-30 00:00:00" << false;
    QTest::newRow("seconds missing") << "2031-06-30 23:59:" << false;
    QTest::newRow("empty mask") << "-- ::" << false;
    QTest::newRow("empty") << "" << false;
}

void TestAccountRules::expiration()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(AccountRules::isValidExpiration(text), valid);

    // This check runs in every row, whatever the row's text. The bounds bracket one year ahead,
    // leap years included, with room for the moments between the two clock readings.
    const QDateTime next = QDateTime::fromString(AccountRules::defaultExpiration(), TimeFormat);
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(next > now.addDays(364));
    QVERIFY(next <= now.addDays(367));
}

void TestAccountRules::visibility_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("expected");
    // Every account the population holds. Only the administrator's row expects to see all of them.
    const QStringList everyone = QStringList{QStringLiteral("admin"), QStringLiteral("boss"), QStringLiteral("sup"),
                                             QStringLiteral("sup2"), Hostile}
                                 + Operators;
    QTest::newRow("administrator sees all") << "admin" << "" << everyone;
    QTest::newRow("supervisor: operators and himself") << "sup" << "" << Operators + QStringList{"sup"};
    QTest::newRow("supervisor with a quoting name") << Hostile << "" << Operators + QStringList{Hostile};
    QTest::newRow("operator: himself") << "op1" << "" << QStringList{"op1"};
    QTest::newRow("operator with a UNION name") << Union << "" << QStringList{Union};
    // The made-up operator sees nobody, not even himself. The list comes from stored rows, and he
    // has none.
    QTest::newRow("operator not in the database") << "nobody" << Operator << QStringList();
    // The unknown role sees nothing here, although applyDefaultRights hands unknown roles the
    // supervisor's flags.
    QTest::newRow("unknown role sees nobody") << "admin" << "root" << QStringList();
}

void TestAccountRules::visibility()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(QStringList, expected);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());

    // The acting user is not written back. Visibility is judged from the row handed in, not from
    // what the database holds for him.
    const Tool::Struct_UesrManagement user = current(name, role);
    QList<Tool::Struct_UesrManagement> visible;
    QVERIFY(AccountRules::visibleAccounts(user, visible));
    QCOMPARE(names(visible), sorted(expected));

    // The rule of the single-account actions agrees with the list.
    QList<Tool::Struct_UesrManagement> all;
    // An empty filter reads every stored account. The test relies on this to ask canSee about each
    // one.
    QVERIFY(Tool::getUesrManagement(all, QString()));
    QStringList seen;
    // canSee must give the same answer for each account as the list does. Otherwise a
    // single-account action could reach an account the list hides.
    for (const Tool::Struct_UesrManagement &account : all) {
        if (AccountRules::canSee(user, account))
            seen << account.Name;
    }
    QCOMPARE(sorted(seen), sorted(expected));
}

void TestAccountRules::search_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("admin, empty text: all") << "admin" << "" << true
                                             << QStringList{"admin", "boss", "sup", "sup2", Hostile} + Operators;
    // The percent sign and the underscore find only the names that contain them. They do not act
    // as wildcards.
    QTest::newRow("admin, percent is literal") << "admin" << "%" << true << QStringList{"op%"};
    QTest::newRow("admin, underscore is literal") << "admin" << "_" << true << QStringList{"x_y"};
    QTest::newRow("admin, quote") << "admin" << "'" << true << QStringList{"o'brien", Hostile, Union};
    QTest::newRow("admin, pasted OR") << "admin" << "' OR '1'='1" << true << QStringList{Hostile};
    QTest::newRow("admin, UNION") << "admin" << "' UNION SELECT * FROM UesrManagement --" << true
                                  << QStringList{Union};
    // No name in the population holds a backslash, so the search runs and finds nothing.
    QTest::newRow("admin, backslash") << "admin" << "\\" << true << QStringList();
    QTest::newRow("supervisor, empty text: his view") << "sup" << "" << true << Operators + QStringList{"sup"};
    // sup2 also contains "sup", but it is outside this supervisor's view and so is not found.
    QTest::newRow("supervisor, name narrows") << "sup" << "sup" << true << QStringList{"sup"};
    // Hostile holds a quote too, but as a supervisor it stays outside another supervisor's view.
    QTest::newRow("supervisor, quote stays inside his view") << "sup" << "'" << true
                                                             << QStringList{"o'brien", Union};
    QTest::newRow("supervisor, percent") << "sup" << "%" << true << QStringList{"op%"};
    // Hostile contains an x and sees himself, and x_y is an operator in his view.
    QTest::newRow("quoting supervisor") << Hostile << "x" << true << QStringList{Hostile, "x_y"};
    QTest::newRow("operator may not search") << "op1" << "" << false << QStringList();
}

void TestAccountRules::search()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, runs);
    QFETCH(QStringList, expected);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());

    // The list starts with one entry. This shows that a refused search leaves the list as it was,
    // while a search that runs replaces its contents.
    QList<Tool::Struct_UesrManagement> found = {account(QStringLiteral("untouched"), Operator)};
    QCOMPARE(AccountRules::searchAccounts(current(name), text, found), runs);
    if (runs)
        QCOMPARE(names(found), sorted(expected));
    else
        QCOMPARE(names(found), QStringList{"untouched"});
}

void TestAccountRules::findVisible()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    Tool::Struct_UesrManagement found;
    QVERIFY(AccountRules::findVisible(current("sup"), QStringLiteral("o'brien"), &found));
    QCOMPARE(found.Name, QStringLiteral("o'brien"));
    // A supervisor cannot open administrators or other supervisors, even by their exact names.
    QVERIFY(!AccountRules::findVisible(current("sup"), QStringLiteral("boss"), &found));
    QVERIFY(!AccountRules::findVisible(current("sup"), QStringLiteral("sup2"), &found));
    QVERIFY(!AccountRules::findVisible(current("sup"), Hostile, &found));
    // An empty name would otherwise read every account and open the first.
    QVERIFY(!AccountRules::findVisible(current("sup"), QString(), &found));
    // An operator cannot open any other account, and an unknown role cannot open any account.
    QVERIFY(!AccountRules::findVisible(current("op1"), QStringLiteral("o'brien"), &found));
    QVERIFY(!AccountRules::findVisible(current("admin", QStringLiteral("root")), QStringLiteral("op1"), &found));
    // None of the failed lookups touched the output, so it still holds the one account that was
    // found.
    QCOMPARE(found.Name, QStringLiteral("o'brien"));
}

void TestAccountRules::deletion_data()
{
    QTest::addColumn<QString>("name");
    // The lambda below stores the deleteRight flag on the acting account. That column, not the
    // role's defaults, decides the flag for each row.
    QTest::addColumn<QString>("role"); // in place of the stored role when not empty
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::newRow("admin deletes a supervisor") << "admin" << "" << true << "sup" << int(Result::Done);
    QTest::newRow("admin deletes another admin") << "admin" << "" << true << "boss" << int(Result::Done);
    QTest::newRow("admin deletes a quoting name") << "admin" << "" << true << Hostile << int(Result::Done);
    // Even an administrator needs the delete flag on his own account.
    QTest::newRow("admin without the right") << "admin" << "" << false << "op1" << int(Result::NotAllowed);
    QTest::newRow("supervisor by default lacks the right") << "sup" << "" << false << "op1" << int(Result::NotAllowed);
    QTest::newRow("supervisor with the right, an operator") << "sup" << "" << true << "o'brien" << int(Result::Done);
    // With the flag, a supervisor may delete operators only.
    QTest::newRow("supervisor with the right, a supervisor") << "sup" << "" << true << "sup2" << int(Result::NotAllowed);
    QTest::newRow("supervisor with the right, an admin") << "sup" << "" << true << "boss" << int(Result::NotAllowed);
    QTest::newRow("quoting supervisor, an admin") << Hostile << "" << true << "admin" << int(Result::NotAllowed);
    QTest::newRow("operator with the right, another") << "op1" << "" << true << "op%" << int(Result::NotAllowed);
    // An empty name or a percent sign matches no account, and nothing is deleted.
    QTest::newRow("empty name deletes nothing") << "admin" << "" << true << "" << int(Result::NotFound);
    QTest::newRow("percent is no pattern") << "admin" << "" << true << "%" << int(Result::NotFound);
    // An unknown role is refused even with the flag set.
    QTest::newRow("unknown role") << "admin" << "root" << true << "op1" << int(Result::NotAllowed);
}

void TestAccountRules::deletion()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(bool, deleteRight);
    QFETCH(QString, target);
    QFETCH(int, result);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    const int before = RecordFixtures::rowCount(QStringLiteral("UesrManagement"));

    const QString user =
        acting(name, role, [deleteRight](Tool::Struct_UesrManagement &u) { u.AdminDelete = deleteRight; });
    QCOMPARE(int(AccountRules::deleteAccount(user, target)), result);
    const bool gone = result == int(Result::Done);
    // On success exactly one row is gone; on any refusal the count is unchanged.
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("UesrManagement")), before - (gone ? 1 : 0));
    // The target stays unless it was deleted. NotFound targets such as "%" never existed in the
    // first place.
    if (!target.isEmpty())
        QCOMPARE(exists(target), !gone && result != int(Result::NotFound));
}

void TestAccountRules::lastAdministrator_data()
{
    QTest::addColumn<QString>("second");  // the other administrator: "", "usable", "expired", "locked"
    QTest::addColumn<QString>("change");  // done by "admin" to his own account
    QTest::addColumn<int>("result");
    // Four kinds of second administrator times six changes give 24 rows. For example, "locked,
    // demote" expects LastAdministrator, while "usable, delete" and "alone, keep" both expect
    // Done.
    const QStringList changes = {"delete", "demote", "lock", "expire", "expire now", "keep"};
    for (const QString &second : {QString(), QStringLiteral("expired"), QStringLiteral("locked"),
                                  QStringLiteral("usable")}) {
        for (const QString &change : changes) {
            // Only a second administrator who can log in lets the first go.
            const bool refused = second != QLatin1String("usable") && change != QLatin1String("keep");
            QTest::newRow(qPrintable((second.isEmpty() ? QStringLiteral("alone") : second) + ", " + change))
                << second << change << int(refused ? Result::LastAdministrator : Result::Done);
        }
    }
}

void TestAccountRules::lastAdministrator()
{
    QFETCH(QString, second);
    QFETCH(QString, change);
    QFETCH(int, result);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // Only "admin" exists here, since the population is not added. The count of one below relies
    // on this.
    if (!second.isEmpty()) {
        Tool::Struct_UesrManagement boss = account(QStringLiteral("boss"), Administrator);
        if (second == QLatin1String("expired"))
            boss.ExpirationDate = QDateTime::currentDateTime().addSecs(-60).toString(TimeFormat);
        if (second == QLatin1String("locked"))
            boss.State = QStringLiteral("锁定");
        QVERIFY(Tool::addUesrManagement(boss));
    }
    const QString admin = QStringLiteral("admin");
    const Tool::Struct_UesrManagement before = stored("admin");
    // Expired and locked administrators are left out of the count, so it reaches 2 only for the
    // usable one.
    QCOMPARE(AccountRules::usableAdministratorCount(QDateTime::currentDateTime()),
             second == QLatin1String("usable") ? 2 : 1);

    if (change == QLatin1String("delete")) {
        // The administrator deletes his own account.
        QCOMPARE(int(AccountRules::deleteAccount(admin, QStringLiteral("admin"))), result);
        QCOMPARE(exists(QStringLiteral("admin")), result != int(Result::Done));
        return;
    }
    Tool::Struct_UesrManagement changed = before;
    // Each change except keep makes admin stop counting as usable. "expire now" sets the current
    // time, which already counts as expired.
    if (change == QLatin1String("demote"))
        AccountRules::applyDefaultRights(changed, Supervisor);
    else if (change == QLatin1String("lock"))
        changed.State = QStringLiteral("锁定");
    else if (change == QLatin1String("expire"))
        changed.ExpirationDate = QStringLiteral("2020-01-01 00:00:00");
    else if (change == QLatin1String("expire now"))
        changed.ExpirationDate = QDateTime::currentDateTime().toString(TimeFormat);
    else
        changed.ExpirationDate = QStringLiteral("2031-01-01 00:00:00");
    // The remark makes a successful change visible in every stored field.
    changed.Remarks = QStringLiteral("changed");
    QCOMPARE(int(AccountRules::modifyAccount(admin, changed, QString(), QString())), result);
    const Tool::Struct_UesrManagement after = stored("admin");
    if (result == int(Result::Done)) {
        // On success every field matches the change. On refusal nothing is written, and admin
        // still holds the full set of flags.
        QCOMPARE(RecordFixtures::fields(after), RecordFixtures::fields(changed));
    } else {
        QCOMPARE(RecordFixtures::fields(after), RecordFixtures::fields(before));
        QCOMPARE(setFlags(after), allFlags());
    }
}

void TestAccountRules::modification_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("currentRole"); // in place of the stored role when not empty
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("result");
    // The rows vary who acts, on whom, and which role the change carries. The test then checks
    // what was stored.
    QTest::newRow("admin demotes an admin") << "admin" << "" << "boss" << Operator << int(Result::Done);
    QTest::newRow("admin raises an operator") << "admin" << "" << "o'brien" << Administrator << int(Result::Done);
    QTest::newRow("supervisor raises to supervisor") << "sup" << "" << "op%" << Supervisor << int(Result::Done);
    // A supervisor may raise an operator only to roles he could assign himself.
    QTest::newRow("supervisor may not raise to admin") << "sup" << "" << "op1" << Administrator << int(Result::NotAllowed);
    // His own role stays as stored: only an administrator changes his own.
    QTest::newRow("supervisor may not lower himself") << "sup" << "" << "sup" << Operator << int(Result::Done);
    QTest::newRow("supervisor may not raise himself") << "sup" << "" << "sup" << Administrator << int(Result::Done);
    QTest::newRow("supervisor may not touch an admin") << "sup" << "" << "boss" << Operator << int(Result::NotAllowed);
    QTest::newRow("supervisor may not touch a supervisor") << "sup" << "" << Hostile << Operator
                                                           << int(Result::NotAllowed);
    QTest::newRow("quoting supervisor, admin by name") << Hostile << "" << "admin" << Administrator << int(Result::NotAllowed);
    QTest::newRow("operator may not touch another") << "op1" << "" << "x_y" << Operator << int(Result::NotAllowed);
    // An unknown role is refused, and a name with no account gives NotFound.
    QTest::newRow("unknown role") << "admin" << "root" << "op1" << Operator << int(Result::NotAllowed);
    QTest::newRow("no such account") << "admin" << "" << "ghost" << Operator << int(Result::NotFound);
}

void TestAccountRules::modification()
{
    QFETCH(QString, name);
    QFETCH(QString, currentRole);
    QFETCH(QString, target);
    QFETCH(QString, role);
    QFETCH(int, result);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    // acting stores the role override, and reading the row back gives the account that
    // modifyAccount will see.
    const Tool::Struct_UesrManagement user = stored(acting(name, currentRole));
    // "ghost" has no row, so a made-up operator supplies the fields to change.
    const Tool::Struct_UesrManagement before = exists(target) ? stored(target) : account(target, Operator);

    Tool::Struct_UesrManagement changed = before;
    // Replaces both the role and every flag with the new role's defaults.
    AccountRules::applyDefaultRights(changed, role);
    changed.Remarks = QStringLiteral("changed");
    QCOMPARE(int(AccountRules::modifyAccount(name, changed, QString(), QString())), result);

    // A failed change creates no account.
    if (result == int(Result::NotFound)) {
        QVERIFY(!exists(target));
        return;
    }
    const Tool::Struct_UesrManagement after = stored(target);
    const bool done = result == int(Result::Done);
    // A change to one's own account by a non-administrator returns Done but keeps the stored role
    // and flags. For example, in "supervisor may not raise himself", done is true and target
    // equals user.Name, so applied is false. The role stays Supervisor while the remark is still
    // written.
    const bool applied = done && (user.Rights == Administrator || target != user.Name);
    QCOMPARE(after.Rights, applied ? role : before.Rights);
    QCOMPARE(setFlags(after), setFlags(applied ? changed : before));
    QCOMPARE(after.Remarks, done ? QStringLiteral("changed") : before.Remarks);
    // The creation time never changes, whatever the result.
    QCOMPARE(after.CreatedTime, before.CreatedTime);
}

void TestAccountRules::operatorKeepsRoleRightsAndExpiration()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // One flag is cleared and an error count is set, so the test can show which stored values
    // survive the operator's own change.
    Tool::Struct_UesrManagement op = account(QStringLiteral("op1"), Operator);
    op.ElectrometerScan = false; // restricted by an administrator
    op.ErrorsNumber = QStringLiteral("2");
    QVERIFY(Tool::addUesrManagement(op));
    const Tool::Struct_UesrManagement before = stored("op1");

    Tool::Struct_UesrManagement changed = before;
    AccountRules::applyDefaultRights(changed, Administrator);
    changed.ExpirationDate = QStringLiteral("2099-12-31 23:59:59");
    changed.State = QStringLiteral("锁定");
    changed.Remarks = QStringLiteral("mine");
    // The operator edits his own account, asking for the administrator's role, a late expiration,
    // another state and a remark.
    QCOMPARE(AccountRules::modifyAccount(QStringLiteral("op1"), changed, QString(), QString()), Result::Done);

    const Tool::Struct_UesrManagement after = stored("op1");
    // The role, the flags and the expiration keep their stored values. Flag 9 stays off rather
    // than being reset to the operator defaults.
    QCOMPARE(after.Rights, Operator);
    QCOMPARE(setFlags(after), everyRoleFlags() - QSet<int>{9});
    QCOMPARE(after.ExpirationDate, before.ExpirationDate);
    // State, error count and remark are taken as they come: the state and remark as changed, the
    // count as stored.
    QCOMPARE(after.State, QStringLiteral("锁定"));
    QCOMPARE(after.ErrorsNumber, QStringLiteral("2"));
    QCOMPARE(after.Remarks, QStringLiteral("mine"));
}

void TestAccountRules::supervisorGrantsOnlyWhatHeHolds_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("role");       // the role the change carries
    QTest::addColumn<QSet<int>>("granted");  // flags switched on beside the role's
    QTest::addColumn<bool>("masked");        // the role's defaults less what he lacks
    QTest::addColumn<int>("result");
    QTest::addColumn<QSet<int>>("stored");   // the target's flags afterwards
    // "sup" lacks 系统设置 (2), 用户添加 (21) and 日志下载 (23). "op1" lacks
    // 通信设置 (9) and holds 日志下载 (23), both by an administrator's hand.
    const QSet<int> op1 = everyRoleFlags() - QSet<int>{9} + QSet<int>{23};
    // The flags sup holds after losing three of them. This is also what a masked promotion by him
    // stores.
    const QSet<int> held = allFlags().subtract(administratorOnlyFlags()) - QSet<int>{2, 21, 23};
    // The role is unchanged, so no defaults are applied and only flag 9 is switched on. sup holds
    // flag 9, so the change succeeds.
    QTest::newRow("grants a right he holds") << "op1" << Operator << QSet<int>{9} << false << int(Result::Done)
                                             << op1 + QSet<int>{9};
    // op1 already holds flag 23, which sup lacks. Only flags that are newly switched on are
    // checked against sup's own.
    QTest::newRow("keeps one he lacks, given by an administrator")
        << "op1" << Operator << QSet<int>{} << false << int(Result::Done) << op1;
    // A refused change leaves op1's stored flags exactly as they were.
    QTest::newRow("grants one he lacks") << "op1" << Supervisor << QSet<int>{21} << true
                                         << int(Result::RightNotHeld) << op1;
    // Unmasked supervisor defaults include the three flags that sup lacks.
    QTest::newRow("promotes with the full defaults") << "op1" << Supervisor << QSet<int>{} << false
                                                     << int(Result::RightNotHeld) << op1;
    QTest::newRow("promotes with the defaults he holds") << "op1" << Supervisor << QSet<int>{} << true
                                                         << int(Result::Done) << held;
    // sup switches his own three flags back on and gets Done. His flags, role and expiration stay
    // as stored.
    QTest::newRow("ticks his own rights again") << "sup" << Supervisor << QSet<int>{2, 21, 23} << false
                                                << int(Result::Done) << held;
}

void TestAccountRules::supervisorGrantsOnlyWhatHeHolds()
{
    QFETCH(QString, target);
    QFETCH(QString, role);
    QFETCH(QSet<int>, granted);
    QFETCH(bool, masked);
    QFETCH(int, result);
    QFETCH(QSet<int>, stored);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The work dir already holds "admin"; only sup and op1 are added here.
    QVERIFY(add(QStringLiteral("sup"), Supervisor));
    Tool::Struct_UesrManagement op = account(QStringLiteral("op1"), Operator);
    op.ElectrometerScan = false;
    op.LogDownload = true;
    QVERIFY(Tool::addUesrManagement(op));
    // An administrator has taken three rights away from him.
    acting(QStringLiteral("sup"), QString(), [](Tool::Struct_UesrManagement &u) {
        u.SystemSet = u.AdminAdd = u.LogDownload = false;
    });
    // The row fetches a variable named stored, which hides the helper. The global qualifier
    // reaches the helper instead.
    const Tool::Struct_UesrManagement sup = ::stored(QStringLiteral("sup"));
    // With three flags taken away, 13 rights remain grantable. The test holds this number fixed.
    QCOMPARE(AccountRules::grantableRights(sup).count(true), 13);

    const Tool::Struct_UesrManagement before = ::stored(target);
    Tool::Struct_UesrManagement changed = before;
    // Defaults are applied only when the role changes. Same-role rows keep the stored flags and
    // add only the granted ones.
    if (role != before.Rights) {
        if (masked)
            AccountRules::applyDefaultRights(changed, role, AccountRules::grantableRights(sup));
        else
            AccountRules::applyDefaultRights(changed, role);
    }
    // Pointers into changed's flag fields. Writing through an index switches that field on in
    // changed.
    const QVector<bool *> flags = RecordCodec::rights(changed);
    for (int flag : granted)
        *flags[flag] = true;
    // Before his own expiration, which binds what he sets.
    changed.ExpirationDate = QDateTime::currentDateTime().addDays(10).toString(TimeFormat);
    QCOMPARE(int(AccountRules::modifyAccount(sup.Name, changed, QString(), QString())), result);

    const Tool::Struct_UesrManagement after = ::stored(target);
    QCOMPARE(setFlags(after), stored);
    const bool done = result == int(Result::Done);
    // Nor does his own expiration move.
    QCOMPARE(after.ExpirationDate, done && target != QLatin1String("sup") ? changed.ExpirationDate
                                                                          : before.ExpirationDate);
    QCOMPARE(after.Rights, done && target != QLatin1String("sup") ? role : before.Rights);
}

void TestAccountRules::secretsOnModify()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The account starts locked with two failed attempts. This shows whether a change keeps or
    // resets the count.
    Tool::Struct_UesrManagement locked = account(QStringLiteral("op1"), Operator);
    locked.State = QStringLiteral("锁定");
    locked.ErrorsNumber = QStringLiteral("2");
    QVERIFY(Tool::addUesrManagement(locked));
    const Tool::Struct_UesrManagement before = stored("op1");
    const QString admin = QStringLiteral("admin");

    // Empty secrets keep the stored hashes; a locked account keeps its count.
    LogCapture log;
    // The stored row is sent back unchanged, with empty secrets.
    QCOMPARE(AccountRules::modifyAccount(admin, before, QString(), QString()), Result::Done);
    Tool::Struct_UesrManagement after = stored("op1");
    QCOMPARE(after.Password, before.Password);
    QCOMPARE(after.Answer, before.Answer);
    // The account is still locked, so its error count stays at 2.
    QCOMPARE(after.ErrorsNumber, QStringLiteral("2"));

    // New secrets are stored as new hashes; unlocking starts the count again.
    Tool::Struct_UesrManagement unlocked = before;
    // The state the test uses for an unlocked account.
    unlocked.State = QStringLiteral("正常");
    // A count of 2 is sent, yet 0 is stored. The reset comes from the unlock, not from the field
    // passed in.
    unlocked.ErrorsNumber = QStringLiteral("2");
    QCOMPARE(AccountRules::modifyAccount(admin, unlocked, QStringLiteral("new pw"), QStringLiteral("new answer")),
             Result::Done);
    after = stored("op1");
    QVERIFY(PasswordHash::verify(QStringLiteral("new pw"), after.Password));
    QVERIFY(PasswordHash::verify(QStringLiteral("new answer"), after.Answer));
    // The old password no longer verifies against the new hash.
    QVERIFY(!PasswordHash::verify(Password, after.Password));
    QCOMPARE(after.ErrorsNumber, QStringLiteral("0"));

    // Neither the plain secrets nor any hash, old or new, may appear in the log.
    for (const QString &secret : {QStringLiteral("new pw"), QStringLiteral("new answer"), after.Password,
                                  after.Answer, before.Password, before.Answer})
        QVERIFY2(!log.allText().contains(secret), qPrintable(secret));
    // The change itself is still logged, with its fixed message.
    QVERIFY(log.allText().contains(QStringLiteral("修改用户信息：")));
}

void TestAccountRules::addition_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("addRight");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<int>("result");
    QTest::newRow("admin adds an admin") << "admin" << true << Administrator << "root2" << int(Result::Done);
    // A name holding an SQL statement is stored as a plain name.
    QTest::newRow("admin adds a quoting name") << "admin" << true << Operator << "a'); DROP TABLE AuditLog; --"
                                               << int(Result::Done);
    // Adding needs the add flag even for an administrator. An operator is refused even with it.
    QTest::newRow("admin without the right") << "admin" << false << Operator << "n1" << int(Result::NotAllowed);
    QTest::newRow("supervisor adds an operator") << "sup" << true << Operator << "n2" << int(Result::Done);
    QTest::newRow("supervisor adds a supervisor") << "sup" << true << Supervisor << "n3" << int(Result::Done);
    QTest::newRow("supervisor may not add an admin") << "sup" << true << Administrator << "n4" << int(Result::NotAllowed);
    QTest::newRow("operator, even with the right") << "op1" << true << Operator << "n5" << int(Result::NotAllowed);
    // An empty role cannot be added, even by an administrator.
    QTest::newRow("no role") << "admin" << true << "" << "n6" << int(Result::NotAllowed);
    // A taken name gives Failed rather than NotAllowed, and no row is added.
    QTest::newRow("name taken") << "admin" << true << Operator << "op1" << int(Result::Failed);
    // Rows n7, n8 and n9 are picked out by name below. Each spoils the new account in one way.
    QTest::newRow("answer of blanks") << "admin" << true << Operator << "n7" << int(Result::Invalid);
    QTest::newRow("no valid expiration") << "admin" << true << Operator << "n8" << int(Result::Invalid);
    // A supervisor cannot hand the new account a right he does not hold.
    QTest::newRow("supervisor grants what he lacks") << "sup" << true << Operator << "n9"
                                                     << int(Result::RightNotHeld);
}

void TestAccountRules::addition()
{
    QFETCH(QString, name);
    QFETCH(bool, addRight);
    QFETCH(QString, role);
    QFETCH(QString, newName);
    QFETCH(int, result);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(addPopulation());
    const int before = RecordFixtures::rowCount(QStringLiteral("UesrManagement"));
    const QString user =
        acting(name, QString(), [addRight](Tool::Struct_UesrManagement &u) { u.AdminAdd = addRight; });
    Tool::Struct_UesrManagement added = account(newName, role);
    // Within a supervisor's own expiration.
    added.ExpirationDate = QDateTime::currentDateTime().addDays(10).toString(TimeFormat);
    QString answer = Answer;
    if (newName == QLatin1String("n7"))
        answer = QStringLiteral("   ");
    if (newName == QLatin1String("n8"))
        added.ExpirationDate = QStringLiteral("2020-13-45 99:99:99");
    if (newName == QLatin1String("n9"))
        added.DeleteData = true; // an administrator's right

    QCOMPARE(int(AccountRules::addAccount(user, added, Password, answer)), result);
    const bool done = result == int(Result::Done);
    // The count grows by exactly one on success and is unchanged otherwise.
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("UesrManagement")), before + (done ? 1 : 0));
    if (done)
        QCOMPARE(stored(newName).Rights, role);
}

void TestAccountRules::newAccountCanLogIn()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_UesrManagement fresh = account(QStringLiteral("new"), Operator);
    // With the hash fields cleared, the stored hashes can only come from the plain secrets passed
    // to addAccount.
    fresh.Password.clear();
    fresh.Answer.clear();
    // The default expiration lies about a year ahead. The login 300 days from now therefore still
    // falls before it.
    fresh.ExpirationDate = AccountRules::defaultExpiration();
    LogCapture log;
    QCOMPARE(AccountRules::addAccount(QStringLiteral("admin"), fresh, Password, Answer), Result::Done);

    const Tool::Struct_UesrManagement user = stored("new");
    // The stored password is a hash, not the plain text.
    QVERIFY(PasswordHash::isHash(user.Password));
    Tool::Struct_UesrManagement loggedIn;
    // The new account passes the login check with its plain password.
    QCOMPARE(LoginCheck::logIn(QStringLiteral("new"), Password, QDateTime::currentDateTime().addDays(300), &loggedIn),
             LoginCheck::Outcome::Success);
    QCOMPARE(loggedIn.Name, QStringLiteral("new"));
    // The stored answer hash accepts the plain answer.
    QCOMPARE(LoginCheck::checkAnswer(user, Answer), LoginCheck::Outcome::Success);
    // No plain secret and no stored hash reaches the log while the account is added.
    for (const QString &secret : {Password, Answer, user.Password, user.Answer})
        QVERIFY(!log.allText().contains(secret));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestAccountRules)
#include "tst_accountrules.moc"
