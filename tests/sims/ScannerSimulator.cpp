#include "tests/sims/ScannerSimulator.h"

#include <QMutexLocker>

ScannerSimulator::ScannerSimulator()
    : m_identity(QStringLiteral("FLUKE,1586A,3021005,1.10")), m_source([](double) { return 25.0; })
{
}

void ScannerSimulator::setIdentity(const QString &identity)
{
    QMutexLocker lock(&m_mutex);
    m_identity = identity;
}

void ScannerSimulator::setSource(TemperatureSource source)
{
    QMutexLocker lock(&m_mutex);
    m_source = std::move(source);
}

void ScannerSimulator::setOffset(double celsius)
{
    QMutexLocker lock(&m_mutex);
    m_offset = celsius;
}

void ScannerSimulator::setReadingText(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    m_readingText = text;
}

double ScannerSimulator::reading(double seconds) const
{
    QMutexLocker lock(&m_mutex);
    return m_source(seconds) + m_offset;
}

QString ScannerSimulator::answer(const QString &command)
{
    if (command == QLatin1String("*IDN?"))
        return m_identity;
    if (command == QLatin1String("READ?")) {
        if (!m_readingText.isEmpty())
            return m_readingText;
        return QString::asprintf("%+.6E", m_source(clock().seconds()) + m_offset + noise());
    }
    return QString();
}

QString ScannerSimulator::notANumber(const QString &reply) const
{
    return reply == m_identity ? reply : QStringLiteral("OVLD");
}
