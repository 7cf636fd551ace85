/*
 * Declares a class with only static members that stands between the pages and the SQLite tables.
 * Each table has one plain record struct whose QString and bool fields follow the column order.
 * Pages build a record and pass it by value to an add or modify function, or read rows back into a
 * QList passed by reference; each function reports its outcome as a bool. Beside these sit audit
 * logging, the rights check, temperature unit conversion and list helpers. resetDefaultCyclicFiles
 * rebuilds the two built-in cycle programmes from deleteCyclicFile and addCyclicFile.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The database layer and the small helpers that every page uses. Only static
// members; never instantiated. Every function runs on the GUI thread, on the
// default database connection, and binds every value it passes to SQLite.
class Tool
{
public:
    // The deleted constructor turns any attempt to create a Tool into a compile error, so every
    // call goes through Tool:: directly.
    Tool() = delete;

    // ---- Row records: one field per column, in column order ----

    struct Struct_UesrManagement
    {
        // deleteUesrManagement, getUesrManagement and modifyUesrManagementError take a name
        // string, not a record, to pick a single user.
        QString Name;
        QString Password;       // salted hash, see PasswordHash
        QString Rights;         // role: "管理员", "主管" or "操作员"
        QString State;          // "正常" or "锁定"
        QString CreatedTime;
        QString ExpirationDate;
        // ErrorsNumber is kept as text, not an int. modifyUesrManagementError writes it together
        // with State in one call, so a caller converts the count to text itself and passes the new
        // State alongside it.
        QString ErrorsNumber;
        QString Problem;
        QString Answer;         // salted hash, see PasswordHash
        QString Remarks;
        // Every right flag from here down to Format defaults to false, so a record built without
        // setting them grants nothing. hasRight is handed such a record together with a label.
        bool SQLBackups = false;
        bool CompanyName = false;
        bool SystemSet = false;
        bool PCRDeviceAdd = false;
        bool PCRDeviceModify = false;
        bool PCRDeviceDelete = false;
        bool ElectrometerAdd = false;
        bool ElectrometerModify = false;
        bool ElectrometerDelete = false;
        bool ElectrometerScan = false;
        bool StandardizerAdd = false;
        bool StandardizerDelete = false;
        bool CyclicFileAdd = false;
        bool CyclicFileDelete = false;
        bool LayoutAdd = false;
        bool LayoutDelete = false;
        bool CalibrationStartUp = false;
        bool DeleteData = false;
        bool CalibrationReport = false;
        bool OriginalRecord = false;
        bool Custom = false;
        bool AdminAdd = false;
        bool AdminDelete = false;
        bool LogDownload = false;
        bool Format = false;
    };

    // deletePCRDevice and getPCRDevice take a number. modifyPCRDeviceCalibrationDate instead picks
    // the row by serial number and changes only the calibration date.
    struct Struct_PCRDevice
    {
        QString Number;
        QString DeviceName;
        QString DeviceModel;
        QString SerialNumber;
        QString Manufacturer;
        QString CalibrationMode;
        QString CalibrationDate;
        QString CalibrationCycle;
        QString CertificateNumber;
        QString Remarks;
    };

    struct Struct_Electrometer
    {
        QString Number;
        QString DeviceName;
        QString DeviceModel;
        QString Manufacturer;
        QString SerialNumber;
        QString CalibrationState;
        QString CertificateNumber;
        QString CalibrationCycle;
        QString Uncertain;
        QString SignalMode;
        QString IP_COM;
        QString Port_BaudRate;
    };

    // ModifyStandardizer takes only a number and the four coefficients B0_R0 to B3.
    // getStandardizerName looks rows up by a name string, where getStandardizer takes a number.
    struct Struct_Standardizer
    {
        QString Number;
        QString Name;
        QString ChannelCount;
        QString Time;
        QString ChannelNames;
        QString ChannelNumbers;
        QString Sensors;
        QString Conversions;
        QString Spare;
        QString Scales;
        QString Offsets;
        QString B0_R0;
        QString B1;
        QString B2;
        QString B3;
    };

    // StepNumbers, Temperatures and Durations each hold one comma-joined entry per step, and
    // StepCount is their length. For example, the builder in ToolCyclicProgrammes.cpp turns
    // temperatures 45,95,45 at 3 minutes into StepCount "3", StepNumbers "1,2,3" and Durations
    // "3,3,3".
    struct Struct_CyclicFile
    {
        QString Number;
        QString Name;
        QString StepCount;
        QString Time;
        QString StepNumbers;
        QString Temperatures;
        QString Durations;
    };

    // Name is what deleteLayout and getLayout take. Count and Points are text like every other
    // column here.
    struct Struct_Layout
    {
        QString Name;
        QString Count;
        QString Points;
        QString Image;
    };

    // The PCR device's name, model, serial number, manufacturer and certificate number are held as
    // this record's own columns rather than as a reference to a PCRDevice row.
    struct Struct_Calibration
    {
        QString CalibrationName;
        QString Company;
        QString ProjectRemarks;
        QString Time;
        QString Interval;
        QString AmbientTemperature;
        QString AmbientHumidity;
        QString AmbientPressure;
        QString Calibrated;
        QString Checked;
        QString PCRDeviceName;
        QString PCRDeviceModel;
        QString PCRSerialNumber;
        QString PCRManufacturer;
        QString PCRCertificateNumber;
        QString ElectrometerName;
        QString StandardizerName;
        QString ChannelCount;
        QString ChannelNumbers;
        QString StandardizerSpare;
        QString UniformityFile;
        QString RateFile;
        QString LinearData;
        QString LayoutName;
        QString LayoutPoints;
    };

    struct Struct_CalibrationData
    {
        QString Name;
        QString Model;
        QString Time;
        QString Values;
    };

    // The field order matches the four values SaveAuditLog inserts. Time is local time formatted
    // as yyyy-MM-dd hh:mm:ss.zzz, and Type is the type text translated at the moment of logging,
    // not the numeric code.
    struct Struct_AuditLog
    {
        QString Time;
        QString Operator;
        QString Type;
        QString Details;
    };

    // ---- Record functions ----
    // A get with an empty key reads all rows. A query takes a SELECT statement
    // with placeholders ("?" or ":name") and the values to bind to them, in
    // order; no caller ever pastes a value into the statement text.

    static bool addUesrManagement(Struct_UesrManagement user);
    static bool modifyUesrManagement(Struct_UesrManagement user);
    static bool modifyUesrManagementError(QString name, QString errorsNumber, QString state);
    static bool deleteUesrManagement(QString name);
    static bool getUesrManagement(QList<Struct_UesrManagement> &list, QString name);
    // values defaults to an empty list, which suits a statement with no placeholders.
    static bool queryUesrManagement(QList<Struct_UesrManagement> &list, QString statement,
                                    QVariantList values = QVariantList());

    static bool addPCRDevice(Struct_PCRDevice device);
    static bool ModifyPCRDevice(Struct_PCRDevice device);
    static bool modifyPCRDeviceCalibrationDate(QString serialNumber, QString date);
    static bool deletePCRDevice(QString number);
    static bool getPCRDevice(QList<Struct_PCRDevice> &list, QString number);

    static bool addElectrometer(Struct_Electrometer electrometer);
    static bool ModifyElectrometer(Struct_Electrometer electrometer);
    static bool deleteElectrometer(QString number);
    static bool getElectrometer(QList<Struct_Electrometer> &list, QString number);

    static bool addStandardizer(Struct_Standardizer standardizer);
    static bool ModifyStandardizer(QString number, QString b0, QString b1, QString b2, QString b3);
    static bool deleteStandardizer(QString number);
    static bool getStandardizer(QList<Struct_Standardizer> &list, QString number);
    static bool getStandardizerName(QList<Struct_Standardizer> &list, QString name);

    static bool addCyclicFile(Struct_CyclicFile cyclicFile);
    static bool deleteCyclicFile(QString number);
    static bool getCyclicFile(QList<Struct_CyclicFile> &list, QString number);
    // As with queryUesrManagement, a statement without placeholders can leave values at its empty
    // default.
    static bool queryCyclicFile(QList<Struct_CyclicFile> &list, QString statement,
                                QVariantList values = QVariantList());

    static bool addLayout(Struct_Layout layout);
    static bool deleteLayout(QString name);
    static bool getLayout(QList<Struct_Layout> &list, QString name);

    static bool addCalibration(Struct_Calibration calibration);
    static bool deleteCalibration(QString name);
    static bool getCalibration(QList<Struct_Calibration> &list, QString name);
    static bool queryCalibration(QList<Struct_Calibration> &list, QString statement,
                                 QVariantList values = QVariantList());

    static bool addCalibrationData(Struct_CalibrationData data);
    static bool deleteCalibrationData(QString name);
    static bool getCalibrationData(QList<Struct_CalibrationData> &list, QString name);
    static bool queryCalibrationData(QList<Struct_CalibrationData> &list, QString statement,
                                     QVariantList values = QVariantList());

    // All four filters are passed as text. Time is stored in the zero-padded format above, so its
    // text order follows time order.
    static bool getAuditLog(QList<Struct_AuditLog> &list, QString from, QString to, QString operatorName,
                            QString type);

    // Values are grouped under a category string. getDataSheet reads that category's values into
    // the list passed by reference.
    static bool addDataSheet(QString category, QString value);
    static bool getDataSheet(QString category, QStringList &list);

    // Escapes "\", "%" and "_" so that a text matches itself in a LIKE pattern
    // written with ESCAPE '\'.
    static QString escapeLike(QString text);

    // ---- Audit log ----
    static void SaveAuditLog(int type, QString operatorName, QString details);
    // SaveAuditLog uses this to fill the Type column. A code not in the table yields the
    // untranslated text Error.
    static QString auditLogTypeText(int type);

    // ---- Rights ----
    static bool hasRight(QString label, Struct_UesrManagement user);

    // ---- Stored vocabulary, temperature units, list helpers ----
    static QString toDisplayText(QString text);
    static QString toStoredText(QString text);
    static QStringList translateList(QStringList list);
    // Takes a Celsius value and a target unit. The List and Text variants below take the same unit
    // and difference arguments, and the Text ones also take a decimals count.
    static double convertTemperature(double celsius, QString unit, bool difference);
    static QList<double> convertTemperatureList(QList<double> celsius, QString unit, bool difference);
    static QString convertTemperatureText(QString celsius, QString unit, int decimals, bool difference);
    static QStringList convertTemperatureTextList(QStringList celsius, QString unit, int decimals,
                                                  bool difference);
    static QString toCelsiusText(QString value, QString unit, int decimals, bool difference);
    // Unlike the conversion helpers, decimals comes first here and the list second.
    static QStringList doubleListToStringList(int decimals, QList<double> list);
    static QList<double> stringListToDoubleList(QStringList list);
    static int sumIntList(QList<int> list);
    static double sumDoubleList(QList<double> list);
    static QStringList serialPortNames();

    // ---- Built-in cycle programmes "1" and "2" ----
    static bool resetDefaultCyclicFiles(QString language, QString basis);
};
