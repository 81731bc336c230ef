/*
 * Reads the steady clock as seconds in a double, keeping the fraction.
 */
#include "platform/time/clock.h"

#include <chrono>

namespace Platform {

double SteadyClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Platform
