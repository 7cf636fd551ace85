/*
 * Turns profile names into run sources for the collector simulator. programmesOf resolves a name
 * into the programmes its runs play in turn, and programme builds each one. source captures them
 * in a shared list inside the returned RunSource. description builds the same programmes again to
 * report their set points and durations.
 */
#include "tests/sims/CollectorProfiles.h"

#include "tests/sims/CyclerProgramme.h"

#include <memory>

namespace {

// The programmes the runs of a profile play in turn.
QStringList programmesOf(const QString &name)
{
    // "jjf" and "gbt" expand into two programmes, uniformity first and rate second.
    if (name == QLatin1String("jjf") || name == QLatin1String("gbt"))
        return {name + QStringLiteral("-uniformity"), name + QStringLiteral("-rate")};
    // An unknown name gives an empty list, which makes source return false.
    if (name == QLatin1String("pcr") || !CyclerProgramme::builtIn(name).isEmpty())
        return {name};
    return {};
}

CyclerProgramme programme(const QString &name)
{
    // "pcr" takes its block profile from TemperatureProfile::PcrRun. Every other name builds a
    // programme from its built-in steps.
    if (name == QLatin1String("pcr"))
        return CyclerProgramme(TemperatureProfile::PcrRun());
    return CyclerProgramme(CyclerProgramme::builtIn(name));
}

QString minutes(double seconds)
{
    // For example, 1500 s gives "25.0 min".
    return QString::number(seconds / 60.0, 'f', 1) + QStringLiteral(" min");
}

} // namespace

QStringList CollectorProfiles::names()
{
    return QStringList{QStringLiteral("pcr"), QStringLiteral("jjf"), QStringLiteral("gbt")}
           + CyclerProgramme::builtInNames();
}

bool CollectorProfiles::source(const QString &name, RunSource &source)
{
    const QStringList names = programmesOf(name);
    if (names.isEmpty())
        return false;
    // Held by shared_ptr, so every copy of the returned RunSource uses the same list.
    auto programmes = std::make_shared<QList<CyclerProgramme>>();
    for (const QString &each : names)
        programmes->append(programme(each));
    source = [programmes](int run, int input, double seconds) {
        // The run number is taken modulo the list size. For "jjf", run 0 plays uniformity, run 1
        // plays rate, and run 2 plays uniformity again.
        return programmes->at(run % programmes->size()).well(input, seconds);
    };
    return true;
}

QString CollectorProfiles::description(const QString &name)
{
    QStringList parts;
    for (const QString &each : programmesOf(name)) {
        const CyclerProgramme played = programme(each);
        if (each == QLatin1String("pcr")) {
            // The PCR programme has no steps to list, so it is described by its duration alone.
            parts << QStringLiteral("a PCR run of 40 cycles, %1").arg(minutes(played.duration()));
            continue;
        }
        QStringList setPoints;
        for (const CyclerProgramme::Step &step : played.steps())
            setPoints << QString::number(step.Celsius);
        // Step minutes come from the first step only, since builtIn gives every step of a
        // programme the same minutes.
        parts << QStringLiteral("%1 (%2 ℃, %3 min each; %4)")
                     .arg(each, setPoints.join(QLatin1Char(',')), QString::number(played.steps().value(0).Minutes),
                          minutes(played.duration()));
    }
    // With two programmes, for example "jjf", the result reads "<uniformity part>, then <rate
    // part>, in turn, one per acquisition".
    if (parts.size() > 1)
        return parts.join(QStringLiteral(", then ")) + QStringLiteral(", in turn, one per acquisition");
    return parts.join(QString()) + QStringLiteral(" at every acquisition");
}
