#pragma once

#include "instruments/Struct_ChannelConfig.h"

#include <QString>
#include <QStringList>

// The Fluke 1586A's SCPI lines, without state or I/O. Every command goes out
// as one line ending in CR LF; a channel set-up command ends in a comma and
// is followed by the channel suffix.
namespace ScpiCommands {

QString Identify();   // "*IDN?"
QString Reset();      // "*RST"
QString Read();       // "READ?"
// "快速", "中速", "慢速" give FAST, MED, SLOW; any other word an empty one.
QString Rate(const QString &speedWord);
// "UNIT:TEMP F" for "℉", "UNIT:TEMP C" for "℃"; empty for any other unit.
QString Unit(const QString &unit);
// "(@001)" for channel 1, "(@101)" for channel 101, with the line end.
QString ChannelSuffix(quint32 channel);
// The channel's set-up commands in order, each without its suffix.
QStringList ChannelSetup(const Struct_ChannelConfig &config);
// Six significant digits, the shorter of fixed and exponent notation.
QString ScaleNumber(float value);

// True when the identification names the vendor "FLUKE" (case-sensitive).
bool IsFluke(const QString &identification);
// A measurement reply with exactly one field that is a number.
bool Reading(const QString &reply, double &value);

} // namespace ScpiCommands
