#include "calibration/AcquisitionSchedule.h"

namespace AcquisitionSchedule {

qint64 periodMs(double intervalSeconds)
{
    return qint64(intervalSeconds * 1000.0);
}

qint64 lastIndex(qint64 durationMs, qint64 periodMs)
{
    if (durationMs < 0)
        durationMs = 0;
    // The set-up keeps the interval at 0.3 s or more; a shorter one reads once.
    if (periodMs <= 0)
        return 0;
    return durationMs / periodMs;
}

qint64 offsetMs(double intervalSeconds, qint64 index)
{
    return qint64((intervalSeconds * 1000.0) * double(index));
}

qint64 nextIndex(double intervalSeconds, qint64 current, qint64 elapsedMs, qint64 last)
{
    qint64 next = current + 1;
    while (next <= last && offsetMs(intervalSeconds, next + 1) <= elapsedMs)
        ++next;
    return next;
}

} // namespace AcquisitionSchedule
