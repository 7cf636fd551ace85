/*
 * Provides test doubles for the three instrument driver interfaces, and a factory that hands them
 * out by model text. Each fake writes every call into a shared FakeJournal before it decides its
 * answer, so tests can check the order of calls even when a call fails. Each fake gets its own
 * copy of a FakeBehaviour, taken by value when it is built, which picks the failing steps and
 * supplies hooks that shape readings. Changing the rig's or factory's behaviour after construction
 * therefore no longer reaches a built fake. Every fake raises a shared counter when built and
 * lowers it when destroyed, so tests can see whether all drivers were freed.
 */
#pragma once

// Fake bath, collector and reference for the probe runs, answering with
// chosen values and able to fail at a chosen step. Each records what it was
// asked. Hooks run on the worker thread that calls the driver.
#include "instruments/Collection.h"
#include "instruments/Criteria.h"
#include "instruments/Field.h"
#include "probe/ProbeDeviceFactory.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

// A shared journal of the drivers' calls, in order, e.g. "collector open".
struct FakeJournal
{
    // Locked because drivers on a worker thread and the test thread may log at the same time.
    void add(const QString &entry)
    {
        QMutexLocker lock(&mutex);
        entries << entry;
    }
    // Returns a copy taken under the lock, so the caller can iterate while drivers keep adding.
    QStringList all() const
    {
        QMutexLocker lock(&mutex);
        return entries;
    }
    // Filters a snapshot from all(), so the lock is held only while copying. An empty prefix
    // matches every entry.
    QStringList matching(const QString &prefix) const
    {
        QStringList list;
        for (const QString &entry : all())
            if (entry.startsWith(prefix))
                list << entry;
        return list;
    }
    void clear()
    {
        QMutexLocker lock(&mutex);
        entries.clear();
    }

    // Mutable so that the const readers can lock it.
    mutable QMutex mutex;
    QStringList entries;
};

// What a fake instrument does: which step fails, and hooks for readings.
struct FakeBehaviour
{
    QStringList failing; // "open", "init", "channels", "setpoint", "read"
    int failOpenTimes = -1; // with "open" in failing: fail this many opens, then succeed (-1: always)
    std::function<bool(double setPoint)> onSetPoint;
    std::function<bool(double &value)> onReadValue;        // reference or bath reading
    std::function<bool(QStringList &values)> onReadValues; // collector readings

    // Decides whether a step fails on this call, and may change the countdown. Only "open" counts
    // down. For example, with "open" listed and failOpenTimes 1, the first call lowers it to 0 and
    // fails, and the second returns false so the open succeeds. Any other listed step fails on
    // every call, and so does "open" when the count is -1.
    bool fails(const QString &step)
    {
        if (!failing.contains(step))
            return false;
        if (step == QLatin1String("open") && failOpenTimes >= 0) {
            if (failOpenTimes == 0)
                return false;
            --failOpenTimes;
        }
        return true;
    }
};

// Bath double. Its open state is atomic because a worker thread drives it while the test thread
// may ask IsOpen.
class FakeBath : public Field
{
public:
    FakeBath(FakeJournal *journal, FakeBehaviour behaviour, std::atomic_int *alive)
        : journal(journal), behaviour(std::move(behaviour)), alive(alive)
    {
        ++*alive;
    }
    ~FakeBath() override { --*alive; }

