#pragma once

#include "data/Struct_SystemInfo.h"
#include "export/ExportData.h"
#include "export/ExportLoadStatus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class ChartView;
class QAction;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWaiting;
class DocumentExport;

// The data-export page (page 3): the stored projects, the chart of the one
// picked, its main fields, its deletion, and the exports of its documents.
class DataExport : public QWidget
{
    Q_OBJECT

public:
    explicit DataExport(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned), copies the display settings
    // and the logged-in user, builds the view and lists the projects.
    void SetSystemInfo(Struct_SystemInfo *info);

    // Loading an export of the selected project; each shows its message and
    // returns false when the export cannot go on.
    bool LoadCalibrationData();
    bool LoadCyclicFiles();
    bool DetectRateSegments();

    // The results of both bases from the loaded rows, the ramps and the
    // confirmed plateaus, in the display unit with the page's decimals.
    QStringList JJF_RateAnalysisData() const;
    QList<QList<double>> JJF_UniformityAnalysisData() const;
    QString GBT_GetVolatility() const;
    QString GBT_GetAccuracy() const;
    QString GBT_GetUniformity() const;
    QString GBT_GetDurationError() const;

    // The selected project with its rows, steps, ramps and plateaus; a document
    // worker takes a copy.
    const ExportData &Data() const { return m_Data; }

signals:
    // From an export worker: type (1 JJF record, 2 certificate, 3 GB/T record)
    // and the writer's code.
    void MessageBox_signals(int type, int code);

public slots:
    void Query_clicked();
    void Record_clicked();
    void RawData_clicked();
    void Certificate_clicked();
    void TempAdd_clicked();
    void TempDelete_clicked();
    void TimeAdd_clicked();
    void TimeDelete_clicked();
    void DisplayRange_clicked();
    void TableWidget_clicked(int row, int column);
    void onGrpMenuTriggered(QAction *action);
    void MessageBox_slots(int type, int code);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setupUi();
    void InitView();
    void RefreshProjectList();
    void ShowTrendChart(Tool::Struct_Calibration project);
    void ShowProjectInfo(Tool::Struct_Calibration project);
    void fillTable();
    void warn(const QString &text);
    bool report(const ExportLoadStatus &status);
    // The selection check, the loading and the plateau confirmation that every
    // certificate or record export starts with.
    bool PrepareDocumentData();
    // Hands a prepared export to the document writers.
    void StartDocumentExport(int type);

    QString m_InformationTitle;
    QString m_WarningTitle;
    int m_Decimals = 0;
    QString m_Unit;
    QString m_Format;
    QMenu *m_Menu = nullptr;
    QWaiting *m_Waiting = nullptr;
    DocumentExport *m_DocumentExport = nullptr;
    QAction *m_DeleteAction = nullptr;
    ChartView *m_Chart = nullptr;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QList<Tool::Struct_Calibration> m_Projects;
    QString m_ExportPath;
    // The picked project (an empty CalibrationName: none) and its lists.
    ExportData m_Data;

    QGroupBox *groupBox_Project = nullptr;
    QLineEdit *lineEdit_Query = nullptr;
    QPushButton *pushButton_Query = nullptr;
    QTableWidget *tableWidget_Data = nullptr;
    QGroupBox *groupBox_Chart = nullptr;
    QVBoxLayout *verticalLayout_Chart = nullptr;
    QLabel *label_DisplayRange = nullptr;
    QDateTimeEdit *dateTimeEdit_DisplayRange1 = nullptr;
    QLabel *label_DisplayRange1 = nullptr;
    QDateTimeEdit *dateTimeEdit_DisplayRange2 = nullptr;
    QLabel *label_LeftRange = nullptr;
    QLineEdit *lineEdit_LeftRange1 = nullptr;
    QLabel *label_LeftRange1 = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEdit_LeftRange2 = nullptr;
    QLabel *label_LeftRange2 = nullptr;
    QPushButton *pushButton_DisplayRange = nullptr;
    QLabel *label_TimeTagging = nullptr;
    QDateTimeEdit *dateTimeEdit_TimeTagging = nullptr;
    QLabel *label_TimeRemarks = nullptr;
    QLineEdit *lineEdit_TimeRemarks = nullptr;
    QPushButton *pushButton_TimeAdd = nullptr;
    QPushButton *pushButton_TimeDelete = nullptr;
    QLabel *label_TempTagging = nullptr;
    QLineEdit *lineEdit_TempTagging = nullptr;
    QLabel *label_TempTagging_1 = nullptr;
    QLabel *label_TempRemarks = nullptr;
    QLineEdit *lineEdit_TempRemarks = nullptr;
    QPushButton *pushButton_TempAdd = nullptr;
    QPushButton *pushButton_TempDelete = nullptr;
    QGroupBox *groupBox = nullptr;
    QPlainTextEdit *plainTextEdit = nullptr;
    QPushButton *pushButton_Certificate = nullptr;
    QPushButton *pushButton_Record = nullptr;
    QPushButton *pushButton_RawData = nullptr;
};
