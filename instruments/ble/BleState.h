#pragma once

#include "instruments/ble/BleRadio.h"

#include <QMutex>
#include <QStringList>

#include <memory>

class BleLink;

// The Bluetooth LE state of the process: one link at a time, owned by the
// link that opened it last. `mutex` guards every member; `operation`
// lets one open, write or close run at a time. The radio is never
// called while `mutex` is held, since its handlers take it.
class BleState
{
public:
    static BleState &instance();

    QMutex operation;
    QMutex mutex;

    BleLink *owner = nullptr;
    int progress = 0;
    QStringList names;
    QStringList identifiers;
    std::shared_ptr<BleDevice> device;
    QList<std::shared_ptr<BleService>> services;
    std::shared_ptr<BleService> notifyService;
    std::shared_ptr<BleCharacteristic> notifyCharacteristic;
    std::shared_ptr<BleService> writeService;
    std::shared_ptr<BleCharacteristic> writeCharacteristic;

    // Handlers on the current link, removed when the link is closed or taken
    // over. A handler also checks the generation it was attached for.
    quint64 generation = 0;
    int statusToken = -1;
    int notifyToken = -1;

    // Call with `mutex` held: the handlers to remove, taken out of the state.
    struct Detached
    {
        std::shared_ptr<BleDevice> device;
        int statusToken = -1;
        std::shared_ptr<BleCharacteristic> notifyCharacteristic;
        int notifyToken = -1;
        void remove();   // call without `mutex`
    };
    Detached detachHandlers();

private:
    BleState() = default;
};
