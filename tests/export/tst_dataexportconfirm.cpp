// The plateau confirmation dialog: automatic lines on a hand-worked row set,
// "刷新" with other settings, adding and deleting lines, "确定" and "取消", and
// the same rows shown in ℉.
#include "export/DataExportConfirm.h"
#include "widgets/ChartView.h"

#include "tests/export/ExportFixtures.h"
#include "tests/support/ModalAnswerer.h"

#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QPushButton>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtTest>

namespace {

// Means 30, 40, 50, 55, 58, then 36 rows at 60, 70, 80, 88, then 37 rows at
// 90 (81 rows, 1 s apart, two probes 1 ℃ either side). With the defaults the
// 60 plateau starts at row 4 and ends 20 rows later, the 90 one at row 43.
QList<Struct_DataRow> rows()
{
    return ExportFixtures::rows(ExportFixtures::runs({{30, 1}, {40, 1}, {50, 1}, {55, 1}, {58, 1}, {60, 36}, {70, 1},
                                                      {80, 1}, {88, 1}, {90, 37}}));
}

Tool::Struct_Calibration project()
{
    Tool::Struct_Calibration p;
    p.CalibrationName = QStringLiteral("project \"A\"");
    p.Interval = QStringLiteral("1");
    p.ChannelCount = QStringLiteral("2");
    p.ChannelNumbers = QStringLiteral("101,102");
    return p;
}

QtCharts::QChartView *chart(DataExportConfirm &dialog)
{
    return dialog.findChild<QtCharts::QChartView *>(QStringLiteral("chartView"));
}

// The row index of every time line, in list order.
QList<int> lineRows(DataExportConfirm &dialog, const QList<Struct_DataRow> &rows)
{
    QList<int> list;
    auto *view = qobject_cast<ChartView *>(chart(dialog));
    for (int i = 0; i < view->TimeLineCount(); ++i) {
        int tag = -1;
        QDateTime time;
        if (!view->GetTimeLine(i, tag, time) || tag != 1)
            return {};
        int r = 0;
        while (r < rows.size() && rows.at(r).Time != time)
            ++r;
        list << r;
    }
    return list;
}

// The labels of the marker lines, read downwards, sorted.
QStringList labels(DataExportConfirm &dialog)
{
    QStringList texts;
    for (QGraphicsItem *item : chart(dialog)->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item);
        if (text && dynamic_cast<QGraphicsLineItem *>(text->parentItem()))
            texts << text->text().remove(QLatin1Char('\n'));
    }
    texts.sort();
    return texts;
}

void click(DataExportConfirm &dialog, const char *name)
{
    dialog.findChild<QPushButton *>(QLatin1String(name))->click();
}

} // namespace

class TestDataExportConfirm : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void automaticLines_data();
    void automaticLines();
    void recognitionFailureIsShownFirst();
    void refresh();
    void addAndDelete();
    void confirmation();
    void cancel();
};

void TestDataExportConfirm::form()
{
    DataExportConfirm dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("DataExportConfirmClass"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("导出确认"));
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_Index")->text(), QStringLiteral("0.1"));
    QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_Long")->text(), QStringLiteral("10"));
    QVERIFY(chart(dialog));
}

void TestDataExportConfirm::automaticLines_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("axisMin");
    QTest::addColumn<double>("axisMax");
    QTest::addColumn<QStringList>("labels");

    // Lowest reading 29, highest 91, 5 degrees of margin; ℉ shows the same rows.
    QTest::newRow("℃") << "℃" << 24.0 << 96.0 << QStringList{"60开始", "60结束", "90开始", "90结束"};
    QTest::newRow("℉") << "℉" << 79.2 << 200.8 << QStringList{"140开始", "140结束", "194开始", "194结束"};
}

