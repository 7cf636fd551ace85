/*
 * Converts cycle programme steps between the rows a form shows and the flat record that stores
 * them. record joins each column of the step rows into one comma-separated text, and displayRows
 * splits those texts back and pairs them up by position. findDuplicate checks a new programme's
 * number and name against the stored ones and the built-in names. isTemperature checks a typed set
 * point.
 */
#include "registries/CyclicFileSteps.h"

#include "data/BuiltInProgrammes.h"

namespace CyclicFileSteps {

namespace {
const QLatin1Char Separator(',');
// One decimal place, both when a set point is stored and when it is shown.
constexpr int Decimals = 1;
} // namespace

Tool::Struct_CyclicFile record(const QString &number, const QString &name, const QList<QStringList> &steps,
                               const QString &unit, const QDateTime &time)
{
    QStringList numbers;
    QStringList temperatures;
    QStringList durations;
    for (const QStringList &step : steps) {
        // A row shorter than three entries gives empty texts for the missing ones, so the three
        // joined lists always keep the same number of entries.
        numbers << step.value(0);
        temperatures << Tool::toCelsiusText(step.value(1), unit, Decimals, false);
        durations << step.value(2);
    }
    Tool::Struct_CyclicFile file;
    file.Number = number;
    file.Name = name;
    // StepCount is the number of rows given. For example, three steps give "3", and displayRows
    // later shows exactly that many rows.
    file.StepCount = QString::number(steps.size());
    file.Time = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    file.StepNumbers = numbers.join(Separator);
    file.Temperatures = temperatures.join(Separator);
    file.Durations = durations.join(Separator);
    return file;
}

QList<QStringList> displayRows(const Tool::Struct_CyclicFile &file, const QString &unit)
{
    const QStringList numbers = file.StepNumbers.split(Separator);
    const QStringList temperatures =
        Tool::convertTemperatureTextList(file.Temperatures.split(Separator), unit, Decimals, false);
    const QStringList durations = file.Durations.split(Separator);
    QList<QStringList> rows;
    // The row count comes from StepCount, not from the split lists. A non-numeric StepCount gives
    // 0 and so no rows. With StepCount "3" and Temperatures "95,60", the third row gets an empty
    // set point.
    const int count = file.StepCount.toInt();
    for (int i = 0; i < count; ++i)
        rows << QStringList{numbers.value(i), temperatures.value(i), durations.value(i)};
    return rows;
}

Duplicate findDuplicate(const QList<Tool::Struct_CyclicFile> &list, const QString &number, const QString &name)
{
    for (const Tool::Struct_CyclicFile &file : list) {
        // A programme whose number matches is reported as Number even if an earlier programme had
        // the same name, because the checks go programme by programme.
        if (file.Number == number)
            return Duplicate::Number;
        if (file.Name == name)
            return Duplicate::Name;
    }
    // The built-in programmes are renamed with the language, and projects set
    // up under the other language name them by that language's name: those
    // names are taken too.
    if (!BuiltInProgrammes::numberOf(name).isEmpty())
        return Duplicate::Name;
    return Duplicate::None;
}

bool isTemperature(const QString &text)
{
    bool ok = false;
    // Only a whole number in base 10 that fits an int passes. "-", "" and "12.5" all fail.
    text.toInt(&ok, 10);
    return ok;
}

} // namespace CyclicFileSteps
