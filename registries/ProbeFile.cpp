#include "registries/ProbeFile.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTextCodec>

#include <cmath>

namespace {
const char *const Keys[] = {"Standardizer/B0", "Standardizer/B1", "Standardizer/B2", "Standardizer/B3"};

QString tr(const char *text)
{
    return QCoreApplication::translate("ProbeFile", text);
}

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
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
    if (settings.status() != QSettings::NoError) {
        *error = tr("文件无法读取：%1").arg(path);
        return false;
    }
    Coefficients read;
    for (int k = 0; k < 4; ++k) {
        const QString key = QString::fromLatin1(Keys[k]);
        const QStringList list = settings.value(key).toStringList();
        const QString name = key.section(QLatin1Char('/'), 1);
        if (list.size() != channels) {
            *error = tr("%1 有 %2 项，通道个数为 %3。").arg(name).arg(list.size()).arg(channels);
            return false;
        }
        for (int i = 0; i < list.size(); ++i) {
            bool ok = false;
            const double value = list.at(i).trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(value)) {
                *error = tr("%1 第 %2 项不是数字：%3").arg(name).arg(i + 1).arg(list.at(i));
                return false;
            }
        }
        read << list;
    }
    *coefficients = read;
    return true;
}

bool ProbeFile::writeIni(const QString &path, const Tool::Struct_Standardizer &file)
{
    const QStringList lists[] = {file.B0_R0.split(QLatin1Char(',')), file.B1.split(QLatin1Char(',')),
                                 file.B2.split(QLatin1Char(',')), file.B3.split(QLatin1Char(','))};
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
    for (int k = 0; k < 4; ++k)
        settings.setValue(QString::fromLatin1(Keys[k]), lists[k]);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool ProbeFile::channelsRise(const QStringList &channels)
{
    for (int i = 1; i < channels.size(); ++i) {
        if (channels.at(i).toInt() <= channels.at(i - 1).toInt())
            return false;
    }
    return true;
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
    file.Time = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QStringList names;
    for (const QString &channel : channels)
        names << QStringLiteral("CH") + channel;
    file.ChannelNames = names.join(comma);
    file.ChannelNumbers = channels.join(comma);
    file.Sensors = repeated(QStringLiteral("热敏电阻-2W"), count).join(comma);
    file.Conversions = repeated(QStringLiteral("R(T)"), count).join(comma);
    file.Spare = repeated(QStringLiteral("0"), count).join(comma);
    file.Scales = repeated(QStringLiteral("1"), count).join(comma);
    file.Offsets = repeated(QStringLiteral("0"), count).join(comma);
    file.B0_R0 = coefficients.value(0).join(comma);
    file.B1 = coefficients.value(1).join(comma);
    file.B2 = coefficients.value(2).join(comma);
    file.B3 = coefficients.value(3).join(comma);
    return file;
}
