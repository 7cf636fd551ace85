#pragma once

#include "data/Struct_SystemInfo.h"
#include "export/ExportData.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <thread>

class QWaiting;
class QWidget;

// The documents of the data-export page, from the moment the page has its
// data: the save dialog, the busy dialog over the page, the worker that fills
// the certificate or the record through the office, and the result message
// with its audit entry; the raw-data workbook at once on the GUI thread.
//
// The page owns one (a child of the page) and calls it from its buttons:
//   Certificate_clicked: selection check, formatIsKnown, LoadCalibrationData,
//     LoadCyclicFiles, DetectRateSegments (with rate rows), plateau dialog;
//     then exportCertificate(data).
//   Record_clicked: the same steps; then exportRecord(data).
//   RawData_clicked: selection check, LoadCalibrationData; then exportRawData(data).
// The busy dialog keeps the user away from the page while a worker runs.
class DocumentExport : public QObject
{
    Q_OBJECT

public:
    // Kinds of the worker's report.
    enum Type {
        JjfRecord = 1,
        Certificate = 2,
        GbtRecord = 3,
    };

    explicit DocumentExport(QWidget *page);
    // Waits for a running worker; the office calls it makes are all timed.
    ~DocumentExport() override;

    // Copies the decimals, the unit, the export format and the user; the
    // calibration basis is read from the record when a record is exported.
    void SetSystemInfo(Struct_SystemInfo *info);
    // The folder of the templates; the program's own folder unless set.
    void setTemplateDirectory(const QString &directory) { m_templateDir = directory; }

    void exportCertificate(const ExportData &data);
    // The GB/T record under the GB/T basis, the JJF record (at most 15 probes) otherwise.
    void exportRecord(const ExportData &data);
    void exportRawData(const ExportData &data);

    // Whether a writer knows the export format; says so to the user when not.
    bool formatIsKnown();

    bool isRunning() const { return m_worker.joinable(); }
    // The file of the last certificate or record export.
    QString exportPath() const { return m_exportPath; }

signals:
    // From the worker: the document's kind and its writer's code (0 written).
    void MessageBox_signals(int type, int code);
    // After the result of a certificate, record or raw-data export was shown.
    void exportFinished();

public slots:
    void MessageBox_slots(int type, int code);

private:
    // The save dialog; false when cancelled.
    bool chooseFile(const QString &filter, QString &path);
    void start(Type type, const ExportData &data);
    // "数据导出失败！", naming the office's lock file when one lies beside the target.
    QString failureText() const;
    // The office did not answer while it opened the template, and was ended.
    QString noAnswerText() const;
    void information(const QString &text);
    void warning(const QString &text);

    QWidget *m_page;
    Struct_SystemInfo *m_info = nullptr;
    int m_decimals = 0;
    QString m_unit;
    QString m_format;
    Tool::Struct_UesrManagement m_user;
    QString m_templateDir;
    QString m_exportPath;
    QString m_projectName;
    QPointer<QWaiting> m_busy;
    std::thread m_worker;
};
