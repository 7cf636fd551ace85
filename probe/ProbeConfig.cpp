/*
 * Reads and writes the probe pages' state in an INI file through QSettings. Each call builds its
 * own Settings object, so each load or save opens the file, works, and lets the destructor write
 * it back. Links and reference keys are driven by member-pointer tables, so a load and its save
 * walk the same groups and keys; a new field needs one table entry to be both read and written.
 * Keys indexed by point are numbered from 1.
 */
#include "probe/ProbeConfig.h"

#include "instruments/CommSettingsFile.h"

#include <QSettings>

namespace {
// Fixes INI format and UTF-8, so non-ASCII values such as the Chinese texts round-trip. text()
// yields an empty string for a missing key, because an invalid QVariant converts to empty.
struct Settings : QSettings
{
    explicit Settings(const QString &fileName)
        : QSettings(fileName, QSettings::IniFormat)
    {
        setIniCodec("UTF-8");
    }
    QString text(const QString &key) const { return value(key).toString(); }
};

// Pairs each group name with the ProbeLinks member it fills, so loadLinks and saveLinks cover the
// same three links in the same order.
struct LinkGroup
{
    QString group;
    Struct_CommSettings ProbeLinks::*link;
};
const LinkGroup LinkGroups[] = {{CommSettingsFile::BathGroup(), &ProbeLinks::Field},
                                {CommSettingsFile::ReferenceGroup(), &ProbeLinks::Criteria},
                                {CommSettingsFile::CollectorGroup(), &ProbeLinks::Collection}};

// Turns a 0-based index into a 1-based key: ("TSet/Temp", 0) gives "TSet/Temp1".
QString numbered(const char *key, int index)
{
    return QLatin1String(key) + QString::number(index + 1);
}

// The keys of TStandardizer that name the reference channel, with their fields.
struct ReferenceKey
{
    const char *key;
    QString ProbeReference::*field;
};
// Every reference field is stored and read back as plain text; a missing key leaves the field
// empty.
const ReferenceKey ReferenceKeys[] = {
    {"TStandardizer/Number", &ProbeReference::Number}, {"TStandardizer/Mode", &ProbeReference::Mode},
    {"TStandardizer/R0", &ProbeReference::R0},         {"TStandardizer/A4", &ProbeReference::A4},
    {"TStandardizer/B4", &ProbeReference::B4},         {"TStandardizer/A", &ProbeReference::A},
    {"TStandardizer/B", &ProbeReference::B},           {"TStandardizer/C", &ProbeReference::C},
    {"TStandardizer/D", &ProbeReference::D},
};
} // namespace

// Each group's link record is parsed by CommSettingsFile::Read from the same open Settings object.
ProbeLinks ProbeConfig::loadLinks(const QString &fileName)
{
    Settings settings(fileName);
    ProbeLinks links;
    for (const LinkGroup &g : LinkGroups)
        links.*g.link = CommSettingsFile::Read(settings, g.group);
    return links;
}

void ProbeConfig::saveLinks(const QString &fileName, const ProbeLinks &links)
{
    Settings settings(fileName);
    for (const LinkGroup &g : LinkGroups)
        CommSettingsFile::Write(settings, g.group, links.*g.link);
}

ProbeReference ProbeConfig::loadReference(const QString &fileName)
{
    Settings settings(fileName);
    ProbeReference reference;
    for (const ReferenceKey &key : ReferenceKeys)
        reference.*key.field = settings.text(QLatin1String(key.key));
    return reference;
}

void ProbeConfig::saveReference(const QString &fileName, const ProbeReference &reference)
{
    Settings settings(fileName);
    for (const ReferenceKey &key : ReferenceKeys)
        settings.setValue(QLatin1String(key.key), reference.*key.field);
}

// Reads exactly MaxPoints set points; a missing Liquid key reads as false, because an invalid
// QVariant converts to false.
ProbePageSettings ProbeConfig::loadPage(const QString &fileName)
{
    Settings settings(fileName);
    ProbePageSettings page;
    page.Delay = settings.text(QStringLiteral("TStandardizer/Delay"));
    page.Index = settings.text(QStringLiteral("TStandardizer/Index"));
    for (int n = 0; n < ProbeProgress::MaxPoints; ++n) {
        page.Temps[n] = settings.text(numbered("TSet/Temp", n));
        page.Liquids[n] = settings.value(numbered("TSet/Liquid", n)).toBool();
    }
    return page;
}

void ProbeConfig::savePage(const QString &fileName, const ProbePageSettings &page)
{
    Settings settings(fileName);
    settings.setValue(QStringLiteral("TStandardizer/Delay"), page.Delay);
    settings.setValue(QStringLiteral("TStandardizer/Index"), page.Index);
    for (int n = 0; n < ProbeProgress::MaxPoints; ++n) {
        settings.setValue(numbered("TSet/Temp", n), page.Temps[n]);
        settings.setValue(numbered("TSet/Liquid", n), page.Liquids[n]);
    }
}

// The lists are read with toStringList, so a missing key gives an empty list, as it does for an
// owner that was never written.
ProbeProgress ProbeConfig::loadProgress(const QString &fileName)
{
    Settings settings(fileName);
    ProbeProgress progress;
    progress.ProgressOwner = settings.text(QStringLiteral("TChannel/Channel"));
    progress.CalibrationTemp = settings.value(QStringLiteral("TCalibration/CalibrationTemp")).toStringList();
    progress.VerificationTemp = settings.value(QStringLiteral("TVerification/VerificationTemp")).toStringList();
    for (int n = 0; n < ProbeProgress::MaxPoints; ++n) {
        progress.DeviceOhm[n] = settings.value(numbered("TCalibration/DeviceOhm", n)).toStringList();
        progress.DeviceTemp[n] = settings.value(numbered("TVerification/DeviceTemp", n)).toStringList();
    }
    return progress;
}

// Writes all MaxPoints point lists, empty ones included, so lists left over from an earlier run
// are overwritten rather than read back later.
void ProbeConfig::saveProgress(const QString &fileName, const ProbeProgress &progress)
{
    Settings settings(fileName);
    settings.setValue(QStringLiteral("TChannel/Channel"), progress.ProgressOwner);
    settings.setValue(QStringLiteral("TCalibration/CalibrationTemp"), progress.CalibrationTemp);
    settings.setValue(QStringLiteral("TVerification/VerificationTemp"), progress.VerificationTemp);
    for (int n = 0; n < ProbeProgress::MaxPoints; ++n) {
        settings.setValue(numbered("TCalibration/DeviceOhm", n), progress.DeviceOhm[n]);
        settings.setValue(numbered("TVerification/DeviceTemp", n), progress.DeviceTemp[n]);
    }
}
