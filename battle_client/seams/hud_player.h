#pragma once
// The own player's side as the battle HUD reads it: the shop's counters, both castles and the
// hand. The session installer binds one over the player controller; the values belong to it.

#include <cstdint>
#include <vector>

#include "battle/payloads/shop_card.h"
#include "core/events/reactive_stream.h"

namespace ORV::Battle::Controllers {

struct HudPlayer {
    using Value = Modules::Streams::Core::ReactiveStream<std::int32_t>;

    std::int32_t PlayerId = 0;
    Value* Summons = nullptr;
    Value* Money = nullptr;
    Value* CastleHp = nullptr;
    Value* FullCastleHp = nullptr;
    Value* OpponentCastleHp = nullptr;
    Value* FullOpponentCastleHp = nullptr;
    std::vector<Payloads::ShopCard>* Hand = nullptr;

    // Null-safe reads for a side bound in part.
    static std::int32_t Read(const Value* value) { return value != nullptr ? value->Value() : 0; }
};

}  // namespace ORV::Battle::Controllers
