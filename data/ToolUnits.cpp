// Temperature units, and the number texts and lists they are shown with.
#include "data/Tool.h"

namespace {

bool isFahrenheit(const QString &unit)
{
    // Any setting other than "℉" (an empty one included) counts as ℃.
    return unit == QStringLiteral("℉");
}

QString fixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero is shown without a sign ("-0.00" reads as a
    // figure); any other keeps it, "-inf" included.
    if (text.startsWith(QLatin1Char('-'))) {
        bool zero = text.size() > 1;
        for (int i = 1; i < text.size() && zero; ++i)
            zero = text.at(i) == QLatin1Char('0') || text.at(i) == QLatin1Char('.');
        if (zero)
            text.remove(0, 1);
    }
    return text;
}

} // namespace

// ---- Temperatures ----

double Tool::convertTemperature(double celsius, QString unit, bool difference)
{
    if (!isFahrenheit(unit))
        return celsius;
    // A difference (rate, spread, error) is scaled but not shifted.
    return difference ? celsius * 9.0 / 5.0 : celsius * 9.0 / 5.0 + 32.0;
}

QList<double> Tool::convertTemperatureList(QList<double> celsius, QString unit, bool difference)
{
    if (!isFahrenheit(unit))
        return celsius;
    for (double &value : celsius)
        value = convertTemperature(value, unit, difference);
    return celsius;
}

QString Tool::convertTemperatureText(QString celsius, QString unit, int decimals, bool difference)
{
    if (celsius.isEmpty())
        return celsius;
    bool ok = false;
    const double value = celsius.toDouble(&ok);
    // A text that is no number stays as it is rather than turning into a figure.
    if (!ok)
        return celsius;
    return fixed(convertTemperature(value, unit, difference), decimals);
}

QStringList Tool::convertTemperatureTextList(QStringList celsius, QString unit, int decimals, bool difference)
{
    for (QString &text : celsius)
        text = convertTemperatureText(text, unit, decimals, difference);
    return celsius;
}

QString Tool::toCelsiusText(QString value, QString unit, int decimals, bool difference)
{
    if (!isFahrenheit(unit) || value.isEmpty())
        return value;
    bool ok = false;
    const double x = value.toDouble(&ok);
    if (!ok)
        return value;
    return fixed(difference ? x * 5.0 / 9.0 : (x - 32.0) * 5.0 / 9.0, decimals);
}

// ---- Number lists ----

QStringList Tool::doubleListToStringList(int decimals, QList<double> list)
{
    QStringList texts;
    texts.reserve(list.size());
    for (double value : list)
        texts << fixed(value, decimals);
    return texts;
}

QList<double> Tool::stringListToDoubleList(QStringList list)
{
    QList<double> values;
    values.reserve(list.size());
    for (const QString &text : list)
        values << text.toDouble(); // 0 for a text that is no number
    return values;
}

int Tool::sumIntList(QList<int> list)
{
    int sum = 0;
    for (int value : list)
        sum += value;
    return sum;
}

double Tool::sumDoubleList(QList<double> list)
{
    double sum = 0.0;
    for (double value : list)
        sum += value;
    return sum;
}
