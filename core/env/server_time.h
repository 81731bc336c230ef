#pragma once
// The server-synchronised clock: the last time stamp a server sent plus the real time that has
// passed since it arrived. Game dates are compared with UtcNow. Until the first stamp it runs
// on the device's UTC clock from start-up. Kept per client context. Main thread.

#include "platform/time/date_time.h"

namespace ORV::Project {

class ServerTime {
public:
    // LastServerTimestamp plus the elapsed real time, rounded to whole milliseconds.
    static Platform::DateTime UtcNow();
    // Stores the stamp and the current real time since start-up.
    static void SetServerTimestamp(Platform::DateTime value);

    static Platform::DateTime LastServerTimestamp();
    // Stores the stamp alone; the real time of the last stamp stays.
    static void SetLastServerTimestamp(Platform::DateTime value);

    // Test aid: runs the start-up state again (device UTC now, real time now).
    static void ResetForTests();
};

}  // namespace ORV::Project
