#pragma once

#include "instruments/Struct_CommSettings.h"

#include <QDialog>
#include <QStringList>

class Device;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WorkerGuard;

// The communication-settings dialog "通讯": edits one instrument's link
// record in place (link kind, port and baud rate, address and TCP port, or
// Bluetooth device name) and tests the connection with a driver of the
// record's model. While a test runs the dialog cannot be closed, left or
// escaped, and its driver lives until the test has reported back.
class ThermistorScan : public QDialog
{
    Q_OBJECT
public:
    explicit ThermistorScan(QWidget *parent = nullptr);
    ~ThermistorScan() override;

    // Binds the record (not owned), offers its model's link kinds, makes the
    // test driver and shows the record. Once, right after construction.
    void SetDevice(Struct_CommSettings *settings);

    bool IsTesting() const { return testing; }

signals:
    void MessageBox_signals(QString title, QString text);

public slots:
    void OK_clicked();
    void Scan_clicked();
    void Communication_clicked(QString kind);
    void MessageBox_slots(QString title, QString text);
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void WriteForm();
    void therad_Test();

    const QStringList baudRates;
    bool testing = false;
    Device *device = nullptr;
    Struct_CommSettings *settings = nullptr;
    WorkerGuard *guard = nullptr;

    QGroupBox *groupBox_DeviceName = nullptr;
    QLabel *label_Communication = nullptr;
    QComboBox *comboBox_Communication = nullptr;
    QPushButton *pushButton_Scan = nullptr;
    QLabel *label_Com = nullptr;
    QLineEdit *lineEdit_Com = nullptr;
    QComboBox *comboBox_Com = nullptr;
    QLabel *label_BaudRate = nullptr;
    QLineEdit *lineEdit_BaudRate = nullptr;
    QComboBox *comboBox_BaudRate = nullptr;
    QPushButton *pushButton_OK = nullptr;
};
