/*
 * Holds the single process-wide Bluetooth LE state and removes link handlers in two steps.
 * detachHandlers, under the state's mutex, bumps the generation and moves the live tokens out.
 * Detached::remove later unregisters them from the radio objects without that mutex.
 */
#include "instruments/ble/BleState.h"

BleState &BleState::instance()
{
    static BleState state;
    return state;
}

BleState::Detached BleState::detachHandlers()
{
    Detached detached;
    // Bumped first, so a handler still attached already sees a stale generation.
    ++generation;
    if (device && statusToken >= 0) {
        detached.device = device;
        detached.statusToken = statusToken;
    }
    if (notifyCharacteristic && notifyToken >= 0) {
        detached.notifyCharacteristic = notifyCharacteristic;
        detached.notifyToken = notifyToken;
    }
    statusToken = -1;
    notifyToken = -1;
    return detached;
}

void BleState::Detached::remove()
{
    try {
        if (device)
            device->removeConnectionStatusHandler(statusToken);
        if (notifyCharacteristic)
            notifyCharacteristic->removeValueChangedHandler(notifyToken);
    } catch (const BleError &) {
        // The link is gone; the generation check keeps stale handlers out.
    }
}
