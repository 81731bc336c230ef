#pragma once
// The regeneration state of one currency; the profile synchronisation advances it for currencies
// whose money type regenerates. A record without a money type does not regenerate.

#include <cstdint>

#include "platform/reactive/reactive_property.h"
#include "platform/time/date_time.h"

namespace ServerData {
class MoneyType;
}

namespace ORV::Data {

struct MoneyRegenerationInfo {
    Platform::Reactive::ReactiveProperty<Platform::DateTime> StartTime;
    // Minimum time, with NextAppendValue 0, while the currency is at its cap.
    Platform::Reactive::ReactiveProperty<Platform::DateTime> NextAppendTime;
    Platform::Reactive::ReactiveProperty<std::int32_t> NextAppendValue;
    const ServerData::MoneyType* MoneyType = nullptr;
    std::int32_t ServerValue = 0;
};

}  // namespace ORV::Data
