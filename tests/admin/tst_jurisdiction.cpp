// The rights dialog: which box shows which flag, which boxes a role enables,
// and that the flags change only through OK.
#include "admin/Jurisdiction.h"

#include "tests/admin/AccountFixtures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

using namespace AccountFixtures;

namespace {
// The box of each flag, found by the column the flag is stored in.
QVector<QCheckBox *> boxes(const Jurisdiction &dialog)
{
    QVector<QCheckBox *> list;
    for (const QString &column : RecordCodec::rightColumns())
        list << dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_") + column);
    return list;
}

Tool::Struct_UesrManagement withFlags(const QString &role, const QSet<int> &flags)
{
    Tool::Struct_UesrManagement user;
    user.Name = QStringLiteral("o'brien");
    user.Rights = role;
    user.Remarks = QStringLiteral("kept");
    const QVector<bool *> rights = RecordCodec::rights(user);
    for (int i = 0; i < rights.size(); ++i)
        *rights[i] = flags.contains(i);
    return user;
}
} // namespace

class TestJurisdiction : public QObject
{
    Q_OBJECT

private slots:
    void boxesShowTheirFlags();
    void enabledByRole_data();
    void enabledByRole();
    void okReadsEveryBox();
    void closingKeepsTheFlags();
    void rightsNotHeldStayDisabled();
};

void TestJurisdiction::boxesShowTheirFlags()
{
    Jurisdiction dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("详细权限"));
    const QVector<QCheckBox *> list = boxes(dialog);
    QCOMPARE(dialog.findChildren<QCheckBox *>().size(), 25);
    for (int flag = 0; flag < 25; ++flag) {
        QVERIFY2(list[flag], qPrintable(RecordCodec::rightColumns().at(flag)));
        dialog.SetUserInfo(withFlags(Administrator, {flag}));
        for (int other = 0; other < 25; ++other)
            QCOMPARE(list[other]->isChecked(), other == flag);
        // Each caption is the label by which the rights lookup finds the flag,
        // except the audit-log download, which the dialog names in full.
        const QString caption = list[flag]->text();
        if (flag == 23)
            QCOMPARE(caption, QStringLiteral("审计日志下载"));
        else
            QVERIFY2(Tool::hasRight(caption, withFlags(Administrator, {flag})), qPrintable(caption));
    }
    // The export format sits with the system settings, out of flag order.
    QCOMPARE(list[24]->parentWidget()->objectName(), QStringLiteral("groupBox_SystemSet"));
    QCOMPARE(dialog.findChildren<QGroupBox *>().size(), 9);
}

void TestJurisdiction::enabledByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QSet<int>>("enabled");
    QTest::newRow("administrator: 25") << Administrator << allFlags();
    QTest::newRow("supervisor: 16") << Supervisor << allFlags().subtract(administratorOnlyFlags());
    QTest::newRow("operator: 5") << Operator << everyRoleFlags();
    QTest::newRow("empty role: as supervisor") << QString() << allFlags().subtract(administratorOnlyFlags());
}

void TestJurisdiction::enabledByRole()
{
    QFETCH(QString, role);
    QFETCH(QSet<int>, enabled);
    Jurisdiction dialog;
    // Every flag set: a disabled box still shows its flag.
    dialog.SetUserInfo(withFlags(role, allFlags()));
    const QVector<QCheckBox *> list = boxes(dialog);
    QSet<int> found;
    for (int i = 0; i < 25; ++i) {
        QVERIFY(list[i]->isChecked());
        if (list[i]->isEnabled())
            found << i;
    }
    QCOMPARE(found, enabled);
    if (role == Operator) {
        QStringList captions;
        for (int i : {9, 16, 18, 19, 20})
            captions << list[i]->text();
        QCOMPARE(captions, (QStringList{"通信设置", "开始校准", "校准证书导出", "校准记录导出", "原始记录导出"}));
    }
}

void TestJurisdiction::okReadsEveryBox()
{
    // An operator with a right his role may not hold, from stored data.
    Jurisdiction dialog;
    const QSet<int> given = everyRoleFlags() + QSet<int>{17};
    dialog.SetUserInfo(withFlags(Operator, given));
    QCheckBox *scan = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_ElectrometerScan"));
    QCheckBox *deleteData = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_DeleteData"));
    QVERIFY(deleteData->isChecked());
    QVERIFY(!deleteData->isEnabled());
    scan->click();
    dialog.findChild<QPushButton *>(QStringLiteral("pushButton_OK"))->click();

    const Tool::Struct_UesrManagement back = dialog.GetUserInfo();
    QCOMPARE(setFlags(back), given - QSet<int>{9});
    QCOMPARE(back.Name, QStringLiteral("o'brien"));
    QCOMPARE(back.Rights, Operator);
    QCOMPARE(back.Remarks, QStringLiteral("kept"));
}

void TestJurisdiction::closingKeepsTheFlags()
{
    Jurisdiction dialog;
    dialog.SetUserInfo(withFlags(Supervisor, {2, 3}));
    dialog.show();
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_SystemSet"))->click();
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_LayoutAdd"))->click();
    dialog.close();
    QCOMPARE(setFlags(dialog.GetUserInfo()), (QSet<int>{2, 3}));
}

void TestJurisdiction::rightsNotHeldStayDisabled()
{
    // A supervisor without "系统设置" (2) and "用户添加" (21) opens an operator
    // who holds "用户添加" from an administrator.
    QVector<bool> grantable(25, true);
    grantable[2] = false;
    grantable[21] = false;
    Jurisdiction dialog;
    dialog.SetGrantableRights(grantable);
    dialog.SetUserInfo(withFlags(Supervisor, {3, 21}));
    dialog.show();
    const QVector<QCheckBox *> list = boxes(dialog);
    QSet<int> enabled;
    for (int i = 0; i < 25; ++i) {
        if (list[i]->isEnabled())
            enabled << i;
    }
    QCOMPARE(enabled, allFlags().subtract(administratorOnlyFlags()) - QSet<int>({2, 21}));

    // Clicks on the two disabled boxes change nothing; an enabled one switches.
    for (int flag : {2, 21, 4})
        QTest::mouseClick(list[flag], Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_OK")), Qt::LeftButton);
    QCOMPARE(setFlags(dialog.GetUserInfo()), (QSet<int>{3, 4, 21}));
}

QTEST_MAIN(TestJurisdiction)
#include "tst_jurisdiction.moc"
