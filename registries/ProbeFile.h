#pragma once

#include "data/Tool.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// A probe file's rows and its exchange file: an INI file with the section
// "Standardizer" and the keys B0 to B3, each a list with one entry per channel.
class ProbeFile
{
public:
    ProbeFile() = delete;

    // The four coefficient lists B0 to B3.
    using Coefficients = QVector<QStringList>;

    // The first cell of a probe file's channel table that cannot be stored.
    struct BadCell
    {
        enum What {
            None,          // every cell can be stored
            ListLength,    // a coefficient list without one entry per channel
            ChannelNumber, // a channel number that is not one of "101" .. "116"
            ChannelOrder,  // a channel number not above the one before it
            Coefficient,   // a coefficient that is no finite number
            CoefficientRange, // a coefficient beyond the collector's 32-bit float
        };
        What what = None;
        int row = -1;       // the channel's position, from 0
        int list = -1;      // ListLength, Coefficient, CoefficientRange: 0 .. 3 for B0 .. B3
        QString text;       // the cell's text; ListLength: the list's entry count
    };

    // The check of the coefficient lists, whichever way they were filled: one
    // entry per channel in every list, then, channel by channel, B0 to B3 each
    // a number that the collector keeps as a 32-bit float.
    static BadCell checkCoefficients(const Coefficients &coefficients, int channels);
    // The check of a whole channel table before it is stored: the lists as
    // above, then, row by row, the channel number (one of "101" to "116",
    // above the one before it, so no channel twice) and B0 to B3.
    static BadCell checkChannels(const QStringList &channels, const Coefficients &coefficients);

    // Reads the coefficients of `channels` channels. They must pass
    // checkCoefficients; otherwise `error` names the first entry that is wrong. A file without the keys gives four
    // empty lists, which fit a table without channels.
    static bool readIni(const QString &path, int channels, Coefficients *coefficients, QString *error);

    // Writes the four lists of `file`; false when the file could not be written.
    static bool writeIni(const QString &path, const Tool::Struct_Standardizer &file);

    // The record of a new probe file from its channel numbers and coefficients
    // (one entry per channel, in channel order).
    static Tool::Struct_Standardizer make(const QString &number, const QString &name, const QStringList &channels,
                                          const Coefficients &coefficients, const QDateTime &time);
};
