#pragma once

#include "data/Tool.h"
#include "instruments/Struct_ChannelConfig.h"

#include <QList>
#include <QString>

// The collector channels of a probe file. The file keeps one entry per channel
// in each of its lists (names, numbers, the four coefficients); entry i of
// every list belongs to channel i.
class ProbeChannels
{
public:
    ProbeChannels() = delete;

    // Empty when the lists fit the channel count and every channel number is
    // a whole number; otherwise the message that says what is wrong.
    static QString problem(const Tool::Struct_Standardizer &file);

    // One thermistor channel in ℃ per channel number, with its coefficients.
    // Only for a file without a problem.
    static QList<Struct_ChannelConfig> build(const Tool::Struct_Standardizer &file);

    // A count text as a decimal integer; a text that is no number reads as 0.
    static int count(const QString &text);
};
