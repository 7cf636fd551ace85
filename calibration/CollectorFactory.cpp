/*
 * Keeps one replaceable maker in a function-local static; create calls it when one is set and
 * otherwise builds the default collector.
 */
#include "calibration/CollectorFactory.h"

#include "instruments/collector/Collection8403A.h"

namespace {
CollectorFactory::Maker &maker()
{
    static CollectorFactory::Maker current;
    return current;
}

Collection *makeDefault()
{
    return new Collection8403A;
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
