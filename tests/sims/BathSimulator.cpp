/*
 * Simulates the temperature bath's line protocol: answer splits each command into a name and an
 * optional value, records every setting, and replies from a ramp model. The temperature is a ramp
 * held in m_from, m_since, m_setPoint and m_rate. Each change of set point or rate first stores
 * the temperature reached so far in m_from at the clock's current time, so the ramp carries on
 * from where it stood. notANumber rewrites a reply so that it carries no number.
 */
#include "tests/sims/BathSimulator.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

BathSimulator::BathSimulator() : m_serialNumber(QStringLiteral("ZURE-0001")) {}

void BathSimulator::setSerialNumber(const QString &serialNumber)
{
    QMutexLocker lock(&m_mutex);
    m_serialNumber = serialNumber;
}

void BathSimulator::setTemperature(double celsius)
{
    QMutexLocker lock(&m_mutex);
    // Setting both ends of the ramp to the same value makes the distance zero, so the temperature
    // holds whatever the rate.
    m_from = celsius;
    m_setPoint = celsius;
    m_since = clock().seconds();
}

void BathSimulator::setRate(double celsiusPerSecond)
{
    QMutexLocker lock(&m_mutex);
    const double now = clock().seconds();
    // Stores the temperature reached at the old rate before switching, so the new rate only counts
    // from now. For example, ramping from 25 towards 37 at 0.1 ℃/s, a change 30 s in leaves m_from
    // at 28.
    m_from = temperatureAt(now);
    m_since = now;
    m_rate = celsiusPerSecond;
}

void BathSimulator::setAcceptSetPoints(bool accept)
{
    QMutexLocker lock(&m_mutex);
    m_acceptSetPoints = accept;
}

void BathSimulator::ignore(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    m_ignored << name;
}

double BathSimulator::temperatureAt(double seconds) const
{
    // For example, from 25 towards 37 at 0.1 ℃/s: 30 s after m_since it has moved 3, which is less
    // than 12, giving 28. At 150 s it has moved 15, so it gives 37. copysign handles cooling the
    // same way, and max(0, …) holds m_from for times before m_since.
    const double distance = m_setPoint - m_from;
    const double moved = m_rate * std::max(0.0, seconds - m_since);
    return std::abs(distance) <= moved ? m_setPoint : m_from + std::copysign(moved, distance);
}

double BathSimulator::temperature() const
{
    QMutexLocker lock(&m_mutex);
    return temperatureAt(clock().seconds());
}

double BathSimulator::setPoint() const
{
    QMutexLocker lock(&m_mutex);
    return m_setPoint;
}

QMap<QString, QString> BathSimulator::settings() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings;
}

QString BathSimulator::answer(const QString &command)
{
    // Splits at the first '=': "s=37.00" gives the name "s" and the value "37.00". "r" has no '=',
    // so the whole command is its name.
    const int equals = command.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? command : command.left(equals);
    // Checked before anything is stored, so an ignored "A=…" leaves settings() unchanged.
    if (m_ignored.contains(name))
        return QString();
    const double now = clock().seconds();
    if (equals >= 0) {
        const QString value = command.mid(equals + 1);
        // Stored whatever the name, including "s" lines whose value does not parse or is refused.
        m_settings.insert(name, value);
        if (name == QLatin1String("s")) {
            bool ok = false;
            const double target = value.toDouble(&ok);
            // A value that does not parse, or setAcceptSetPoints(false), keeps the old set point.
            // The reply stays empty either way.
            if (ok && m_acceptSetPoints) {
                m_from = temperatureAt(now);
                m_since = now;
                m_setPoint = target;
            }
            return QString();
        }
        static const QStringList coefficients{QStringLiteral("Rtp"), QStringLiteral("A"), QStringLiteral("B"),
                                              QStringLiteral("C"),   QStringLiteral("A4"), QStringLiteral("B4")};
        // Only the coefficient names get "<name> Save!". Other settings get an empty reply.
        return coefficients.contains(name) ? name + QStringLiteral(" Save!") : QString();
    }
    if (command == QLatin1String("sn"))
        return QStringLiteral("sn:") + m_serialNumber;
    if (command == QLatin1String("r"))
        return QStringLiteral("r: %1 C").arg(temperatureAt(now) + noise(), 0, 'f', 2);
    if (command == QLatin1String("s"))
        return QStringLiteral("set: %1 C").arg(m_setPoint, 0, 'f', 2);
    return QString();
}

QString BathSimulator::notANumber(const QString &reply) const
{
    // Keeps everything up to the colon and replaces the value, so "r: 28.00 C" becomes "r: --.--
    // C". Serial-number replies and replies without a colon come back unchanged.
    const int colon = reply.indexOf(QLatin1Char(':'));
    if (reply.startsWith(QLatin1String("sn:")) || colon < 0)
        return reply;
    return reply.left(colon + 1) + QStringLiteral(" --.-- C");
}
