#pragma once

#include "data/Struct_SystemInfo.h"

#include <QList>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QIODevice;
class QLabel;
class QLineEdit;
class QPainter;
class QPdfWriter;
class QPushButton;
class QTableWidget;

// The audit-log page (page 5): the entries of the audit log, filtered by a time
// range, one operator and a part of the type text, and printed as a PDF report.
class AuditLog : public QWidget
{
    Q_OBJECT

public:
    explicit AuditLog(QWidget *parent = nullptr);

    // Copies the logged-in user, lists the accounts and shows every entry.
    void SetSystemInfo(Struct_SystemInfo *info);
    // The table's columns and the filter's defaults.
    void InitTable();
    // Fills the table with the entries the filter finds, the last one found on top.
    void ShowAuditLog(QString start, QString end, QString operatorName, QString type);

    // Writes `rows` (time, operator, type, details each) as the A4 report,
    // its columns as wide as their texts need, wrapping where the page is
    // too narrow. False when the painter cannot start on the device or
    // cannot finish.
    static bool WriteReport(QIODevice *device, const QList<QStringList> &rows);
    // The report's page header over the four columns (left edges and widths;
    // without them the page's 6 : 3 : 6 : 9 parts); a row other than 0 starts
    // a new page first.
    static void DrawPdfHeader(QPdfWriter *writer, QPainter *painter, int row, int width,
                              QVector<QRect> columns = QVector<QRect>());
    // The report's four column titles.
    static QStringList ReportTitles();
    // The report's font: "宋体" where the system has it, else a Latin face
    // followed by the Song-style Noto CJK face.
    static QStringList ReportFontFamilies();

public slots:
    void Search_clicked();
    void Download_clicked();

private:
    void setupUi();
    QList<QStringList> shownRows() const;

    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QString m_InformationTitle;

    QLabel *label_Start = nullptr;
    QDateTimeEdit *dateTimeEdit_Start = nullptr;
    QLabel *label_End = nullptr;
    QDateTimeEdit *dateTimeEdit_End = nullptr;
    QLabel *label_Operator = nullptr;
    QComboBox *comboBox_Operator = nullptr;
    QLabel *label_Type = nullptr;
    QLineEdit *lineEdit_Type = nullptr;
    QPushButton *pushButton_Search = nullptr;
    QPushButton *pushButton_Download = nullptr;
    QTableWidget *tableWidget_List = nullptr;
};
