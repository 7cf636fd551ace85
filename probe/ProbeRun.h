#pragma once

#include "instruments/Struct_ChannelConfig.h"
#include "probe/ProbeConfig.h"
#include "probe/ProbeProgress.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>

class Collection;
class Criteria;
class Field;

// The time source of a run: the pauses of the stability wait and the time
// stamps of the chart. Tests replace both.
struct ProbeClock
{
    std::function<void(int milliseconds)> sleep; // null: the calling thread sleeps
    std::function<QDateTime()> now;              // null: the current time
};

// What a run needs, gathered on the GUI thread before the worker starts.
struct ProbeRunSetup
{
    ProbeKind Kind = ProbeKind::Calibration;
    QList<double> SetPoints;
    QList<bool> LiquidFlags;
    int Delay = 0;      // minutes
    double Index = 0.0; // ℃ per 5 min
    ProbeLinks Links;
    QList<Struct_ChannelConfig> CollectorChannels;
    Struct_ChannelConfig ReferenceChannel;
};

struct ProbeRunResult
{
    bool Complete = false;
    // Why the run stopped, as a source text of the context "Thermistor"; null
    // for a complete run.
    const char *EndText = nullptr;
    // The progress with the points of this run added.
    ProbeProgress Progress;
};

// The automatic calibration or verification run on its worker thread: it opens
// and sets up the bath, the collector and the reference, drives the bath to
// each set point not yet done, waits until the reference is stable and the
// stability delay has passed, and stores the reference temperature and every
// probe reading as a point. It touches no widget: the live figures leave
// through the signals below, the points through the result.
class ProbeRun : public QObject
{
    Q_OBJECT

public:
    static constexpr int WindowSize = 15;       // readings judged for stability
    static constexpr int PausesPerReading = 20; // one-second pauses before each
    static constexpr int ReadingsPerMinute = 3; // readings of the stability delay

    explicit ProbeRun(std::atomic_bool *running, QObject *parent = nullptr);

    // Not owned. The reference may be the bath's own sensor.
    void SetDrivers(Field *field, Collection *collection, Criteria *criteria);
    void SetClock(const ProbeClock &clock) { m_Clock = clock; }
    void SetStability(int delay, double index);

    // The worker body. Runs from the first point not done in `progress`.
    ProbeRunResult Run(const ProbeRunSetup &setup, ProbeProgress progress);

    // Sends the set point, then waits until the reference is stable and the
    // stability delay has passed. False on a failure or when the run is paused.
    bool SetFieldTemp(double setPoint);
    bool SetCollectionChannels(const QList<Struct_ChannelConfig> &channels);
    bool SetCriteriaChannel(const Struct_ChannelConfig &channel);

signals:
    void SetTemp_signals(QString text);
    void CurrentTemp_signals(QString text);
    void TempChange_signals(QString text);
    void ChartValue_signals(QDateTime time, QStringList values);

private:
    bool IsRunning() const { return m_Running->load(); }
    // Null: none.
    void SetDriverStop(const std::function<bool()> &asked);
    bool TakeReading(QList<double> &window);
    void ShowSpan(const QList<double> &window, double *span);

    std::atomic_bool *m_Running;
    Field *m_Field = nullptr;
    Collection *m_Collection = nullptr;
    Criteria *m_Criteria = nullptr;
    ProbeClock m_Clock;
    int m_Delay = 0;
    double m_Index = 0.0;
};
