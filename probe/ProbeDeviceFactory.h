#pragma once

#include "instruments/Struct_CommSettings.h"

#include <QString>

#include <memory>

class Collection;
class Criteria;
class Field;
class QWidget;

// Where the probe pages get their drivers and the link settings dialog, by
// model text. Tests put fake instruments behind it.
class ProbeDeviceFactory
{
public:
    virtual ~ProbeDeviceFactory() = default;

    // The bath for "ZURE" and "ZURE-R"; none for any other text.
    virtual Field *createField(const QString &model);
    // The collector "8403A".
    virtual Collection *createCollection();
    // The reference: the bath's own sensor for "ZURE-R" (over `bath`), the
    // scanner for "Fluke 1586A", the Bluetooth thermometer for "ORVANE 7491A";
    // none for "Manual" and any other text.
    virtual Criteria *createCriteria(const QString &model, Field *bath);
    // Whether the Bluetooth thermometer may be offered as a reference.
    virtual bool offersBluetoothReference() const;
    // Lets the operator edit one instrument's link, modally.
    virtual void editLink(Struct_CommSettings *link, QWidget *parent);

    // The program's own drivers.
    static ProbeDeviceFactory *standard();
};

// The three drivers of a probe window, owned. The reference goes first, as
// it may be the bath's own sensor.
struct ProbeDrivers
{
    std::unique_ptr<Field> field;
    std::unique_ptr<Collection> collection;
    std::unique_ptr<Criteria> criteria;

    ProbeDrivers();
    ~ProbeDrivers();
    ProbeDrivers(const ProbeDrivers &) = delete;
    ProbeDrivers &operator=(const ProbeDrivers &) = delete;

    void reset();
    // Replaces the drivers by new ones for the bath and reference models; the
    // collector has one model.
    void create(ProbeDeviceFactory *factory, const QString &field, const QString &criteria);
};
