// A match push's data as the event server may send it: any AMF3 value becomes a room description
// with seats a battle can play, or a refusal, never a crash; a taken room passes the seat check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "battle_client/matching/match_push.h"
#include "core/amf/amf.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    Amf value;
    if (value.Decode(data, size) < 0) return 0;
    for (const auto mode : {ORV::Battle::Logic::FightMode::Duel, ORV::Battle::Logic::FightMode::Coop}) {
        const auto push = ORV::Battle::Controllers::ReadMatchPush(value, mode, 1, [](std::int32_t bot) { return bot % 7; });
        if (push.Room.has_value() == !push.Refusal.empty()) std::abort();
        if (push.Room && !ORV::Battle::Controllers::CheckSeats(*push.Room, 1).empty()) std::abort();
    }
    return 0;
}
