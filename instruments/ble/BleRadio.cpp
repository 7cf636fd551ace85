/*
 * Picks the radio for every transport: an installed one when set, else one system radio created on
 * first use.
 */
#include "instruments/ble/BleRadio.h"

#include "instruments/ble/QtBleRadio.h"

#include <atomic>

namespace {
std::atomic<BleRadio *> installedRadio{nullptr};
}

BleRadio *BleRadio::current()
{
    if (BleRadio *radio = installedRadio.load())
        return radio;
    static QtBleRadio systemRadio;
    return &systemRadio;
}

void BleRadio::setCurrent(BleRadio *radio)
{
    installedRadio.store(radio);
}
