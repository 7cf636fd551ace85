/*
 * Reads, checks and writes the four coefficient lists B0 to B3 of a probe file, and builds the
 * record that stores one. readIni loads the lists from an INI file and hands them out only after
 * checkCoefficients accepts them. checkChannels runs that same check on a whole channel table and
 * adds the channel-number rules on top. writeIni splits a record's comma-joined coefficient fields
 * back into lists and writes them, while make joins lists and per-channel defaults into such
 * fields.
 */
#include "registries/ProbeFile.h"

#include "instruments/collector/CollectorFrames.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTextCodec>

namespace {
// Index k in every loop below is a position in this array, so list 0 is B0 and list 3 is B3. The
// "Standardizer/" prefix puts the keys in the INI section Standardizer.
const char *const Keys[] = {"Standardizer/B0", "Standardizer/B1", "Standardizer/B2", "Standardizer/B3"};

// Supplies the translation context "ProbeFile" for the free functions and static members here.
QString tr(const char *text)
{
    return QCoreApplication::translate("ProbeFile", text);
}

// Channel numbers run from 101 to 116 inclusive, which makes 16 channels.
constexpr int FirstChannel = 101;
constexpr int LastChannel = 116;

QString listName(int list)
{
    return QStringLiteral("B%1").arg(list);
}

// For example, repeated("0", 3) joined with commas gives "0,0,0", and a count of 0 gives an empty
// list.
QStringList repeated(const QString &text, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}
} // namespace

bool ProbeFile::readIni(const QString &path, int channels, Coefficients *coefficients, QString *error)
{
    QSettings settings(path, QSettings::IniFormat);
    // Reads the file as UTF-8, so non-Latin text in the values comes through.
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
    // Checked right after construction, so this catches a file that could not be loaded.
    if (settings.status() != QSettings::NoError) {
        *error = tr("文件无法读取：%1").arg(path);
        return false;
    }
    // Filled in a local first, so *coefficients changes only when every check passes.
    Coefficients read;
    for (const char *key : Keys)
        read << settings.value(QString::fromLatin1(key)).toStringList();
    const BadCell bad = checkCoefficients(read, channels);
    if (bad.what == BadCell::ListLength) {
        *error = tr("%1 有 %2 项，通道个数为 %3。").arg(listName(bad.list), bad.text).arg(channels);
        return false;
    }
    if (bad.what == BadCell::Coefficient) {
        *error = tr("%1 第 %2 项不是数字：%3").arg(listName(bad.list)).arg(bad.row + 1).arg(bad.text);
        return false;
    }
    if (bad.what == BadCell::CoefficientRange) {
        *error = tr("%1 第 %2 项超出范围：%3").arg(listName(bad.list)).arg(bad.row + 1).arg(bad.text);
        return false;
    }
    *coefficients = read;
    return true;
}

ProbeFile::BadCell ProbeFile::checkCoefficients(const Coefficients &coefficients, int channels)
{
    BadCell bad;
    // value(k) gives an empty list when a list is missing, so fewer than four lists fail here
    // unless channels is 0. Once this loop passes, at(k).at(row) below is always in range.
    for (int k = 0; k < 4; ++k) {
        const int entries = coefficients.value(k).size();
        if (entries != channels) {
            bad.what = BadCell::ListLength;
            bad.list = k;
            bad.text = QString::number(entries);
            return bad;
        }
    }
    // Cells are checked in row-major order (row 0 B0 to B3, then row 1), and the first bad one is
    // reported.
    for (int row = 0; row < channels; ++row) {
        for (int k = 0; k < 4; ++k) {
            const QString &text = coefficients.at(k).at(row);
            // The collector keeps each coefficient as a 32-bit float: a value
            // beyond that range would reach it as something else.
            const CollectorFrames::CoefficientState state = CollectorFrames::Coefficient(text);
            if (state != CollectorFrames::CoefficientState::Number) {
                bad.what = state == CollectorFrames::CoefficientState::OutOfRange ? BadCell::CoefficientRange
                                                                                  : BadCell::Coefficient;
                bad.row = row;
                bad.list = k;
                bad.text = text;
                return bad;
            }
        }
    }
    return bad;
}

