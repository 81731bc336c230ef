#pragma once
// When the bank's daily offers change next: computed by the profile whenever daily offers arrive.

#include <cstdint>

#include "platform/time/date_time.h"

namespace ORV::Data {

// Before the first reset (limit) it is the limit; after it, two seconds past today's midnight
// plus resetMinutes, moved on by whole days until it is not before now.
Platform::DateTime DailyOffersResetTime(Platform::DateTime now, Platform::DateTime limit, std::int32_t resetMinutes);

}  // namespace ORV::Data
