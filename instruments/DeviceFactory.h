#pragma once

#include <QString>
#include <QStringList>

class Criteria;
class Device;
class Field;

// The instrument models by their model texts: how each is reached and which
// driver serves it. "Manual" is a reference or bath the operator reads and
// sets by hand: it has no link and no driver. Drivers are made with new and
// belong to the caller.
class DeviceFactory
{
public:
    static QString Bath() { return QStringLiteral("ZURE"); }
    static QString BathReference() { return QStringLiteral("ZURE-R"); }
    static QString Collector() { return QStringLiteral("8403A"); }
    static QString Scanner() { return QStringLiteral("Fluke 1586A"); }
    static QString Thermometer() { return QStringLiteral("ORVANE 7491A"); }
    static QString Manual() { return QStringLiteral("Manual"); }

    // The stored link words a model offers; none for "Manual" and unknown texts.
    static QStringList LinkKinds(const QString &model);
    // The model's own driver, for a connection test: none for "Manual" and
    // unknown texts. Both bath model texts give the bath driver.
    static Device *Create(const QString &model);
    // The bath driver for either bath model text, else none.
    static Field *CreateBath(const QString &model);
    // The reference driver: "ZURE-R" gives the adapter over `bath` (none
    // without a bath); "Manual" and unknown texts give none.
    static Criteria *CreateReference(const QString &model, Field *bath);
};
