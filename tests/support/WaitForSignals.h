#pragma once

#include <QSignalSpy>

#include <limits>

// Waits until the spy has seen `count` signals, however long that takes. For
// work that always ends by itself and that a busy machine only makes slower:
// an export, whose office calls each have their limit in the program, or a
// child process that a test runs. A budget of the test's own would fail a
// slow run that is right; a run that never ends is left to the test
// function's watchdog and the test's timeout.
inline void waitForSignals(QSignalSpy &spy, int count = 1)
{
    while (spy.count() < count)
        spy.wait(std::numeric_limits<int>::max());
}
