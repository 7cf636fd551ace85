#pragma once

// Time limits of the office calls, in milliseconds. A call that overruns its
// limit ends the office process, so that a hung office fails the export
// instead of keeping the program behind its busy dialog.
struct OfficeLimits
{
    int startMs = 60000;    // from starting the process until it answers
    int documentMs = 60000; // loading, saving or exporting one document
    int callMs = 20000;     // every other call
    int shutdownMs = 20000; // from asking the office to quit until it has gone

    // Read by every office session when it starts; safe from any thread.
    static OfficeLimits current();
    static void setCurrent(const OfficeLimits &limits);
};
