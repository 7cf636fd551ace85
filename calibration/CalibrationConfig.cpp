/*
 * Opens the system's default config file as INI with UTF-8 text, returning an object the caller
 * owns.
 */
#include "calibration/CalibrationConfig.h"

#include "data/SystemConfig.h"

std::unique_ptr<QSettings> CalibrationConfig::open()
{
    auto settings = std::make_unique<QSettings>(SystemConfig::defaultFile(), QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}
