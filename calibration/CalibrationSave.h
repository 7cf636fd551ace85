#pragma once

#include "calibration/Struct_CalibrationSample.h"
#include "data/Tool.h"

#include <QList>

// Stores a calibration project in one transaction: the project row, the
// uniformity samples, then the rate samples, each in list order, then the
// PCR device's calibration date. Either all of it lands or none of it.
class CalibrationSave
{
public:
    CalibrationSave() = delete;

    static bool save(const Tool::Struct_Calibration &project, const QList<Struct_CalibrationSample> &uniformity,
                     const QList<Struct_CalibrationSample> &rate);

    // The stored row of one sample.
    static Tool::Struct_CalibrationData row(const QString &projectName, const QString &model,
                                            const Struct_CalibrationSample &sample);
};
