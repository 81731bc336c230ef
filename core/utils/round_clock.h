#pragma once
// What the waits read of the battle's frame clock: the number of the current fight frame of
// the current round. The battle installs its clock when it exists; core never reaches into the
// battle itself. Main thread.

#include <cstdint>

namespace ORV::Project {

class IRoundClock {
public:
    virtual ~IRoundClock() = default;
    virtual std::int32_t Frame() const = 0;
};

// nullptr uninstalls; the clock must outlive its installation.
void SetRoundClock(const IRoundClock* clock);
const IRoundClock* GetRoundClock();

}  // namespace ORV::Project
