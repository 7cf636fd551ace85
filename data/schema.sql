-- The tables of "PCR.db3". Rows are inserted without a column list and read by
-- position, so the column order of every table is part of the file format.
-- Every text column has TEXT affinity so that number texts read back exactly.

CREATE TABLE UesrManagement (
    Name TEXT NOT NULL UNIQUE,
    Password TEXT,
    Rights TEXT,
    State TEXT,
    CreatedTime TEXT,
    ExpirationDate TEXT,
    ErrorsNumber TEXT,
    Problem TEXT,
    Answer TEXT,
    Remarks TEXT,
    SQLBackups INTEGER,
    CompanyName INTEGER,
    SystemSet INTEGER,
    PCRDeviceAdd INTEGER,
    PCRDeviceModify INTEGER,
    PCRDeviceDelete INTEGER,
    ElectrometerAdd INTEGER,
    ElectrometerModify INTEGER,
    ElectrometerDelete INTEGER,
    ElectrometerScan INTEGER,
    StandardizerAdd INTEGER,
    StandardizerDelete INTEGER,
    CyclicFileAdd INTEGER,
    CyclicFileDelete INTEGER,
    LayoutAdd INTEGER,
    LayoutDelete INTEGER,
    CalibrationStartUp INTEGER,
    DeleteData INTEGER,
    CalibrationReport INTEGER,
    OriginalRecord INTEGER,
    Custom INTEGER,
    AdminAdd INTEGER,
    AdminDelete INTEGER,
    LogDownload INTEGER,
    Format INTEGER
);

CREATE TABLE PCRDevice (
    Number TEXT NOT NULL UNIQUE,
    DeviceName TEXT,
    DeviceModel TEXT,
    SerialNumber TEXT NOT NULL UNIQUE,
    Manufacturer TEXT,
    CalibrationMode TEXT,
    CalibrationDate TEXT,
    CalibrationCycle TEXT,
    CertificateNumber TEXT,
    Remarks TEXT
);

CREATE TABLE Electrometer (
    Number TEXT NOT NULL UNIQUE,
    DeviceName TEXT NOT NULL UNIQUE,
    DeviceModel TEXT,
    Manufacturer TEXT,
    SerialNumber TEXT,
    CalibrationState TEXT,
    CertificateNumber TEXT,
    CalibrationCycle TEXT,
    Uncertain TEXT,
    SignalMode TEXT,
    IP_COM TEXT,
    Port_BaudRate TEXT
);

CREATE TABLE Standardizer (
    Number TEXT,
    Name TEXT,
    ChannelCount TEXT,
    Time TEXT,
    ChannelNames TEXT,
    ChannelNumbers TEXT,
    Sensors TEXT,
    Conversions TEXT,
    Spare TEXT,
    Scales TEXT,
    Offsets TEXT,
    B0_R0 TEXT,
    B1 TEXT,
    B2 TEXT,
    B3 TEXT
);

CREATE TABLE CyclicFile (
    Number TEXT,
    Name TEXT,
    StepCount TEXT,
    Time TEXT,
    StepNumbers TEXT,
    Temperatures TEXT,
    Durations TEXT
);

CREATE TABLE Layout (
    Name TEXT NOT NULL UNIQUE,
    Count TEXT,
    Points TEXT,
    Image TEXT
);

CREATE TABLE Calibration (
    CalibrationName TEXT,
    Company TEXT,
    ProjectRemarks TEXT,
    Time TEXT,
    Interval TEXT,
    AmbientTemperature TEXT,
    AmbientHumidity TEXT,
    AmbientPressure TEXT,
    Calibrated TEXT,
    Checked TEXT,
    PCRDeviceName TEXT,
    PCRDeviceModel TEXT,
    PCRSerialNumber TEXT,
    PCRManufacturer TEXT,
    PCRCertificateNumber TEXT,
    ElectrometerName TEXT,
    StandardizerName TEXT,
    ChannelCount TEXT,
    ChannelNumbers TEXT,
    StandardizerSpare TEXT,
    UniformityFile TEXT,
    RateFile TEXT,
    LinearData TEXT,
    LayoutName TEXT,
    LayoutPoints TEXT
);

CREATE TABLE CalibrationData (
    Name TEXT,
    Model TEXT,
    Time TEXT,
    "Values" TEXT
);
CREATE INDEX CalibrationData_Name ON CalibrationData (Name);

CREATE TABLE AuditLog (
    Time TEXT,
    Operator TEXT,
    Type TEXT,
    Details TEXT
);

CREATE TABLE DataSheet (
    Name TEXT,
    Data TEXT
);
