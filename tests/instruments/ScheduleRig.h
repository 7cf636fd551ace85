#pragma once

#include "tests/instruments/ScheduleLink.h"

#include <QString>

#include <functional>
#include <memory>

// What every schedule holds: the fake instrument, the peer it answers on, the
// link that keeps both on the driver's clock, and the driver. The members
// are complete only where the schedule's own source includes them.
template<typename Fake, typename Peer, typename Driver>
struct ScheduleRig
{
    // Makes the link between `fake` and `peer`, attaches `driver` to it and
    // runs `open` with real pauses; false, with `failure`, when it fails.
    bool open(std::unique_ptr<Fake> newFake, std::unique_ptr<Peer> newPeer, const std::function<bool()> &listen,
              const QString &what, const std::function<bool(Driver &)> &openDriver, QString &failure)
    {
        fake = std::move(newFake);
        peer = std::move(newPeer);
        link = std::make_unique<ScheduleLink>(*peer, *fake);
        if (!listen()) {
            failure = QStringLiteral("no link for the fake %1").arg(what);
            return false;
        }
        driver = std::make_unique<Driver>();
        link->attach(*driver);
        link->setRealPauses(true);
        const bool opened = openDriver(*driver);
        link->setRealPauses(false);
        if (!opened)
            failure = QStringLiteral("the %1 did not open: ").arg(what) + link->failure();
        return opened;
    }

    // Closes the driver with real pauses and lets everything go, the driver first.
    void tearDown()
    {
        if (driver) {
            link->setRealPauses(true);
            driver->Close();
        }
        driver.reset();
        link.reset();
        peer.reset();
        fake.reset();
    }

    std::unique_ptr<Fake> fake;
    std::unique_ptr<Peer> peer;
    std::unique_ptr<ScheduleLink> link;
    std::unique_ptr<Driver> driver;
};
