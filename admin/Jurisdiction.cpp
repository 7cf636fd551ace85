/*
 * Builds the rights dialog from a fixed table of groups and check boxes, filing each box under its
 * flag number so that box i and the account's i-th right flag line up. SetUserInfo copies the
 * account and loads the boxes from its flags. SetGrantableRights narrows which boxes can be
 * changed, and either call works out the enabled states again. Only OK_clicked writes the boxes
 * back into the copy, which GetUserInfo then returns.
 */
#include "admin/Jurisdiction.h"

#include "admin/AccountRules.h"
#include "data/RecordCodec.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// One check box: its object name, its untranslated caption and the index of the right flag it
// shows.
struct Box
{
    const char *object;
    const char *caption;
    int flag;
};

// A titled group whose boxes sit in one row.
struct Group
{
    const char *object;
    const char *title;
    QVector<Box> boxes;
};

// Groups from top to bottom, boxes from left to right. The first group holds
// the export format after the system settings, out of flag order.
const QVector<Group> &groups()
{
    // Built once, on first use. Captions are marked for translation under the "Jurisdiction"
    // context and translated when the dialog is built. Flags 0 to 24 each appear exactly once in
    // the table.
    static const QVector<Group> list = {
        {"groupBox_SystemSet", QT_TRANSLATE_NOOP("Jurisdiction", "系统设置"),
         {{"checkBox_SQLBackups", QT_TRANSLATE_NOOP("Jurisdiction", "数据库备份"), 0},
          {"checkBox_CompanyName", QT_TRANSLATE_NOOP("Jurisdiction", "公司名称"), 1},
          {"checkBox_SystemSet", QT_TRANSLATE_NOOP("Jurisdiction", "系统设置"), 2},
          {"checkBox_Format", QT_TRANSLATE_NOOP("Jurisdiction", "导出格式"), 24}}},
        {"groupBox_PCRDevice", QT_TRANSLATE_NOOP("Jurisdiction", "PCR设备管理"),
         {{"checkBox_PCRDeviceAdd", QT_TRANSLATE_NOOP("Jurisdiction", "PCR设备添加"), 3},
          {"checkBox_PCRDeviceModify", QT_TRANSLATE_NOOP("Jurisdiction", "PCR设备修改"), 4},
          {"checkBox_PCRDeviceDelete", QT_TRANSLATE_NOOP("Jurisdiction", "PCR设备删除"), 5}}},
        {"groupBox_Electrometer", QT_TRANSLATE_NOOP("Jurisdiction", "测温仪管理"),
         {{"checkBox_ElectrometerAdd", QT_TRANSLATE_NOOP("Jurisdiction", "测温仪添加"), 6},
          {"checkBox_ElectrometerModify", QT_TRANSLATE_NOOP("Jurisdiction", "测温仪修改"), 7},
          {"checkBox_ElectrometerDelete", QT_TRANSLATE_NOOP("Jurisdiction", "测温仪删除"), 8},
          {"checkBox_ElectrometerScan", QT_TRANSLATE_NOOP("Jurisdiction", "通信设置"), 9}}},
        {"groupBox_Standardizer", QT_TRANSLATE_NOOP("Jurisdiction", "探头管理"),
         {{"checkBox_StandardizerAdd", QT_TRANSLATE_NOOP("Jurisdiction", "探头添加"), 10},
          {"checkBox_StandardizerDelete", QT_TRANSLATE_NOOP("Jurisdiction", "探头删除"), 11}}},
        {"groupBox_CyclicFile", QT_TRANSLATE_NOOP("Jurisdiction", "循环文件管理"),
         {{"checkBox_CyclicFileAdd", QT_TRANSLATE_NOOP("Jurisdiction", "循环文件添加"), 12},
          {"checkBox_CyclicFileDelete", QT_TRANSLATE_NOOP("Jurisdiction", "循环文件删除"), 13}}},
        {"groupBox_Layout", QT_TRANSLATE_NOOP("Jurisdiction", "布点图管理"),
         {{"checkBox_LayoutAdd", QT_TRANSLATE_NOOP("Jurisdiction", "布点图添加"), 14},
          {"checkBox_LayoutDelete", QT_TRANSLATE_NOOP("Jurisdiction", "布点图删除"), 15}}},
        {"groupBox_Calibration", QT_TRANSLATE_NOOP("Jurisdiction", "校准管理"),
         {{"checkBox_CalibrationStartUp", QT_TRANSLATE_NOOP("Jurisdiction", "开始校准"), 16},
          {"checkBox_DeleteData", QT_TRANSLATE_NOOP("Jurisdiction", "数据删除"), 17}}},
        {"groupBox_DataExport", QT_TRANSLATE_NOOP("Jurisdiction", "数据导出管理"),
         {{"checkBox_CalibrationReport", QT_TRANSLATE_NOOP("Jurisdiction", "校准证书导出"), 18},
          {"checkBox_OriginalRecord", QT_TRANSLATE_NOOP("Jurisdiction", "校准记录导出"), 19},
          {"checkBox_Custom", QT_TRANSLATE_NOOP("Jurisdiction", "原始记录导出"), 20}}},
        {"groupBox_Admin", QT_TRANSLATE_NOOP("Jurisdiction", "用户管理与审计日志"),
         {{"checkBox_AdminAdd", QT_TRANSLATE_NOOP("Jurisdiction", "用户添加"), 21},
          {"checkBox_AdminDelete", QT_TRANSLATE_NOOP("Jurisdiction", "用户删除"), 22},
          {"checkBox_LogDownload", QT_TRANSLATE_NOOP("Jurisdiction", "审计日志下载"), 23}}},
    };
    return list;
}
} // namespace

