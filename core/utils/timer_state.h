#pragma once
// The result of one step of a countdown (see timers.h).

namespace ORV::Project {

enum class TimerState {
    Active = 0,    // still counting
    Complete = 1,  // reached zero on this step
    Finished = 2,  // was already at or below zero before this step
};

}  // namespace ORV::Project
