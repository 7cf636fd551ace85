#pragma once

#include "data/Tool.h"
#include "export/ExportLoadStatus.h"
#include "export/Struct_CycleStep.h"
#include "export/Struct_DataRow.h"
#include "export/Struct_DataSegment.h"

#include <QList>

// The database-free half of loading an export: stored samples become rows,
// a stored programme becomes steps, the rate programme is checked, and the
// ramps are found in the rate rows.
namespace ExportLoading {

// One stored value as QString::toDouble reads it (0 for a text that is no
// number), but a plain decimal ("95.003", "-0.5") without its detour: a
// project holds hundreds of thousands of them.
double readValue(const QStringRef &text);

// The samples as rows, in the order given. Only samples with exactly n values
// and a readable time are kept; the others are left out without a message.
QList<Struct_DataRow> rowsFromSamples(const QList<Tool::Struct_CalibrationData> &samples, int n);

// The steps of a programme. Fails (BadProgramme, steps untouched) when its
// step count, temperature count and duration count differ.
ExportLoadStatus stepsFromProgramme(const Tool::Struct_CyclicFile &file, QList<Struct_CycleStep> &steps);

// A heating/cooling programme must have at least 6 steps under GB/T and 3
// otherwise, rise at odd positions, fall at even ones, and move at least 10 ℃
// at every step.
ExportLoadStatus checkRateProgramme(const QList<Struct_CycleStep> &steps, bool gbt);

// One ramp per pair of neighbouring steps: from the first row whose mean lies
// 5 ℃ past the old set point to the first row whose mean lies 5 ℃ short of
// the new one. The row cursor never goes back. Fails with RampMismatch when
// fewer ramps are found than step pairs; ramps then holds those found.
ExportLoadStatus detectRamps(const QList<Struct_DataRow> &rows, const QList<Struct_CycleStep> &steps, int n,
                             QList<Struct_DataSegment> &ramps);

} // namespace ExportLoading
