/*
 * Drives the export page's documents. It checks the format, asks for the save path, shows a busy
 * dialog and hands the certificate or record to a worker thread. That thread runs the matching
 * writer with its own copies of the data and options. The writer's code comes back through
 * MessageBox_signals. Because that signal is emitted on the worker, the connected slot runs later
 * on this object's thread, where it joins the worker, removes the busy dialog, writes the audit
 * entry and shows the result. SetSystemInfo() supplies the unit, decimals, format and user, and
 * should precede any export. The raw-data workbook is written at once on the calling thread.
 */
#include "export/documents/DocumentExport.h"

#include "data/AuditCode.h"
#include "data/CalibrationBasis.h"
#include "data/Tool.h"
#include "export/documents/CertificateWriter.h"
#include "export/documents/GbtRecordWriter.h"
#include "export/documents/JjfRecordWriter.h"
#include "export/documents/RawDataWorkbook.h"
#include "export/office/ExcelDocument.h"
#include "export/office/WordDocument.h"
#include "widgets/QWaiting.h"
#include "widgets/SaveFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>
#include <QtDebug>

namespace {
// The format names are compared with the format text stored in the system info.
const QString Word = QStringLiteral("Word");
const QString Excel = QStringLiteral("Excel");
const QString Pdf = QStringLiteral("PDF");

// The writer of one document in one format, on the worker thread.
int writeDocument(DocumentExport::Type type, const QString &format, const ExportData &data,
                  const DocumentOptions &options, const QString &path)
{
    // Only Excel goes to the Excel writers; Word and PDF both go to the Word writers, which print
    // a PDF when options.pdf is set.
    if (format == Excel) {
        ExcelDocument excel;
        switch (type) {
        case DocumentExport::Certificate:
            return CertificateWriter::writeExcel(excel, data, options, path);
        case DocumentExport::JjfRecord:
            return JjfRecordWriter::writeExcel(excel, data, options, path);
        case DocumentExport::GbtRecord:
            return GbtRecordWriter::writeExcel(excel, data, options, path);
        }
    } else {
        WordDocument word;
        switch (type) {
        case DocumentExport::Certificate:
            return CertificateWriter::writeWord(word, data, options, path);
        case DocumentExport::JjfRecord:
            return JjfRecordWriter::writeWord(word, data, options, path);
        case DocumentExport::GbtRecord:
            return GbtRecordWriter::writeWord(word, data, options, path);
        }
    }
    return 0;
}

// The lock file an office leaves beside a document it has open (or had, when
// it ended without closing it). While it is there, the office refuses to
// write the document.
QString officeLockFile(const QString &path)
{
    // Example: for /data/report.doc this gives /data/.~lock.report.doc#.
    const QFileInfo target(path);
    return target.absoluteDir().filePath(QStringLiteral(".~lock.") + target.fileName() + QLatin1Char('#'));
}
} // namespace

DocumentExport::DocumentExport(QWidget *page)
    : QObject(page)
    , m_page(page)
    , m_templateDir(QCoreApplication::applicationDirPath())
{
    // Emitted from the worker thread, so the auto connection queues the call and the slot runs on
    // the GUI thread; the worker stays joinable until the slot joins it.
    connect(this, &DocumentExport::MessageBox_signals, this, &DocumentExport::MessageBox_slots);
}

DocumentExport::~DocumentExport()
{
    // Joins before m_worker is destroyed; destroying a joinable std::thread ends the program.
    if (m_worker.joinable())
        m_worker.join();
}

void DocumentExport::SetSystemInfo(Struct_SystemInfo *info)
{
    m_info = info;
    if (!info)
        return;
    // Unit and decimals are copied here, so a change to the settings takes effect on the next
    // call.
    m_decimals = info->TemperatureAccuracy;
    // As on the page: any setting other than "℉" (an empty one included) is ℃,
    // and the documents print the unit they work in.
    m_unit = info->TemperatureUnit == QStringLiteral("℉") ? QStringLiteral("℉") : QStringLiteral("℃");
    m_format = info->Format;
    m_user = info->CurrentUser;
}

QString DocumentExport::failureText() const
{
    const QString lock = officeLockFile(m_exportPath);
    // The lock file is named only when an export path is known and the lock is on disk at the
    // moment the message is built.
    if (m_exportPath.isEmpty() || !QFileInfo::exists(lock))
        return tr("数据导出失败！");
    return tr("数据导出失败！") + QLatin1Char('\n')
           + tr("文件已被锁定。请关闭正在使用它的程序；若没有程序在使用它，请删除锁定文件：")
           + QDir::toNativeSeparators(lock);
}

QString DocumentExport::noAnswerText() const
{
    return tr("办公软件（LibreOffice）没有响应，文档未导出！");
}

void DocumentExport::information(const QString &text)
{
    QMessageBox::information(m_page, tr("提示"), text);
}

void DocumentExport::warning(const QString &text)
{
    QMessageBox::information(m_page, tr("警告"), text);
}

bool DocumentExport::formatIsKnown()
{
    if (m_format == Word || m_format == Excel || m_format == Pdf)
        return true;
    // Nothing is written for a format the writers do not know.
    qDebug().noquote() << QStringLiteral("导出格式无效:") << m_format;
    warning(tr("导出格式无效，请在系统设置中选择导出格式！"));
    return false;
}

bool DocumentExport::chooseFile(const QString &filter, QString &path)
{
    path = SaveFileDialog::getSaveFileName(m_page, tr("保存文件"), filter);
    // A cancelled dialog gives a null path.
    return !path.isNull();
}

