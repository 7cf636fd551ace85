#pragma once

// One step of a cycle programme.
struct Struct_CycleStep
{
    double Temperature = 0.0; // set point in ℃, as the programme stores it
    double HoldTime = 0.0;    // minutes
};