ProbeFile::BadCell ProbeFile::checkChannels(const QStringList &channels, const Coefficients &coefficients)
{
    // A length error returns at once, because the row loop below indexes the channel list
    // alongside the coefficient lists.
    BadCell bad = checkCoefficients(coefficients, channels.size());
    if (bad.what == BadCell::ListLength)
        return bad;
    // Row by row, so that the first wrong cell in reading order is named.
    int previous = 0;
    // previous starts at 0, so the first row always passes the order check. After that each number
    // must be strictly greater, which also rules out duplicates.
    for (int row = 0; row < channels.size(); ++row) {
        const QString &text = channels.at(row);
        bool ok = false;
        const int channel = text.toInt(&ok, 10);
        // Exactly the collector's channel words: no sign, blank or leading zero.
        if (!ok || channel < FirstChannel || channel > LastChannel || text != QString::number(channel)) {
            bad = BadCell();
            bad.what = BadCell::ChannelNumber;
            bad.row = row;
            bad.text = text;
            return bad;
        }
        if (channel <= previous) {
            bad = BadCell();
            bad.what = BadCell::ChannelOrder;
            bad.row = row;
            bad.text = text;
            return bad;
        }
        previous = channel;
        // A coefficient error is returned only when the loop reaches its row with a valid channel.
        // A channel error on the same or an earlier row wins: with a bad B1 on row 2 and a bad
        // number on row 1, row 1's number is reported.
        if ((bad.what == BadCell::Coefficient || bad.what == BadCell::CoefficientRange) && bad.row == row)
            return bad;
    }
    return bad;
}

bool ProbeFile::writeIni(const QString &path, const Tool::Struct_Standardizer &file)
{
    // Each comma-joined field becomes one list, in the same order as Keys.
    const QStringList lists[] = {file.B0_R0.split(QLatin1Char(',')), file.B1.split(QLatin1Char(',')),
                                 file.B2.split(QLatin1Char(',')), file.B3.split(QLatin1Char(','))};
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
    for (int k = 0; k < 4; ++k)
        settings.setValue(QString::fromLatin1(Keys[k]), lists[k]);
    // sync writes to disk now, so status() reports any write failure.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

Tool::Struct_Standardizer ProbeFile::make(const QString &number, const QString &name, const QStringList &channels,
                                         const Coefficients &coefficients, const QDateTime &time)
{
    const int count = channels.size();
    const QString comma = QStringLiteral(",");
    Tool::Struct_Standardizer file;
    file.Number = number;
    file.Name = name;
    file.ChannelCount = QString::number(count);
    // Uses a 24-hour clock with seconds.
    file.Time = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QStringList names;
    // For example, channel "101" gets the name "CH101".
    for (const QString &channel : channels)
        names << QStringLiteral("CH") + channel;
    file.ChannelNames = names.join(comma);
    file.ChannelNumbers = channels.join(comma);
    file.Sensors = repeated(QStringLiteral("热敏电阻-2W"), count).join(comma);
    file.Conversions = repeated(QStringLiteral("R(T)"), count).join(comma);
    file.Spare = repeated(QStringLiteral("0"), count).join(comma);
    file.Scales = repeated(QStringLiteral("1"), count).join(comma);
    file.Offsets = repeated(QStringLiteral("0"), count).join(comma);
    // value(k) gives an empty list, and so an empty field, for any list that is missing.
    file.B0_R0 = coefficients.value(0).join(comma);
    file.B1 = coefficients.value(1).join(comma);
    file.B2 = coefficients.value(2).join(comma);
    file.B3 = coefficients.value(3).join(comma);
    return file;
}
