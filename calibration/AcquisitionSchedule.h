#pragma once

#include <QtGlobal>

// The timing of an acquisition. Reading i is due at start + i × interval
// (interval × 1000 × i in double precision, cut to whole milliseconds), and
// the run makes at most duration ÷ period + 1 readings, the period being the
// interval cut to whole milliseconds.
namespace AcquisitionSchedule {

qint64 periodMs(double intervalSeconds);
// The index of the last reading; a duration of -1 counts as 0.
qint64 lastIndex(qint64 durationMs, qint64 periodMs);
// When reading `index` is due, in milliseconds after the start.
qint64 offsetMs(double intervalSeconds, qint64 index);
// The reading to take after `current` at `elapsedMs` after the start: the
// next one, unless the one after it is due already, in which case the next is
// missed (a reading ran longer than a period) and the latest due one is taken,
// so that each reading keeps the time it was due at. Past `last`: the run is
// over.
qint64 nextIndex(double intervalSeconds, qint64 current, qint64 elapsedMs, qint64 last);

} // namespace AcquisitionSchedule