void TestDataExportConfirm::automaticLines()
{
    QFETCH(QString, unit);
    QFETCH(double, axisMin);
    QFETCH(double, axisMax);
    QFETCH(QStringList, labels);
    ModalAnswerer answerer;
    DataExportConfirm dialog;
    dialog.SetData(project(), unit, rows(), ExportFixtures::steps({60, 90}, 0.5));
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(lineRows(dialog, rows()), (QList<int>{4, 24, 43, 63}));
    QCOMPARE(::labels(dialog), labels);

    auto *axis = qobject_cast<QtCharts::QValueAxis *>(chart(dialog)->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(axis);
    QVERIFY(qAbs(axis->min() - axisMin) < 1e-9);
    QVERIFY(qAbs(axis->max() - axisMax) < 1e-9);
    QCOMPARE(chart(dialog)->chart()->series().size(), 2);
}

void TestDataExportConfirm::recognitionFailureIsShownFirst()
{
    ModalAnswerer answerer;
    DataExportConfirm dialog;
    // 95 is never reached.
    dialog.SetData(project(), QStringLiteral("℃"), rows(), ExportFixtures::steps({60, 95}, 0.5));
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    QCOMPARE(answerer.last().text, QStringLiteral("自动识别错误，请手动分段！"));
    QCOMPARE(qobject_cast<ChartView *>(chart(dialog))->TimeLineCount(), 0);
}

void TestDataExportConfirm::refresh()
{
    ModalAnswerer answerer;
    DataExportConfirm dialog;
    dialog.SetData(project(), QStringLiteral("℃"), rows(), ExportFixtures::steps({60, 90}, 0.5));

    // A stability index of 0 finds nothing: the old lines are gone all the same.
    dialog.findChild<QLineEdit *>("lineEdit_Index")->setText(QStringLiteral("0"));
    click(dialog, "pushButton_Index");
    QCOMPARE(answerer.texts(), QStringList{"自动识别错误，请手动分段！"});
    QCOMPARE(qobject_cast<ChartView *>(chart(dialog))->TimeLineCount(), 0);

    // Discarding 60 s or more discards nothing: the ends move 10 rows on.
    dialog.findChild<QLineEdit *>("lineEdit_Index")->setText(QStringLiteral("0.1"));
    dialog.findChild<QLineEdit *>("lineEdit_Long")->setText(QStringLiteral("60"));
    click(dialog, "pushButton_Index");
    QCOMPARE(lineRows(dialog, rows()), (QList<int>{4, 34, 43, 73}));
    QCOMPARE(answerer.count(), 1);
}

void TestDataExportConfirm::addAndDelete()
{
    ModalAnswerer answerer;
    DataExportConfirm dialog;
    dialog.SetData(project(), QStringLiteral("℃"), rows(), ExportFixtures::steps({60, 90, 60}, 0.5));
    // The third step's end lies beyond the rows: nothing is placed.
    QCOMPARE(answerer.texts(), QStringList{"自动识别错误，请手动分段！"});
    answerer.clear();

    click(dialog, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList{"标注线已全部删除！"});
    for (int i = 0; i < 6; ++i)
        click(dialog, "pushButton_Add");
    QCOMPARE(lineRows(dialog, rows()), (QList<int>{0, 0, 0, 0, 0, 0}));
    QCOMPARE(labels(dialog), (QStringList{"60开始", "60开始", "60结束", "60结束", "90开始", "90结束"}));
    click(dialog, "pushButton_Add");
    QCOMPARE(answerer.texts(), (QStringList{"标注线已全部删除！", "标注线已全部添加！"}));

    // The last line goes first.
    click(dialog, "pushButton_Delete");
    QCOMPARE(labels(dialog), (QStringList{"60开始", "60开始", "60结束", "90开始", "90结束"}));
}

void TestDataExportConfirm::confirmation()
{
    ModalAnswerer answerer;
    DataExportConfirm dialog;
    dialog.SetData(project(), QStringLiteral("℉"), rows(), ExportFixtures::steps({60, 90}, 0.5));

    // One line short.
    click(dialog, "pushButton_Delete");
    click(dialog, "pushButton_OK");
    QCOMPARE(answerer.texts(), QStringList{"标注线不全不能生成报告！"});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // The placed lines: a plateau starts on the row after its start line.
    click(dialog, "pushButton_Index");
    click(dialog, "pushButton_OK");
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<Struct_DataSegment> segments = dialog.Segments();
    QCOMPARE(segments.size(), 2);
    QCOMPARE(segments.at(0).StartIndex, 5);
    QCOMPARE(segments.at(0).EndIndex, 24);
    QCOMPARE(segments.at(1).StartIndex, 44);
    QCOMPARE(segments.at(1).EndIndex, 63);
    // Still in ℃.
    QCOMPARE(segments.at(1).StartValues, (QList<double>{89, 91}));
}

void TestDataExportConfirm::cancel()
{
    ModalAnswerer answerer;
    answerer.setDialogHandler([](QDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("pushButton_Cancel"))->click();
        return true;
    });
    DataExportConfirm dialog;
    dialog.SetData(project(), QStringLiteral("℃"), rows(), ExportFixtures::steps({60, 90}, 0.5));
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(dialog.Segments().isEmpty());
}

QTEST_MAIN(TestDataExportConfirm)
#include "tst_dataexportconfirm.moc"
