#pragma once

#include <QSettings>

#include <memory>

// "config.ini" for the calibration dialogs, which keep their remembered
// values in its group "Calibration": several keys are read or written through
// one object, so the file is written once.
class CalibrationConfig
{
public:
    CalibrationConfig() = delete;

    static std::unique_ptr<QSettings> open();
};
