#pragma once

#include "data/Tool.h"
#include "export/Struct_CycleStep.h"
#include "export/Struct_DataRow.h"
#include "export/Struct_DataSegment.h"

#include <QList>

// What the analyses and documents of one export work from: the project, its
// samples and programmes, the ramps found in the rate rows and the plateaus
// confirmed in the uniformity rows. A plain value: a worker takes a copy.
struct ExportData
{
    Tool::Struct_Calibration Project;
    QList<Struct_DataRow> UniformityRows;       // ascending time
    QList<Struct_DataRow> RateRows;             // ascending time
    QList<Struct_CycleStep> UniformitySteps;    // programme order
    QList<Struct_CycleStep> RateSteps;          // programme order
    QList<Struct_DataSegment> Ramps;            // into RateRows; ramp i from rate step i to i + 1
    QList<Struct_DataSegment> Plateaus;         // into UniformityRows; plateau i of uniformity step i

    int channelCount() const { return Project.ChannelCount.toInt(); }
    double interval() const { return Project.Interval.toDouble(); } // seconds

    // Empties the six lists; the project stays.
    void clearLists()
    {
        UniformityRows.clear();
        RateRows.clear();
        UniformitySteps.clear();
        RateSteps.clear();
        Ramps.clear();
        Plateaus.clear();
    }
};
