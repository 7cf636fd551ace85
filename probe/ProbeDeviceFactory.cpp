#include "probe/ProbeDeviceFactory.h"

#include "instruments/Collection.h"
#include "instruments/Criteria.h"
#include "instruments/Field.h"
#include "instruments/collector/Collection8403A.h"

Field *ProbeDeviceFactory::createField(const QString &)
{
    return nullptr;
}

Collection *ProbeDeviceFactory::createCollection()
{
    return new Collection8403A();
}

Criteria *ProbeDeviceFactory::createCriteria(const QString &model, Field *bath)
{
    if (model == QLatin1String("ZURE-R") && bath)
        return new Criteria(bath);
    return nullptr;
}

bool ProbeDeviceFactory::offersBluetoothReference() const
{
    return false;
}

void ProbeDeviceFactory::editLink(ProbeLink *, QWidget *)
{
}

ProbeDeviceFactory *ProbeDeviceFactory::standard()
{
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
    criteria.reset();
    field.reset();
    collection.reset();
}

void ProbeDrivers::create(ProbeDeviceFactory *factory, const QString &fieldModel, const QString &criteriaModel)
{
    reset();
    field.reset(factory->createField(fieldModel));
    collection.reset(factory->createCollection());
    criteria.reset(factory->createCriteria(criteriaModel, field.get()));
}