void DocumentExport::exportCertificate(const ExportData &data)
{
    // A second click while a worker runs is ignored with no message.
    if (isRunning() || !formatIsKnown())
        return;
    start(Certificate, data);
}

void DocumentExport::exportRecord(const ExportData &data)
{
    if (isRunning() || !formatIsKnown())
        return;
    // With no system info the basis is an empty text, which goes to isGbt() like any other.
    const bool gbt = CalibrationBasis::isGbt(m_info ? m_info->CalibrationBasis : QString());
    start(gbt ? GbtRecord : JjfRecord, data);
}

void DocumentExport::start(Type type, const ExportData &data)
{
    // The filter follows the format, with *.xls unless the format is Word or PDF.
    QString filter = QStringLiteral("Config Files (*.xls)");
    if (m_format == Word)
        filter = QStringLiteral("Config Files (*.doc)");
    else if (m_format == Pdf)
        filter = QStringLiteral("Config Files (*.pdf)");
    QString path;
    if (!chooseFile(filter, path))
        return;
    // The path is kept before the probe check, so failureText() and exportPath() refer to the file
    // just chosen even if the export stops here.
    m_exportPath = path;
    // The probe limit is checked only for the JJF record, and only after the file was chosen.
    if (type == JjfRecord && data.channelCount() > JjfRecordWriter::MaxProbes) {
        warning(tr("不支持导出超过15个探头！"));
        return;
    }

    // The project name is kept for the audit text written when the worker reports back.
    m_projectName = data.Project.CalibrationName;
    m_busy = new QWaiting(m_page);
    m_busy->setText(tr("数据导出中，请稍等..."));
    m_busy->show();

    DocumentOptions options;
    options.unit = m_unit;
    options.decimals = m_decimals;
    options.pdf = m_format == Pdf;
    options.templateDir = m_templateDir;
    // The worker has its own copies: the page may change nothing it reads.
    m_worker = std::thread([this, type, format = m_format, data, options, path] {
        emit MessageBox_signals(type, writeDocument(type, format, data, options, path));
    });
}

void DocumentExport::MessageBox_slots(int type, int code)
{
    // Joining first makes isRunning() false again before any message box can start a new export.
    if (m_worker.joinable())
        m_worker.join();
    // m_busy is a QPointer, so it is null if the dialog was already destroyed along with the page.
    if (m_busy) {
        m_busy->hide();
        delete m_busy;
    }

    switch (type) {
    case JjfRecord:
    case GbtRecord:
        // Zero and below count as written.
        if (code <= 0) {
            qDebug().noquote() << QStringLiteral("校准记录导出路径为:") + m_exportPath;
            Tool::SaveAuditLog(AuditCode::ExportRecord, m_user.Name, tr("校准记录导出：") + m_projectName);
            information(tr("数据导出成功！"));
        } else {
            qDebug().noquote() << QStringLiteral("校准记录导出错误码为：") + QString::number(code);
            // For the GB/T record, codes up to NoDurationError are analysis failures reported
            // before any template was opened.
            if (type == GbtRecord && code <= GbtRecordWriter::NoDurationError)
                warning(tr("数据异常，计算失败！"));
            else if (code == (type == GbtRecord ? int(GbtRecordWriter::OfficeNoAnswer)
                                                : int(JjfRecordWriter::OfficeNoAnswer)))
                warning(noAnswerText());
            else if (code == (type == GbtRecord ? int(GbtRecordWriter::TemplateNotOpened)
                                                : int(JjfRecordWriter::TemplateNotOpened)))
                warning(tr("模板打开失败！"));
            else
                warning(failureText());
        }
        break;
    case Certificate:
        if (code <= 0) {
            qDebug().noquote() << QStringLiteral("校准证书导出路径为:") + m_exportPath;
            Tool::SaveAuditLog(AuditCode::ExportCertificate, m_user.Name, tr("校准证书导出：") + m_projectName);
            information(tr("数据导出成功！"));
        } else {
            qDebug().noquote() << QStringLiteral("校准证书导出错误码为：") + QString::number(code);
            if (code == CertificateWriter::TemplateNotOpened)
                warning(tr("模板打开失败！"));
            else if (code == CertificateWriter::OfficeNoAnswer)
                warning(noAnswerText());
            else
                warning(failureText());
        }
        break;
    // An unknown type shows nothing and emits no exportFinished.
    default:
        return;
    }
    emit exportFinished();
}

void DocumentExport::exportRawData(const ExportData &data)
{
    if (isRunning())
        return;
    QString path;
    // libxlsxwriter writes an XLSX workbook, and its name says so.
    if (!chooseFile(QStringLiteral("Config Files (*.xlsx)"), path))
        return;
    qDebug().noquote() << QStringLiteral("原始数据导出路径为:") + path;
    // Written synchronously with no busy dialog; codes below 1 count as success.
    const int code = RawDataWorkbook::write(data, m_unit, m_decimals, path);
    if (code < 1) {
        Tool::SaveAuditLog(AuditCode::ExportRawData, m_user.Name, tr("原始数据导出：") + data.Project.CalibrationName);
        information(tr("数据导出成功！"));
    } else {
        qDebug().noquote() << QStringLiteral("原始数据导出错误码为：") + QString::number(code);
        warning(tr("数据导出失败！"));
    }
    emit exportFinished();
}
