// The built-in cycle programmes "1" (uniformity) and "2" (rate) of each
// calibration basis.
#include "data/BuiltInProgrammes.h"
#include "data/CalibrationBasis.h"
#include "data/Savepoint.h"
#include "data/Tool.h"

namespace {

// Builds one record from a list of temperatures and a duration in minutes that is shared by every
// step. For example, temperatures 30,95,30 with minutes "3" give StepCount "3", StepNumbers
// "1,2,3", Temperatures "30,95,30" and Durations "3,3,3".
Tool::Struct_CyclicFile programme(const QString &number, const QString &name, const QStringList &temperatures,
                                  const QString &minutes)
{
    Tool::Struct_CyclicFile file;
    file.Number = number;
    file.Name = name;
    file.StepCount = QString::number(temperatures.size());
    // A fixed time text, so the built-in programmes carry the same Time whenever they are reset.
    file.Time = QStringLiteral("2020-01-01 12:00:00");
    QStringList steps;
    QStringList durations;
    for (int i = 1; i <= temperatures.size(); ++i) {
        steps << QString::number(i);
        durations << minutes;
    }
    file.StepNumbers = steps.join(QLatin1Char(','));
    file.Temperatures = temperatures.join(QLatin1Char(','));
    file.Durations = durations.join(QLatin1Char(','));
    return file;
}

} // namespace

// The basis chooses the step lists. The jjf basis yields an 8-step uniformity and a 3-step rate
// programme at 3 minutes per step; the gbt basis yields 15 and 6 steps at 1 minute per step.
bool Tool::resetDefaultCyclicFiles(QString language, QString basis)
{
    const QString uniformityName = BuiltInProgrammes::uniformityName(language);
    const QString rateName = BuiltInProgrammes::rateName(language);

    Struct_CyclicFile uniformity;
    Struct_CyclicFile rate;
    if (basis == CalibrationBasis::jjf()) {
        uniformity = programme(BuiltInProgrammes::uniformityNumber(), uniformityName,
                               QStringLiteral("30,95,30,90,50,70,60,30").split(QLatin1Char(',')), QStringLiteral("3"));
        rate = programme(BuiltInProgrammes::rateNumber(), rateName,
                         QStringLiteral("45,95,45").split(QLatin1Char(',')), QStringLiteral("3"));
    } else if (basis == CalibrationBasis::gbt()) {
        uniformity = programme(BuiltInProgrammes::uniformityNumber(), uniformityName,
                               QStringLiteral("45,72,95,45,72,95,45,72,95,45,72,95,45,72,95").split(QLatin1Char(',')),
                               QStringLiteral("1"));
        rate = programme(BuiltInProgrammes::rateNumber(), rateName,
                         QStringLiteral("45,95,45,95,45,95").split(QLatin1Char(',')), QStringLiteral("1"));
    } else {
        // Unknown basis: nothing is touched, the old programmes stay.
        return false;
    }

    // Both rows change together or not at all.
    Savepoint savepoint(QStringLiteral("resetDefaultCyclicFiles"));
    // If the savepoint does not open, the function returns before any row is deleted.
    if (!savepoint.isOpen())
        return false;
    // The old rows are deleted before the new ones are added, so the add does not meet an existing
    // row with the same number. The || chain stops at the first failing step, and rollback is then
    // called.
    if (!deleteCyclicFile(uniformity.Number) || !deleteCyclicFile(rate.Number) || !addCyclicFile(uniformity)
        || !addCyclicFile(rate)) {
        savepoint.rollback();
        return false;
    }
    // The outcome is whatever release returns, so a failed release reports false even after all
    // four steps succeeded.
    return savepoint.release();
}
