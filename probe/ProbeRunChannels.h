#pragma once

#include "data/Tool.h"
#include "instruments/Struct_ChannelConfig.h"
#include "probe/ProbeConfig.h"

#include <QList>
#include <QString>

// The channel set-ups of a probe run: one collector channel per probe of the
// probe file, and the reference instrument's input.
class ProbeRunChannels
{
public:
    ProbeRunChannels() = delete;

    // The probe file's channel count when it can be run: a count from 1 to 16,
    // exactly that many channel numbers, each a number, and at least one entry
    // per channel in every other list. 0 otherwise.
    static int channelCount(const Tool::Struct_Standardizer &file);

    // One record per channel number, in order: thermistor inputs read in Ohm
    // for a calibration, in ℃ (through the file's coefficients) otherwise.
    static QList<Struct_ChannelConfig> collector(const Tool::Struct_Standardizer &file, bool ohm);

    static Struct_ChannelConfig reference(const ProbeReference &reference);

    // Whether the reference is the bath's own sensor ("ZURE-R").
    static bool bathIsReference(const ProbeLinks &links);
    // The bath is the reference but cannot take this reference channel: it
    // takes an ITS-90 four-wire platinum probe only, the mode "ITS90-4W".
    static bool bathRefuses(const ProbeLinks &links, const Struct_ChannelConfig &reference);

    // "二线制" for a text ending in "-2W", "三线制" for "-3W", else "四线制".
    static QString wiring(const QString &text);
};
