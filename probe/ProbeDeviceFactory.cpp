/*
 * The standard factory hands bath and reference creation to DeviceFactory, makes the single 8403A
 * collector model, and edits links with the ThermistorScan dialog. ProbeDrivers owns the three
 * drivers it returns and tears them down in an order that keeps the bath alive while the reference
 * exists.
 */
#include "probe/ProbeDeviceFactory.h"

#include "instruments/Collection.h"
#include "instruments/Criteria.h"
#include "instruments/DeviceFactory.h"
#include "instruments/Field.h"
#include "instruments/collector/Collection8403A.h"
#include "instruments/ui/ThermistorScan.h"

Field *ProbeDeviceFactory::createField(const QString &model)
{
    return DeviceFactory::CreateBath(model);
}

Collection *ProbeDeviceFactory::createCollection()
{
    return new Collection8403A();
}

Criteria *ProbeDeviceFactory::createCriteria(const QString &model, Field *bath)
{
    return DeviceFactory::CreateReference(model, bath);
}

bool ProbeDeviceFactory::offersBluetoothReference() const
{
    // The Bluetooth LE transport is built into every build of this program.
    return true;
}

void ProbeDeviceFactory::editLink(Struct_CommSettings *link, QWidget *)
{
    // Without a parent, as the probe pages open it; its result does not matter.
    ThermistorScan dialog;
    dialog.SetDevice(link);
    // exec blocks until the dialog closes; the edits land directly in *link, because SetDevice
    // binds the record in place.
    dialog.exec();
}

ProbeDeviceFactory *ProbeDeviceFactory::standard()
{
    // Created on the first call and shared by every later caller.
    static ProbeDeviceFactory factory;
    return &factory;
}

ProbeDrivers::ProbeDrivers() = default;

ProbeDrivers::~ProbeDrivers()
{
    reset();
}

void ProbeDrivers::reset()
{
    // The reference goes first, because it may hold the bath pointer it was given at creation.
    criteria.reset();
    field.reset();
    collection.reset();
}

void ProbeDrivers::create(ProbeDeviceFactory *factory, const QString &fieldModel, const QString &criteriaModel)
{
    // The old drivers are released before any new one is made. The bath is built before the
    // reference, so the reference receives field.get(), which is null for bath models other than
    // "ZURE" and "ZURE-R".
    reset();
    field.reset(factory->createField(fieldModel));
    collection.reset(factory->createCollection());
    criteria.reset(factory->createCriteria(criteriaModel, field.get()));
}
