/*
 * Each function compares the model text with the fixed model names in turn and answers with the
 * link words or a new driver of the first match. The comparison is exact, so a difference in case
 * or spacing gives nothing.
 */
#include "instruments/DeviceFactory.h"

#include "instruments/bath/FieldTank.h"
#include "instruments/collector/Collection8403A.h"
#include "instruments/links/LinkKind.h"
#include "instruments/scanner/Criteria1586A.h"
#include "instruments/thermometer/CriteriaOrvane7491.h"

QStringList DeviceFactory::LinkKinds(const QString &model)
{
    if (model == Bath() || model == BathReference())
        return {LinkWord::Serial()};
    // The collector and the scanner can be reached by serial line or network.
    if (model == Collector() || model == Scanner())
        return {LinkWord::Serial(), LinkWord::Network()};
    if (model == Thermometer())
        return {LinkWord::Bluetooth()};
    return {};
}

Device *DeviceFactory::Create(const QString &model)
{
    if (model == Bath() || model == BathReference())
        return new FieldTank();
    if (model == Collector())
        return new Collection8403A();
    if (model == Scanner())
        return new Criteria1586A();
    if (model == Thermometer())
        return new CriteriaOrvane7491();
    return nullptr;
}

Field *DeviceFactory::CreateBath(const QString &model)
{
    if (model == Bath() || model == BathReference())
        return new FieldTank();
    return nullptr;
}

Criteria *DeviceFactory::CreateReference(const QString &model, Field *bath)
{
    if (model == Scanner())
        return new Criteria1586A();
    if (model == Thermometer())
        return new CriteriaOrvane7491();
    // Only "ZURE-R" uses the bath as its reference, and only when a bath driver is given; "ZURE"
    // gives no reference driver.
    if (model == BathReference() && bath)
        return new Criteria(bath);
    return nullptr;
}