    // Logs the attempt first. It then refuses an open while already open, and also a scripted
    // failure. The assignment both marks the bath open and returns true.
    bool Open(QString mode, QString address, QString rate) override
    {
        journal->add(QStringLiteral("bath open %1 %2 %3").arg(mode, address, rate));
        if (open || behaviour.fails(QStringLiteral("open")))
            return false;
        return open = true;
    }
    bool Close() override
    {
        journal->add(QStringLiteral("bath close"));
        // Succeeds even when it was never opened, unlike FakeCollector::Close.
        open = false;
        return true;
    }
    bool IsOpen() override { return open; }
    bool ReadSN(QString &) override { return false; }
    QStringList GetModels() override { return {}; }
    QStringList GetConnectTypes() override { return {}; }
    bool Initialize() override
    {
        journal->add(QStringLiteral("bath init"));
        // A closed bath fails initialisation whatever the behaviour says.
        return open && !behaviour.fails(QStringLiteral("init"));
    }
    bool ReadValue(double &value) override
    {
        journal->add(QStringLiteral("bath read"));
        if (!open || behaviour.fails(QStringLiteral("read")))
            return false;
        // The reading starts as the last accepted set point; the hook may change it or fail the
        // read.
        value = setPoint;
        return behaviour.onReadValue ? behaviour.onReadValue(value) : true;
    }
    bool SetTemperature(double point) override
    {
        journal->add(QStringLiteral("bath setpoint %1").arg(point));
        if (!open || behaviour.fails(QStringLiteral("setpoint")))
            return false;
        // Stored before the hook runs, so a point the hook refuses is still the one later reads
        // return.
        setPoint = point;
        return behaviour.onSetPoint ? behaviour.onSetPoint(point) : true;
    }
    bool SetChannel(Struct_ChannelConfig config) override
    {
        journal->add(QStringLiteral("bath channel %1").arg(config.Channel));
        return open && !behaviour.fails(QStringLiteral("channels"));
    }
    bool ReadData(QString &) override { return false; }
    bool WriteData(QString) override { return false; }

    // Public and atomic because reference hooks running on the worker thread read it while the
    // bath writes it.
    std::atomic<double> setPoint{0.0};

private:
    FakeJournal *journal;
    FakeBehaviour behaviour;
    std::atomic_int *alive;
    std::atomic_bool open{false};
};

class FakeCollector : public Collection
{
public:
    FakeCollector(FakeJournal *journal, FakeBehaviour behaviour, std::atomic_int *alive)
        : journal(journal), behaviour(std::move(behaviour)), alive(alive)
    {
        ++*alive;
    }
    ~FakeCollector() override { --*alive; }

    bool Open(QString mode, QString address, QString rate) override
    {
        journal->add(QStringLiteral("collector open %1 %2 %3").arg(mode, address, rate));
        if (open || behaviour.fails(QStringLiteral("open")))
            return false;
        return open = true;
    }
    bool Close() override
    {
        journal->add(QStringLiteral("collector close"));
        // Reports whether it was open, so closing a closed collector returns false.
        const bool was = open;
        open = false;
        return was;
    }
    bool IsOpen() override { return open; }
    bool ReadSN(QString &) override { return false; }
    QStringList GetConnectTypes() override { return {}; }
    bool WriteData(QString) override { return false; }
    bool ReadData(QString &) override { return false; }
    bool ReadValues(QStringList &values) override
    {
        journal->add(QStringLiteral("collector read"));
        // Cleared before any check, so a failed read hands back no stale values.
        values.clear();
        if (!open || behaviour.fails(QStringLiteral("read")))
            return false;
        return behaviour.onReadValues ? behaviour.onReadValues(values) : true;
    }
    // Keeps and logs the channels as channel/unit pairs even when closed or scripted to fail, so
    // tests still see what was sent. For example, channels 101 and 102 in Ohm log as "collector
    // channels 101/Ohm,102/Ohm". The mutex guards the kept list for configured().
    bool SetChannels(QList<Struct_ChannelConfig *> list) override
    {
        QStringList units;
        QMutexLocker lock(&mutex);
        channels.clear();
        for (const Struct_ChannelConfig *channel : list) {
            channels << *channel;
            units << QStringLiteral("%1/%2").arg(channel->Channel).arg(channel->Unit);
        }
        journal->add(QStringLiteral("collector channels ") + units.join(QLatin1Char(',')));
        return open && !behaviour.fails(QStringLiteral("channels"));
    }
    bool ReadChannelParam(int, QString &, QString &, QString &, QString &) override { return false; }

    // Copy taken under the lock, for reading from the test thread while a worker may be setting
    // channels.
    QList<Struct_ChannelConfig> configured()
    {
        QMutexLocker lock(&mutex);
        return channels;
    }

private:
    FakeJournal *journal;
    FakeBehaviour behaviour;
    std::atomic_int *alive;
    std::atomic_bool open{false};
    QMutex mutex;
    QList<Struct_ChannelConfig> channels;
};

