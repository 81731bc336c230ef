#pragma once
// Start and end of the timed processes of start-up and play; delivered at once.
// After each member its payload type; a member without one is raised and subscribed bare.

#include "core/events/enum_names.h"

#define CB_PROFILER_EVENT_MEMBERS(X) \
    X(Undefined, 0)                     \
    X(ProcessStarted, 1)  /* Process */ \
    X(ProcessFinished, 2) /* Process */

CB_DEFINE_ENUM(ProfilerEvent, CB_PROFILER_EVENT_MEMBERS);
