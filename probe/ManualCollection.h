#pragma once

#include "instruments/Struct_ChannelConfig.h"
#include "probe/ProbeConfig.h"

#include <QList>
#include <QStringList>

class Collection;
class Criteria;
class Field;

// The drivers of the manual collection dialog; the reference may be none (the
// operator types it) or the bath's own sensor.
struct ManualDrivers
{
    Field *field = nullptr;
    Collection *collection = nullptr;
    Criteria *criteria = nullptr;
};

// The driver jobs of the manual collection dialog, run on its worker threads:
// connecting, disconnecting and reading one point. They touch no widget and
// no progress; the dialog applies their results on the GUI thread.
class ManualCollection
{
public:
    ManualCollection() = delete;

    struct Outcome
    {
        bool Ok = false;
        // Why it failed, a source text of the context "ThermistorManual".
        const char *FailText = nullptr;
        // Lines for the log box, in order, translated.
        QStringList Log;
    };

    struct Reading
    {
        bool Ok = false;
        const char *FailText = nullptr;
        double Temperature = 0.0;
        QStringList Values;
    };

    // Opens the collector, the bath when it is the reference, and the
    // reference; then sets the bath up (when it is the reference), the
    // collector's channels and the reference's channel. A failure closes
    // again whatever this call opened, so that the next attempt can succeed.
    static Outcome Connect(const ManualDrivers &drivers, const ProbeLinks &links,
                           const QList<Struct_ChannelConfig> &collectorChannels,
                           const Struct_ChannelConfig &referenceChannel);
    static Outcome Disconnect(const ManualDrivers &drivers, const ProbeLinks &links);

    // The reference temperature (from the reference, or `typed` without one)
    // and one reading per probe channel.
    static Reading Collect(const ManualDrivers &drivers, double typed);

    // The log lines of a collected point; a verification adds each channel's
    // verdict, which passes only below the limit.
    static QStringList PointLog(int index, double temperature, const QStringList &readings, bool verification);

    static bool BathIsReference(const ProbeLinks &links) { return links.Criteria.Name == QLatin1String("ZURE-R"); }
};
