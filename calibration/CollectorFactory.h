#pragma once

#include <functional>

class Collection;

// Makes the collector driver of a calibration run. The program makes the
// driver of the laboratory's collector; tests put in their own maker.
class CollectorFactory
{
public:
    using Maker = std::function<Collection *()>;

    CollectorFactory() = delete;

    // A new driver owned by the caller, made on the GUI thread; null when
    // none can be made.
    static Collection *create();

    // An empty maker restores the program's own.
    static void setMaker(Maker maker);
};
