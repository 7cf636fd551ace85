#include "calibration/CollectorFactory.h"

#include "instruments/Collection.h"

namespace {
CollectorFactory::Maker &maker()
{
    static CollectorFactory::Maker current;
    return current;
}

Collection *makeDefault()
{
    return nullptr;
}
} // namespace

Collection *CollectorFactory::create()
{
    return maker() ? maker()() : makeDefault();
}

void CollectorFactory::setMaker(Maker value)
{
    maker() = std::move(value);
}