class FakeReference : public Criteria
{
public:
    FakeReference(FakeJournal *journal, FakeBehaviour behaviour, std::atomic_int *alive)
        : journal(journal), behaviour(std::move(behaviour)), alive(alive)
    {
        ++*alive;
    }
    ~FakeReference() override { --*alive; }

    bool Open(QString mode, QString address, QString rate) override
    {
        journal->add(QStringLiteral("reference open %1 %2 %3").arg(mode, address, rate));
        if (open || behaviour.fails(QStringLiteral("open")))
            return false;
        return open = true;
    }
    bool Close() override
    {
        journal->add(QStringLiteral("reference close"));
        open = false;
        return true;
    }
    bool IsOpen() override { return open; }
    bool SetChannel(Struct_ChannelConfig config) override
    {
        // Logs the channel number with the sensor type, conversion, wiring and first coefficient.
        journal->add(QStringLiteral("reference channel %1 %2 %3 %4 %5")
                         .arg(config.Channel)
                         .arg(config.SensorType, config.Conversion, config.Wiring, config.C1));
        return open && !behaviour.fails(QStringLiteral("channels"));
    }
    bool ReadValue(double &value) override
    {
        journal->add(QStringLiteral("reference read"));
        if (!open || behaviour.fails(QStringLiteral("read")))
            return false;
        // Starts at 0, not at any set point, so a reference without a hook reads 0.
        value = 0.0;
        return behaviour.onReadValue ? behaviour.onReadValue(value) : true;
    }

private:
    FakeJournal *journal;
    FakeBehaviour behaviour;
    std::atomic_int *alive;
    std::atomic_bool open{false};
};

// Makes the fakes by model text, as the program's factory makes its drivers.
class FakeFactory : public ProbeDeviceFactory
{
public:
    // One journal shared by every fake this factory makes, so calls to all three interleave in one
    // order.
    FakeJournal journal;
    FakeBehaviour bath;
    FakeBehaviour collector;
    FakeBehaviour reference;
    // Answer given to offersBluetoothReference.
    bool bluetooth = true;
    bool makeBath = true;
    // Count of fakes made by this factory and not yet destroyed.
    std::atomic_int alive{0};
    // The last drivers made (owned by their window).
    FakeBath *lastBath = nullptr;
    FakeCollector *lastCollector = nullptr;
    // Typed as Criteria because the ZURE-R model yields an object from the base factory, not a
    // FakeReference.
    Criteria *lastReference = nullptr;
    QList<Struct_CommSettings> editedLinks;
    std::function<void(Struct_CommSettings *)> onEditLink;

    Field *createField(const QString &model) override
    {
        // Only the ZURE and ZURE-R models get a fake bath, and makeBath false gives none. Any miss
        // also clears lastBath to null.
        if (!makeBath || (model != QLatin1String("ZURE") && model != QLatin1String("ZURE-R")))
            return lastBath = nullptr;
        return lastBath = new FakeBath(&journal, bath, &alive);
    }
    Collection *createCollection() override { return lastCollector = new FakeCollector(&journal, collector, &alive); }
    Criteria *createCriteria(const QString &model, Field *tank) override
    {
        // ZURE-R goes to the base factory together with the given bath. The two named models get a
        // FakeReference, and any other model gets none.
        if (model == QLatin1String("ZURE-R"))
            return lastReference = ProbeDeviceFactory::createCriteria(model, tank);
        if (model == QLatin1String("Fluke 1586A") || model == QLatin1String("ORVANE 7491A"))
            return lastReference = new FakeReference(&journal, reference, &alive);
        return lastReference = nullptr;
    }
    bool offersBluetoothReference() const override { return bluetooth; }
    void editLink(Struct_CommSettings *link, QWidget *) override
    {
        // Records a copy of the link as it was handed in, before the hook may change it.
        editedLinks << *link;
        if (onEditLink)
            onEditLink(link);
    }
};
