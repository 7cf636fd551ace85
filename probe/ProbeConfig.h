#pragma once

#include "instruments/Struct_CommSettings.h"
#include "probe/ProbeProgress.h"

#include <QString>

#include <array>

// The three instrument links of a probe run (groups TField, TCriteria and
// TCollection of "config.ini").
struct ProbeLinks
{
    Struct_CommSettings Field;
    Struct_CommSettings Criteria;
    Struct_CommSettings Collection;
};

// The reference channel as the page shows it: channel ("CH101"), mode
// ("PT385-4W") and its seven coefficients (group TStandardizer).
struct ProbeReference
{
    QString Number;
    QString Mode;
    QString A;
    QString B;
    QString C;
    QString D;
    QString R0;
    QString A4;
    QString B4;
};

// What only the page keeps: stability delay and index, set points and
// change-liquid flags (groups TStandardizer and TSet).
struct ProbePageSettings
{
    QString Delay;
    QString Index;
    std::array<QString, ProbeProgress::MaxPoints> Temps;
    std::array<bool, ProbeProgress::MaxPoints> Liquids{};
};

// The probe pages' state in "config.ini". Each call opens the file for its
// one operation; a missing key reads as empty, an empty list or false, and
// errors of the file are not reported.
class ProbeConfig
{
public:
    ProbeConfig() = delete;

    static QString defaultFile() { return QStringLiteral("config.ini"); }

    static ProbeLinks loadLinks(const QString &fileName);
    static void saveLinks(const QString &fileName, const ProbeLinks &links);

    static ProbeReference loadReference(const QString &fileName);
    static void saveReference(const QString &fileName, const ProbeReference &reference);

    static ProbePageSettings loadPage(const QString &fileName);
    static void savePage(const QString &fileName, const ProbePageSettings &page);

    // The owner, both done lists and the eighteen point lists.
    static ProbeProgress loadProgress(const QString &fileName);
    static void saveProgress(const QString &fileName, const ProbeProgress &progress);
};
