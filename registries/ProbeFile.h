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

    // Reads the coefficients of `channels` channels. Every list must have one
    // entry per channel and every entry must be a number; otherwise `error`
    // names the first entry that is wrong. A file without the keys gives four
    // empty lists, which fit a table without channels.
    static bool readIni(const QString &path, int channels, Coefficients *coefficients, QString *error);

    // Writes the four lists of `file`; false when the file could not be written.
    static bool writeIni(const QString &path, const Tool::Struct_Standardizer &file);

    // True when the channel numbers rise strictly; a text that is no number counts as 0.
    static bool channelsRise(const QStringList &channels);

    // The record of a new probe file from its channel numbers and coefficients
    // (one entry per channel, in channel order).
    static Tool::Struct_Standardizer make(const QString &number, const QString &name, const QStringList &channels,
                                          const Coefficients &coefficients, const QDateTime &time);
};
