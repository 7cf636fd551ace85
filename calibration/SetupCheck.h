#pragma once

#include "data/Tool.h"

#include <QString>

// The checks of a calibration project's set-up, apart from the dialog: the
// patterns its edits accept, and the first problem of a project in the order
// the user is told about them.
class SetupCheck
{
public:
    SetupCheck() = delete;

    // What the set-up dialog had to choose from and what it chose.
    struct Choice
    {
        bool hasDevice = false;
        bool hasInstrument = false;
        bool hasProbeFile = false;
        bool hasLayout = false;
        bool hasProgramme = false;
        bool uniformity = false;
        bool rate = false;
        QString ambientTemperature;   // as typed, in the unit shown
        Tool::Struct_Layout layout;
        Tool::Struct_Standardizer probeFile;
    };

    // The patterns of the edits; a text fits only when the whole text matches.
    static QString temperaturePattern() { return QStringLiteral("[-0-9.]+$"); }
    static QString humidityPattern() { return QStringLiteral("^([0-9]{1,2}|[1][0][0])$"); }
    // Whole mbar, 0 to 1100: every air pressure a laboratory can have.
    static QString pressurePattern() { return QStringLiteral("^([0-9]{1,3}|10[0-9][0-9]|1100)$"); }
    static QString intervalPattern() { return QStringLiteral("[0-9.]+$"); }

    // A value worth remembering or storing: it fits its pattern and, for the
    // temperature and the interval, reads as a number.
    static bool isTemperature(const QString &text);
    static bool isHumidity(const QString &text);
    static bool isPressure(const QString &text);
    static bool isInterval(const QString &text);

    // The first problem's message, empty when the project may go on.
    static QString problem(const Tool::Struct_Calibration &project, const Choice &choice);
};