// Every right counts as grantable until SetGrantableRights says otherwise; the box slots start
// empty and the loop below fills each one by its flag.
Jurisdiction::Jurisdiction(QWidget *parent)
    : QDialog(parent)
    , m_Grantable(AccountRules::RightCount, true)
    , m_Boxes(AccountRules::RightCount, nullptr)
{
    setObjectName(QStringLiteral("Jurisdiction"));
    setWindowTitle(tr("详细权限"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Admin.png")));
    setStyleSheet(QStringLiteral("font-size:14pt;"));

    // The nine groups are taller than a laptop screen: they scroll, and the
    // OK button stays in sight below them.
    auto *dialogLayout = new QVBoxLayout(this);
    dialogLayout->setObjectName(QStringLiteral("verticalLayout_Dialog"));
    dialogLayout->setSpacing(6);
    dialogLayout->setContentsMargins(0, 0, 0, 11);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scrollArea);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    dialogLayout->addWidget(scrollArea);

    auto *verticalLayout = new QVBoxLayout(content);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    // The group rows are named from horizontalLayout_2 on, which leaves the plain name to the
    // button row.
    int layoutNumber = 2;
    for (const Group &group : groups()) {
        auto *groupBox = new QGroupBox(tr(group.title), content);
        groupBox->setObjectName(QLatin1String(group.object));
        auto *row = new QHBoxLayout(groupBox);
        row->setObjectName(QStringLiteral("horizontalLayout_%1").arg(layoutNumber++));
        row->setSpacing(6);
        row->setContentsMargins(11, 11, 11, 11);
        for (const Box &box : group.boxes) {
            auto *checkBox = new QCheckBox(tr(box.caption), groupBox);
            checkBox->setObjectName(QLatin1String(box.object));
            row->addWidget(checkBox);
            // Boxes are filed by flag rather than by position, which is why the export-format box,
            // shown in the first group, lands in slot 24.
            m_Boxes[box.flag] = checkBox;
        }
        // The spacer keeps each group's boxes packed to the left.
        row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout->addWidget(groupBox);
    }
    // The content is handed over after its layout is filled, so the widget-resizable area sizes
    // itself to it.
    scrollArea->setWidget(content);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(5);
    horizontalLayout->setContentsMargins(15, 4, 15, 4);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_OK = new QPushButton(tr("确定"), this);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    horizontalLayout->addWidget(pushButton_OK);
    dialogLayout->addLayout(horizontalLayout);

    // As wide as the widest group in the language loaded, beside the scroll bar.
    ensurePolished();
    // ensurePolished above applies the 14pt style sheet first, so the measured width follows the
    // font actually shown.
    scrollArea->setMinimumWidth(content->minimumSizeHint().width()
                                + scrollArea->verticalScrollBar()->sizeHint().width());

    connect(pushButton_OK, &QPushButton::clicked, this, &Jurisdiction::OK_clicked);
}

void Jurisdiction::SetUserInfo(Tool::Struct_UesrManagement user)
{
    m_User = user;
    // The flag pointers point into the member copy, so later writes land in m_User and not in the
    // caller's record.
    const QVector<bool *> flags = RecordCodec::rights(m_User);
    for (int i = 0; i < m_Boxes.size(); ++i)
        m_Boxes[i]->setChecked(*flags[i]);
    // Which boxes are enabled depends on the new account's role, so the states are worked out
    // again for each account.
    enableBoxes();
}

void Jurisdiction::SetGrantableRights(const QVector<bool> &grantable)
{
    m_Grantable = grantable;
    enableBoxes();
}

// QVector::value gives false past the end, so a grantable list shorter than the boxes leaves the
// remaining boxes disabled.
void Jurisdiction::enableBoxes()
{
    // A disabled box keeps the state of its flag: a right given by an
    // administrator stays, one the user may not grant cannot be switched on.
    for (int i = 0; i < m_Boxes.size(); ++i)
        m_Boxes[i]->setEnabled(AccountRules::roleMayHold(m_User.Rights, i) && m_Grantable.value(i));
}

Tool::Struct_UesrManagement Jurisdiction::GetUserInfo() const
{
    // Returns the account as last set; the box states are in it only if OK was pressed since.
    return m_User;
}

void Jurisdiction::OK_clicked()
{
    // Writes every box back, disabled ones included; a disabled box kept its loaded state, so its
    // flag comes back unchanged.
    const QVector<bool *> flags = RecordCodec::rights(m_User);
    for (int i = 0; i < m_Boxes.size(); ++i)
        *flags[i] = m_Boxes[i]->isChecked();
    close();
}
