/*
 * Builds the linearity entry dialog as two tables of two rows each, U1 and U2, with a fixed label
 * cell first in every row. The first table has ten reading columns and the second has four result
 * columns. SetCalibration spreads the project's comma-joined LinearData over the cells, and
 * Set_clicked joins the cells back in the same order. Both go through tableOf, rowOf and columnOf,
 * so one position-to-cell mapping serves both directions. m_Calibration changes only when every
 * cell is filled and holds no comma.
 */
#include "calibration/CalibrationLinear.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The values are stored joined by ",", so a comma typed into a cell would
// split it in two and shift every later value.
class NoCommaDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The validator is attached only when the default editor is a QLineEdit; the pattern
        // allows any text without a comma, so a typed comma is refused as it is entered.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), edit));
        return editor;
    }
};

QTableWidget *makeTable(QWidget *parent, const char *name, const QStringList &header, int width)
{
    // Column 0 holds the level label, so a header of n names gives n-1 value columns: 11 names
    // give the ten raw readings, and 5 names give the four results.
    auto *table = new QTableWidget(2, header.size(), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(header);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setDefaultSectionSize(width);
    table->horizontalHeader()->setStretchLastSection(true);
    // Editing starts only when a key is typed in a selected cell.
    table->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    table->setItemDelegate(new NoCommaDelegate(table));
    const QStringList levels{QStringLiteral("U1"), QStringLiteral("U2")};
    for (int row = 0; row < 2; ++row) {
        auto *label = new QTableWidgetItem(levels.at(row));
        label->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, 0, label);
        // Every value cell gets an item up front, so the item() lookups in SetCalibration and
        // Set_clicked never meet an empty cell.
        for (int column = 1; column < header.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem);
    }
    return table;
}
} // namespace

CalibrationLinear::CalibrationLinear(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CalibrationLinear"));
    resize(918, 300);
    setMinimumSize(680, 300);
    setWindowTitle(tr("样本线性校准"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Calibrate.png")));
    setStyleSheet(QStringLiteral("font: 14pt \"宋体\";"));

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    label = new QLabel(tr("样本示值误差原始数据"), this);
    label->setObjectName(QStringLiteral("label"));
    QStringList rawHeader{tr("项目")};
    for (int i = 1; i <= 10; ++i)
        rawHeader << QString::number(i);
    tableWidget_Data = makeTable(this, "tableWidget_Data", rawHeader, 80);

    label_2 = new QLabel(tr("样本示值误差"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    tableWidget_Data1 = makeTable(this, "tableWidget_Data1",
                                  {tr("项目"), tr("标准值"), tr("测量值"), tr("示值误差"), tr("不确定度")}, 175);

    pushButton_Set = new QPushButton(tr("确定"), this);
    pushButton_Set->setObjectName(QStringLiteral("pushButton_Set"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addStretch();
    horizontalLayout->addWidget(pushButton_Set);

    verticalLayout->addWidget(label);
    verticalLayout->addWidget(tableWidget_Data, 1);
    verticalLayout->addWidget(label_2);
    verticalLayout->addWidget(tableWidget_Data1, 1);
    verticalLayout->addLayout(horizontalLayout);

    m_MessageTitle = tr("提示");
    connect(pushButton_Set, &QPushButton::clicked, this, &CalibrationLinear::Set_clicked);
}

// Positions 0 to 19: raw readings, U1 then U2; 20 to 27: results, U1 then U2.
QTableWidget *CalibrationLinear::tableOf(int position) const
{
    return position < 20 ? tableWidget_Data : tableWidget_Data1;
}

int CalibrationLinear::rowOf(int position) const
{
    // Worked example: position 13 is below 20, so it goes to the raw table at row 13/10 = 1 (U2).
    // Position 25 goes to the results table at row (25-20)/4 = 1.
    return position < 20 ? position / 10 : (position - 20) / 4;
}

int CalibrationLinear::columnOf(int position) const
{
    // The +1 skips the label column: position 13 lands in column 13%10+1 = 4, and position 25
    // lands in column 5%4+1 = 2.
    return position < 20 ? position % 10 + 1 : (position - 20) % 4 + 1;
}

void CalibrationLinear::SetCalibration(Tool::Struct_Calibration project)
{
    // The whole project is kept, so calibration() returns its other fields unchanged even when the
    // dialog is cancelled.
    m_Calibration = project;
    const QStringList parts = project.LinearData.split(QLatin1Char(','));
    // An empty LinearData splits into one part and a short one into fewer than 28, so either
    // clears all cells rather than filling some. Parts beyond the 28th are ignored.
    const bool entered = parts.size() >= ValueCount;
    for (int k = 0; k < ValueCount; ++k)
        tableOf(k)->item(rowOf(k), columnOf(k))->setText(entered ? parts.at(k) : QString());
}

void CalibrationLinear::Set_clicked()
{
    QStringList values;
    // Positions are checked in list order, and the first empty or comma-holding cell stops the
    // loop, leaving m_Calibration untouched and the dialog open.
    for (int k = 0; k < ValueCount; ++k) {
        const QString text = tableOf(k)->item(rowOf(k), columnOf(k))->text();
        if (text.isEmpty()) {
            QMessageBox::information(this, m_MessageTitle, tr("请将数据填写完整！"));
            return;
        }
        // The delegate only filters text typed into a line editor; this check catches a comma that
        // reached a cell any other way.
        if (text.contains(QLatin1Char(','))) {
            QMessageBox::information(this, m_MessageTitle, tr("数据中不能含有逗号！"));
            return;
        }
        values << text;
    }
    // Joined in position order, this string is what SetCalibration splits to fill the same cells
    // again.
    m_Calibration.LinearData = values.join(QLatin1Char(','));
    accept();
}
