#pragma once
// Reading the profile's server objects: ids are object keys written as decimal text, times are
// unix seconds. Bad values come from outside and are skipped or read as no time, never thrown.

#include <cstdint>
#include <optional>

#include "core/amf/amf.h"
#include "platform/time/date_time.h"

namespace ORV::Data {

// None for a key that is no decimal 32-bit integer (or an element of the ordered part).
std::optional<std::int32_t> KeyId(const Amf::Item& item);

// The minimum time, with a warning, for seconds beyond the calendar or not finite.
Platform::DateTime UnixTimeOrMin(double seconds);

}  // namespace ORV::Data
