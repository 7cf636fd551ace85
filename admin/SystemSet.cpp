/*
 * The system-settings page has a backup block (automatic backup, cycle, path, manual backup and
 * restore) and a system block (company, calibration basis, language, digits, unit, export format).
 * SetSystemInfo keeps a pointer to the shared settings record, fills the fields from it and
 * enables them by the current user's rights. The button handlers compare the fields with the
 * record, write an audit entry for each change, update the record through the pointer and store it
 * in the configuration file. Restoring goes through DatabaseRestore, which is given two callbacks
 * that raise the close and open signals. A restore over a damaged database gets its own report.
 */
#include "admin/SystemSet.h"

#include "data/AuditCode.h"
#include "data/CalibrationBasis.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseLeftovers.h"
#include "data/DatabaseRestore.h"
#include "data/LoginCheck.h"
#include "data/SystemConfig.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QtDebug>

namespace {
// Creates a widget of the given type under parent and names it, in one step for each of the many
// fields below.
template <class Widget>
Widget *make(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The export formats, stored untranslated: the data-export page compares these words.
const char *const Formats[] = {QT_TRANSLATE_NOOP("SystemSet", "Word"), QT_TRANSLATE_NOOP("SystemSet", "Excel"),
                               QT_TRANSLATE_NOOP("SystemSet", "PDF")};

// Selects the item whose stored value is `value`; any other value keeps the current item.
void selectData(QComboBox *combo, const QString &value)
{
    // findData gives -1 when no item stores the value, an empty format for instance, and the combo
    // then keeps its current item.
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The same lookup by shown text, for the combos whose texts are themselves the stored values
// (digits, unit, language).
void selectText(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The language the interface speaks for a stored setting: Chinese for "中文",
// English for anything else, an empty setting included.
QString languageInUse(const QString &setting)
{
    // e.g. "" and "English" both give "English", so the language combo shows English when nothing
    // is stored.
    return setting == QStringLiteral("中文") ? setting : QStringLiteral("English");
}
} // namespace

SystemSet::SystemSet(QWidget *parent)
    : QWidget(parent)
{
    // Until SetSystemInfo runs, audit entries carry the default record's name.
    m_CurrentUser = Tool::Struct_UesrManagement();
    setupUi();
    setAutoFillBackground(true);
    // The palette and autofill paint a fixed light grey background behind the groups.
    setPalette(QPalette(QColor(240, 240, 240)));
}

void SystemSet::setupUi()
{
    setObjectName(QStringLiteral("SystemSet"));
    resize(899, 605);
    setMinimumSize(430, 520);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/SystemSet.png")));
    setStyleSheet(QStringLiteral("font-size:14pt;"));
    setContextMenuPolicy(Qt::NoContextMenu);

    groupBox_Backups = make<QGroupBox>(this, "groupBox_Backups");
    auto *backups = new QGridLayout(groupBox_Backups);
    checkBox_AutoBackup = make<QCheckBox>(groupBox_Backups, "checkBox_AutoBackup");
    label_BackupsCycle = make<QLabel>(groupBox_Backups, "label_BackupsCycle");
    lineEdit_BackupsCycle = make<QLineEdit>(groupBox_Backups, "lineEdit_BackupsCycle");
    // The cycle field shows one day until a record fills it.
    lineEdit_BackupsCycle->setText(QStringLiteral("1"));
    labelBackupsCycle1 = make<QLabel>(groupBox_Backups, "labelBackupsCycle1");
    label_BackupPath = make<QLabel>(groupBox_Backups, "label_BackupPath");
    lineEdit_BackupPath = make<QLineEdit>(groupBox_Backups, "lineEdit_BackupPath");
    pushButton_Select = make<QPushButton>(groupBox_Backups, "pushButton_Select");
    // The select button stays narrow beside the path field, with a smaller font.
    pushButton_Select->setFixedWidth(30);
    pushButton_Select->setStyleSheet(QStringLiteral("font-size:10pt;"));
    pushButton_Backups = make<QPushButton>(groupBox_Backups, "pushButton_Backups");
    pushButton_Backups->setMinimumWidth(100);
    pushButton_Recovery = make<QPushButton>(groupBox_Backups, "pushButton_Recovery");
    pushButton_Recovery->setMinimumWidth(100);
    backups->addWidget(checkBox_AutoBackup, 0, 0);
    backups->addWidget(label_BackupsCycle, 0, 1);
    backups->addWidget(lineEdit_BackupsCycle, 0, 2);
    backups->addWidget(labelBackupsCycle1, 0, 3);
    backups->addWidget(label_BackupPath, 1, 0);
    backups->addWidget(lineEdit_BackupPath, 1, 1, 1, 2);
    backups->addWidget(pushButton_Select, 1, 3);
    auto *backupButtons = new QHBoxLayout;
    backupButtons->addWidget(pushButton_Backups);
    backupButtons->addStretch();
    backupButtons->addWidget(pushButton_Recovery);
    backups->addLayout(backupButtons, 2, 0, 1, 4);

    groupBox_System = make<QGroupBox>(this, "groupBox_System");
    auto *system = new QGridLayout(groupBox_System);
    label_CompanyName = make<QLabel>(groupBox_System, "label_CompanyName");
    lineEdit_CompanyName = make<QLineEdit>(groupBox_System, "lineEdit_CompanyName");
    label_CalibrationBasis = make<QLabel>(groupBox_System, "label_CalibrationBasis");
    comboBox_CalibrationBasis = make<QComboBox>(groupBox_System, "comboBox_CalibrationBasis");
    // The items carry the basis identifiers as data and no text. Retranslate gives them their
    // shown names, so the stored value never depends on the language.
    for (const QString &basis : {CalibrationBasis::jjf(), CalibrationBasis::gbt()})
        comboBox_CalibrationBasis->addItem(QString(), basis);
    // The full name of a basis runs to more than a screen's width in English:
    // the field takes the room the block gives it, and its list shows the
    // names whole.
    comboBox_CalibrationBasis->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Sizing to 24 characters rather than to the longest name keeps the field from widening the
    // page; Retranslate widens the popup list instead.
    comboBox_CalibrationBasis->setMinimumContentsLength(24);
    label_Language = make<QLabel>(groupBox_System, "label_Language");
    comboBox_Language = make<QComboBox>(groupBox_System, "comboBox_Language");
    // The language items are not translated: their text is the value Set_clicked stores and
    // SetSystemInfo looks up.
    comboBox_Language->addItems({QStringLiteral("中文"), QStringLiteral("English")});
    label_DataNumber = make<QLabel>(groupBox_System, "label_DataNumber");
    comboBox_DataNumber = make<QComboBox>(groupBox_System, "comboBox_DataNumber");
    // The number of data digits, 0 to 4, kept as TemperatureAccuracy; Set_clicked reads the shown
    // text back as a number.
    comboBox_DataNumber->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4")});
    label_TemperatureUnit = make<QLabel>(groupBox_System, "label_TemperatureUnit");
    comboBox_TemperatureUnit = make<QComboBox>(groupBox_System, "comboBox_TemperatureUnit");
    // The unit's symbol is itself the stored value.
    comboBox_TemperatureUnit->addItems({QStringLiteral("℃"), QStringLiteral("℉")});
    label_Format = make<QLabel>(groupBox_System, "label_Format");
    comboBox_Format = make<QComboBox>(groupBox_System, "comboBox_Format");
    // Each format item stores its untranslated word as data, in Formats order; Retranslate relies
    // on item i matching Formats[i].
    for (const char *format : Formats)
        comboBox_Format->addItem(QString(), QString::fromLatin1(format));
    pushButton_Set = make<QPushButton>(groupBox_System, "pushButton_Set");
    pushButton_Set->setMinimumWidth(100);
    // Label and field pairs, one per grid row, with each field in column 1 beside its label.
    const QList<QPair<QLabel *, QWidget *>> rows{
        {label_CompanyName, lineEdit_CompanyName},     {label_CalibrationBasis, comboBox_CalibrationBasis},
        {label_Language, comboBox_Language},           {label_DataNumber, comboBox_DataNumber},
        {label_TemperatureUnit, comboBox_TemperatureUnit}, {label_Format, comboBox_Format}};
    for (int row = 0; row < rows.size(); ++row) {
        system->addWidget(rows.at(row).first, row, 0);
        system->addWidget(rows.at(row).second, row, 1);
    }
    // The Set button goes on the row after the last pair, row 6, at the right of the field column.
    system->addWidget(pushButton_Set, rows.size(), 1, Qt::AlignRight);

    // A 3 by 3 grid with expanding spacers on all four sides of the centre cell, which holds both
    // groups stacked, so the block stays centred.
    auto *page = new QGridLayout(this);
    page->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    page->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    auto *groups = new QVBoxLayout;
    groups->addWidget(groupBox_Backups);
    groups->addWidget(groupBox_System);
    page->addLayout(groups, 1, 1);
    page->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    page->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    // The block takes most of the width in either language, rather than the
    // width of its widest text: the English name of a calibration basis is
    // twice the Chinese one.
    for (QGroupBox *group : {groupBox_Backups, groupBox_System})
        group->setSizePolicy(QSizePolicy::Expanding, group->sizePolicy().verticalPolicy());
    // With stretches 1 : 10 : 1 the block gets about ten twelfths of any extra width, and each
    // side spacer a twelfth.
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 10);
    page->setColumnStretch(2, 1);

    connect(pushButton_Set, &QPushButton::clicked, this, &SystemSet::Set_clicked);
    connect(pushButton_Select, &QPushButton::clicked, this, &SystemSet::Select_clicked);
    connect(pushButton_Backups, &QPushButton::clicked, this, &SystemSet::Backups_clicked);
    connect(pushButton_Recovery, &QPushButton::clicked, this, &SystemSet::Recovery_clicked);
    // clicked rather than toggled: the handler runs only on the user's click, so the setChecked
    // calls in SetSystemInfo and in the handler's own refusals do not run it again.
    connect(checkBox_AutoBackup, &QCheckBox::clicked, this, &SystemSet::AutoBackup_clicked);

    // Called last, once every widget it names exists.
    Retranslate();
}

void SystemSet::Retranslate()
{
    // The two titles are kept as members, so the handlers' message boxes use the language in
    // force.
    m_InformationTitle = tr("提示");
    m_WarningTitle = tr("警告");
    setWindowTitle(tr("系统设置"));
    groupBox_Backups->setTitle(tr("备份设置"));
    label_BackupsCycle->setText(tr("备份周期："));
    labelBackupsCycle1->setText(tr("天"));
    label_BackupPath->setText(tr("备份路径："));
    pushButton_Select->setText(tr("选择"));
    checkBox_AutoBackup->setText(tr("自动备份"));
    pushButton_Backups->setText(tr("备份"));
    pushButton_Recovery->setText(tr("恢复"));
    groupBox_System->setTitle(tr("系统参数"));
    label_CompanyName->setText(tr("公司名称："));
    label_CalibrationBasis->setText(tr("校准依据："));
    label_Language->setText(tr("语言："));
    label_DataNumber->setText(tr("数据位数："));
    label_TemperatureUnit->setText(tr("温度单位："));
    label_Format->setText(tr("导出格式："));
    pushButton_Set->setText(tr("设置"));
    // The items' stored values stay, and with them the current items.
    comboBox_CalibrationBasis->ensurePolished();
    int longest = 0;
    for (int i = 0; i < comboBox_CalibrationBasis->count(); ++i) {
        // Each shown name comes from Tool::toDisplayText of the stored identifier, in the language
        // now loaded.
        comboBox_CalibrationBasis->setItemText(i, Tool::toDisplayText(comboBox_CalibrationBasis->itemData(i).toString()));
        longest = qMax(longest, comboBox_CalibrationBasis->fontMetrics().horizontalAdvance(
                                    comboBox_CalibrationBasis->itemText(i)));
    }
    QAbstractItemView *list = comboBox_CalibrationBasis->view();
    // The popup list is made as wide as the longest name plus its two frames, a vertical scroll
    // bar and the focus margins on both sides. The names then show whole while the closed field
    // keeps its 24-character size.
    list->setMinimumWidth(longest + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width()
                          + 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list));
    // tr looks Formats[i] up under the "SystemSet" context its marks use; the item data stays the
    // untranslated word.
    for (int i = 0; i < comboBox_Format->count(); ++i)
        comboBox_Format->setItemText(i, tr(Formats[i]));
}

void SystemSet::SetSystemInfo(Struct_SystemInfo *info)
{
    // The pointer is kept, not a copy, so the handlers below change the shared record itself. A
    // null record is stored too, and every handler that uses it then returns at once.
    m_SystemInfo = info;
    if (!info)
        return;
    m_CurrentUser = info->CurrentUser;

    // Rights are looked up by their names, and one right governs the whole backup block.
    const bool backups = Tool::hasRight(QStringLiteral("数据库备份"), m_CurrentUser);
    for (QWidget *widget : std::initializer_list<QWidget *>{lineEdit_BackupsCycle, lineEdit_BackupPath,
                                                            pushButton_Select, checkBox_AutoBackup,
                                                            pushButton_Backups, pushButton_Recovery})
        widget->setEnabled(backups);
    // The company name, the Set button and the format each follow a right of their own; with Set
    // disabled, no system setting can be saved from this page.
    lineEdit_CompanyName->setEnabled(Tool::hasRight(QStringLiteral("公司名称"), m_CurrentUser));
    pushButton_Set->setEnabled(Tool::hasRight(QStringLiteral("系统设置"), m_CurrentUser));
    comboBox_Format->setEnabled(Tool::hasRight(QStringLiteral("导出格式"), m_CurrentUser));

    checkBox_AutoBackup->setChecked(info->AutoBackup);
    lineEdit_BackupsCycle->setText(QString::number(info->BackupsCycle));
    lineEdit_BackupPath->setText(info->BackupPath);
    lineEdit_CompanyName->setText(info->CorporateName);
    // A value with no matching item, accuracy 7 for instance, leaves the combo on its current
    // item.
    selectText(comboBox_DataNumber, QString::number(info->TemperatureAccuracy));
    selectText(comboBox_TemperatureUnit, info->TemperatureUnit);
    selectText(comboBox_Language, languageInUse(info->Language));
    selectData(comboBox_Format, info->Format);
    // Format and basis are matched by their stored data, not by text, so the match holds in either
    // language.
    selectData(comboBox_CalibrationBasis, info->CalibrationBasis);
}

int SystemSet::SaveSystemSettings()
{
    // 0 when the record was written to the default configuration file, -1 otherwise. The caller
    // must hold a record, since it is dereferenced.
    return SystemConfig::saveSystemSet(*m_SystemInfo, SystemConfig::defaultFile()) ? 0 : -1;
}

void SystemSet::audit(int code, const QString &details)
{
    // Each entry is made under the current user's name, with its code and text.
    Tool::SaveAuditLog(code, m_CurrentUser.Name, details);
}

void SystemSet::Set_clicked()
{
    if (!m_SystemInfo)
        return;
    // All fields are read and compared with the record before any of it is overwritten; assigning
    // first would hide every change from the audit.
    const QString company = lineEdit_CompanyName->text();
    // toInt of the shown digit; the combo offers only 0 to 4.
    const int decimals = comboBox_DataNumber->currentText().toInt();
    const QString unit = comboBox_TemperatureUnit->currentText();
    const QString language = comboBox_Language->currentText();
    // Format and basis come from item data, the untranslated values, not from the shown text.
    const QString format = comboBox_Format->currentData().toString();
    const QString basis = comboBox_CalibrationBasis->currentData().toString();

    // Storing "English" over an empty setting changes nothing the user sees.
    const bool languageChanged = language != languageInUse(m_SystemInfo->Language);
    // The default cyclic files are rebuilt for the new language and basis before any audit entry
    // or signal.
    if (languageChanged || basis != m_SystemInfo->CalibrationBasis)
        Tool::resetDefaultCyclicFiles(language, basis);

    if (company != m_SystemInfo->CorporateName)
        audit(AuditCode::CorporateNameChange, tr("修改公司名称。"));
    if (decimals != m_SystemInfo->TemperatureAccuracy)
        audit(AuditCode::TemperatureAccuracyChange, tr("修改温度精度。"));
    if (unit != m_SystemInfo->TemperatureUnit)
        audit(AuditCode::TemperatureUnitChange, tr("修改温度单位。"));
    // A changed language gets its entry and then the signal. While the signal's receivers run, the
    // record still holds the old language; the new one is assigned below.
    if (languageChanged) {
        audit(AuditCode::LanguageChange, tr("修改语言设置。"));
        // Returns after the main window has switched the translation and retranslated this page.
        emit Language_signals(language);
    }
    // The basis has no code of its own; it shares the language's.
    if (basis != m_SystemInfo->CalibrationBasis)
        audit(AuditCode::LanguageChange, tr("修改校准依据。"));
    // Compared by untranslated word, so switching the interface language alone never counts as a
    // format change.
    if (format != m_SystemInfo->Format)
        audit(AuditCode::ExportFormatChange, tr("修改导出格式。"));

    // The record takes every field, changed or not, before saving; the new values stay in force
    // even when the file cannot be written, as the warning says.
    m_SystemInfo->CorporateName = company;
    m_SystemInfo->TemperatureAccuracy = decimals;
    m_SystemInfo->TemperatureUnit = unit;
    m_SystemInfo->Language = language;
    m_SystemInfo->Format = format;
    m_SystemInfo->CalibrationBasis = basis;
    if (SaveSystemSettings() != 0) {
        QMessageBox::information(this, m_WarningTitle, tr("设置已生效，但无法写入配置文件！"), QMessageBox::Ok);
        return;
    }
    QMessageBox::information(this, m_InformationTitle, tr("设置成功！"), QMessageBox::Ok);
}

void SystemSet::AutoBackup_clicked()
{
    if (!m_SystemInfo)
        return;
    // By the time clicked is handled, the box already shows the new state.
    const bool on = checkBox_AutoBackup->isChecked();
    bool number = false;
    // e.g. "abc" fails to parse and counts as 0, while "-3" parses to -3; both are refused below,
    // one with the zero message and one with the below-one message.
    int cycle = lineEdit_BackupsCycle->text().toInt(&number);
    if (!number)
        cycle = 0;
    // A refused switch shows again what is stored.
    if (cycle < 1) {
        checkBox_AutoBackup->setChecked(m_SystemInfo->AutoBackup);
        QMessageBox::information(this, m_WarningTitle, cycle == 0 ? tr("备份周期不能为0！") : tr("备份周期不能小于1天！"),
                                 QMessageBox::Ok);
        return;
    }
    // The path checked is the stored one, which Select_clicked keeps in step with the field, not
    // text typed into the field.
    if (m_SystemInfo->BackupPath.isEmpty() || !QFileInfo(m_SystemInfo->BackupPath).isDir()) {
        checkBox_AutoBackup->setChecked(m_SystemInfo->AutoBackup);
        QMessageBox::information(this, m_InformationTitle, tr("备份路径不存在！"), QMessageBox::Ok);
        return;
    }
    const QString config = SystemConfig::defaultFile();
    // The second key is tried only when the first write succeeded. A failed write is only logged,
    // and the record still takes the new values.
    if (!SystemConfig::setValue(config, QStringLiteral("Backups/AutoBackup"), on)
        || !SystemConfig::setValue(config, QStringLiteral("Backups/BackupsCycle"), cycle))
        qDebug().noquote() << QStringLiteral("配置文件写入失败:") << config;
    m_SystemInfo->AutoBackup = on;
    m_SystemInfo->BackupsCycle = cycle;
    // The entry records whether backup was switched on or off.
    audit(AuditCode::AutoBackup, on ? tr("自动数据备份开。") : tr("自动数据备份关。"));
}

void SystemSet::Select_clicked()
{
    if (!m_SystemInfo)
        return;
    // Starts at the working directory and shows folders only; cancelling gives an empty string and
    // changes nothing.
    const QString directory =
        QFileDialog::getExistingDirectory(this, tr("选择目录"), QStringLiteral("./"), QFileDialog::ShowDirsOnly);
    if (directory.isEmpty())
        return;
    lineEdit_BackupPath->setText(directory);
    // The path is stored in the configuration file at once, without waiting for Set; a failed
    // write is logged, and the record still changes.
    if (!SystemConfig::setValue(SystemConfig::defaultFile(), QStringLiteral("Backups/BackupPath"), directory))
        qDebug().noquote() << QStringLiteral("配置文件写入失败:") << SystemConfig::defaultFile();
    m_SystemInfo->BackupPath = directory;
    audit(AuditCode::BackupPathChange, tr("修改备份保存路径。"));
}

void SystemSet::Backups_clicked()
{
    if (!m_SystemInfo)
        return;
    // The backup goes to the folder in the field, which may differ from the stored path if it was
    // typed rather than chosen.
    const QString path = lineEdit_BackupPath->text();
    if (path.isEmpty()) {
        QMessageBox::information(this, m_WarningTitle, tr("请选择备份路径！"), QMessageBox::Ok);
        return;
    }
    if (!QFileInfo(path).isDir()) {
        QMessageBox::information(this, m_InformationTitle, tr("备份失败：路径不存在！"), QMessageBox::Ok);
        return;
    }
    // The target comes from DatabaseBackup::target for the folder and the current time.
    const QString target = DatabaseBackup::target(path, QDateTime::currentDateTime());
    qDebug().noquote() << QStringLiteral("路径为：") << QDir::toNativeSeparators(target);
    // Runs on the target's own folder, before the copy.
    DatabaseLeftovers::removeBackupCopies(QFileInfo(target).path());
    QString error;
    // The source is PCR.db3 in the working directory; on failure the error text goes only to the
    // debug log.
    if (!DatabaseBackup::copy(QDir::current().absoluteFilePath(QStringLiteral("PCR.db3")), target, &error)) {
        qDebug().noquote() << QStringLiteral("备份失败！") << error;
        QMessageBox::information(this, m_InformationTitle, tr("备份失败！"), QMessageBox::Ok);
        return;
    }
    const QDateTime done = QDateTime::currentDateTime();
    // The backup time is taken after the copy and kept in the record even when the configuration
    // file cannot be written.
    m_SystemInfo->BackupTime = done;
    if (!SystemConfig::saveBackupTime(done, SystemConfig::defaultFile()))
        qDebug().noquote() << QStringLiteral("配置文件写入失败:") << SystemConfig::defaultFile();
    QMessageBox::information(this, m_InformationTitle, tr("备份成功！"), QMessageBox::Ok);
    // The modal message blocks, so the audit entry is written after the user closes it.
    audit(AuditCode::ManualBackup, tr("手动数据备份。"));
}

void SystemSet::Recovery_clicked()
{
    // Offers only .db3 files, starting at the file-system root.
    QString file = QFileDialog::getOpenFileName(this, tr("选择文件"), QStringLiteral("/"),
                                                QStringLiteral("Config Files (*.db3)"));
    if (file.isEmpty())
        return;
    // Backslashes become forward slashes, the separator Qt uses in paths.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QString error;
    DatabaseRestore::Report report;
    // The restore receives the chosen file, the live PCR.db3 of the working directory and two
    // callbacks that emit the close and open signals; DatabaseRestore decides when to call them.
    // It fills error and report.
    const DatabaseRestore::Result result = DatabaseRestore::restore(
        file, QDir::current().absoluteFilePath(QStringLiteral("PCR.db3")), [this] { emit SQListClose_signals(); },
        [this] { emit SQListOpen_signals(); }, &error, &report);
    switch (result) {
    case DatabaseRestore::Result::Restored:
        // An empty keptFile means no damaged database was kept aside, so the plain success message
        // and entry follow.
        if (report.keptFile.isEmpty()) {
            QMessageBox::information(this, m_InformationTitle, tr("恢复成功！"), QMessageBox::Ok);
            audit(AuditCode::ManualRestore, tr("手动恢复数据。"));
            break;
        }
        restoredOverDamaged(report);
        break;
    case DatabaseRestore::Result::NotProgramDatabase:
        qDebug().noquote() << QStringLiteral("恢复失败:") << file << error;
        QMessageBox::information(this, m_InformationTitle, tr("恢复失败：所选文件不是本程序的数据库！"),
                                 QMessageBox::Ok);
        break;
    // The message states the margin in days from LoginCheck::AdministratorMarginDays.
    case DatabaseRestore::Result::NoUsableAdministrator:
        qDebug().noquote() << QStringLiteral("恢复失败:") << file << error;
        QMessageBox::information(this, m_InformationTitle,
                                 tr("恢复失败：所选数据库中没有状态正常、有效期还有%1天以上的管理员，"
                                    "恢复后将无人能管理账户！")
                                     .arg(LoginCheck::AdministratorMarginDays),
                                 QMessageBox::Ok);
        break;
    case DatabaseRestore::Result::ForeignObjects:
        qDebug().noquote() << QStringLiteral("恢复失败:") << file << error;
        QMessageBox::information(this, m_InformationTitle,
                                 tr("恢复失败：所选文件含有不属于本程序的触发器、视图、表或索引！"), QMessageBox::Ok);
        break;
    case DatabaseRestore::Result::LiveInUse:
        qDebug().noquote() << QStringLiteral("恢复失败，数据库正被其他程序使用:") << error;
        QMessageBox::information(this, m_InformationTitle,
                                 tr("恢复失败：数据库正被其他程序使用！请关闭该程序后重试。"), QMessageBox::Ok);
        break;
    case DatabaseRestore::Result::LiveNotWritable:
        qDebug().noquote() << QStringLiteral("恢复失败，数据库不可写入:") << error;
        QMessageBox::information(this, m_InformationTitle, tr("恢复失败：当前数据库不可写入！请检查其文件权限后重试。"),
                                 QMessageBox::Ok);
        break;
    case DatabaseRestore::Result::NoNameForDamaged:
        qDebug().noquote() << QStringLiteral("恢复失败:") << error;
        QMessageBox::information(this, m_InformationTitle,
                                 tr("恢复失败：当前数据库已损坏，须保留在其旁，但可用的文件名均已被占用！"
                                    "请将旧的损坏数据库文件移走后重试。"),
                                 QMessageBox::Ok);
        break;
    // Any other result gets the generic failure message, with the file and error in the log.
    default:
        qDebug().noquote() << QStringLiteral("恢复失败:") << file << error;
        QMessageBox::information(this, m_InformationTitle, tr("恢复失败！"), QMessageBox::Ok);
        break;
    }
}

// The live database was damaged: the restore went ahead, and the user and the
// audit log learn how many entries stayed behind and in which file.
void SystemSet::restoredOverDamaged(const DatabaseRestore::Report &report)
{
    // The audit entry names only the kept file's name, while the message shows its full native
    // path.
    const QString kept = QFileInfo(report.keptFile).fileName();
    // ">=" in the log marks the unread count as a lower bound.
    qDebug().noquote() << QStringLiteral("恢复时原数据库已损坏:") << report.log.readError
                       << QStringLiteral("未读出:") << (report.log.unreadKnown ? "" : ">=") << report.log.unread
                       << QStringLiteral("原数据库保留为:") << QDir::toNativeSeparators(report.keptFile);
    // Only a known count of zero means every entry was read and carried over.
    if (report.log.unreadKnown && report.log.unread == 0) {
        QMessageBox::information(this, m_InformationTitle,
                                 tr("恢复成功！但被替换的数据库已损坏，其审计日志已全部转入恢复后的数据库。"
                                    "被替换的数据库已保留为：%1")
                                     .arg(QDir::toNativeSeparators(report.keptFile)),
                                 QMessageBox::Ok);
        audit(AuditCode::ManualRestore,
              tr("手动恢复数据。被替换的数据库已损坏，其审计日志已全部转入；该数据库已保留为%1。").arg(kept));
        return;
    }
    // How many entries could not be read, as the two texts below take it.
    QString count;
    // e.g. a known 3 gives the count text for 3 entries, an unknown 5 gives the at-least text for
    // 5, and an unknown 0 gives the unknown-number text.
    if (report.log.unreadKnown) {
        //: A number of audit entries, put into "...其审计日志中有%1无法读取..."
        count = tr("%1条").arg(report.log.unread);
    } else if (report.log.unread > 0) {
        //: A lower bound of a number of audit entries, put into "...其审计日志中有%1无法读取..."
        count = tr("至少%1条").arg(report.log.unread);
    } else {
        //: Put into "...其审计日志中有%1无法读取..."
        count = tr("数量不明的条目");
    }
    // The message and the entry put the same count text into their %1 slot.
    QMessageBox::information(this, m_InformationTitle,
                             tr("恢复成功！但被替换的数据库已损坏，其审计日志中有%1无法读取，未能转入恢复后的数据库。"
                                "被替换的数据库已保留为：%2")
                                 .arg(count, QDir::toNativeSeparators(report.keptFile)),
                             QMessageBox::Ok);
    audit(AuditCode::ManualRestore,
          tr("手动恢复数据。被替换的数据库已损坏，其审计日志中有%1无法读取，未能转入；该数据库已保留为%2。")
              .arg(count, kept));
}
