/*
 * The About dialog shows the program's name, the version from the system record, service notes and
 * a button that opens the user guide in the interface's language. SetSystemInfo supplies the
 * version and the language. The guide is looked for in the working directory, and opening it goes
 * through a replaceable static function. A missing file and a missing handler each get their own
 * message.
 */
#include "admin/Help.h"

#include "widgets/TextRoom.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {
// The user guide of an interface language, as the translations go: Chinese
// for "中文", English for any other.
QString guideFile(const QString &language)
{
    return language == QStringLiteral("中文") ? QStringLiteral("help_zh.html") : QStringLiteral("help_en.html");
}
} // namespace

std::function<bool(const QString &)> Help::OpenWithDesktop = [](const QString &file) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // xdg-open starts, and reports success, even when nothing handles the
    // type; so the desktop is asked for the handler first.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), QMimeDatabase().mimeTypeForFile(file).name()});
    // Only a finished, successful query with empty output counts as no handler; a failed start, a
    // timeout after five seconds or a non-zero exit falls through to openUrl and its own result.
    if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
        && query.readAllStandardOutput().trimmed().isEmpty())
        return false;
#endif
    // On other platforms the desktop services' result is taken as it comes.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
};

Help::Help(QWidget *parent)
    : QDialog(parent)
{
    setupUi();
    setAutoFillBackground(true);
    setPalette(QPalette(QColor(240, 240, 240)));
}

void Help::setupUi()
{
    setObjectName(QStringLiteral("Help"));
    resize(382, 339);
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Help.png")));
    setStyleSheet(QStringLiteral("font-size:16pt;"));
    setWindowTitle(tr("关于"));

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);

    // Creates a label, stores it in the member passed by reference and returns it, so each call
    // can go straight into addWidget or a setter.
    auto label = [this](QLabel *&target, const char *name, const QString &text) {
        target = new QLabel(text, this);
        target->setObjectName(QLatin1String(name));
        return target;
    };
    label(label_pic, "label_pic", QString())->setStyleSheet(QStringLiteral("border-image: url(:/PCR/Image/pic.png);"));
    // The picture spans the two rows of name and version in the wider first column.
    grid->addWidget(label_pic, 0, 0, 2, 1);
    grid->addWidget(label(label_name, "label_name", tr("Lumivert")), 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(label(label_editiun, "label_editiun", tr("版本：")), 1, 1);
    grid->addWidget(label(label_editiun_4, "label_editiun_4", tr("售后服务：请联系设备供应商的技术支持部门")), 2, 0, 1, 2);
    grid->addWidget(label(label_editiun_6, "label_editiun_6", tr("服务时间：工作日 9:00–17:00")), 3, 0, 1, 2);
    grid->addWidget(label(label_editiun_3, "label_editiun_3",
                          tr("反馈问题时请附上软件版本和当天的日志文件，以便尽快查明原因。")),
                    4, 0, 1, 2);
    label_editiun_3->setWordWrap(true);
    TextRoom::holdWrappedLines(label_editiun_3);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    pushButton_Help = new QPushButton(tr("帮助"), this);
    pushButton_Help->setObjectName(QStringLiteral("pushButton_Help"));
    pushButton_OK = new QPushButton(tr("确定"), this);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    buttons->addWidget(pushButton_Help);
    buttons->addStretch();
    buttons->addWidget(pushButton_OK);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(pushButton_OK, &QPushButton::clicked, this, &Help::OK_clicked);
    connect(pushButton_Help, &QPushButton::clicked, this, &Help::Help_clicked);
}

void Help::SetSystemInfo(Struct_SystemInfo *info)
{
    // Without a record the version label keeps its bare prefix and the language stays empty, which
    // selects the English guide.
    if (!info)
        return;
    label_editiun->setText(tr("版本：") + info->Version);
    m_Language = info->Language;
}


void Help::OK_clicked()
{
    close();
}

void Help::Help_clicked()
{
    // Looked up in the working directory, as the program's other files.
    const QString file = QDir::current().absoluteFilePath(guideFile(m_Language));
    // The file is checked before any handler is asked, so a missing guide and a missing handler
    // give different messages.
    if (!QFileInfo(file).isFile()) {
        QMessageBox::information(this, tr("提示"), tr("帮助文件不存在！"), QMessageBox::Ok);
        return;
    }
    if (!OpenWithDesktop(file))
        QMessageBox::information(this, tr("提示"), tr("没有能打开帮助文件的程序！"), QMessageBox::Ok);
}
