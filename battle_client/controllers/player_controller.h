#pragma once
// The local player's side of the battle: its shop and both castles as observable values (read by
// the HUD, the deck widget, the placement, and by the master's game controller to judge a
// round), and the sender of its buy and sell requests to the master. One per battle scene.

#include <cstdint>

#include "battle/payloads/global_payloads.h"
#include "battle/payloads/shop_card.h"
#include "battle_client/controllers/buy_card_unit_info.h"
#include "core/events/reactive_stream.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle::Logic {
class BattleContext;
}

namespace ORV::Battle::Controllers {

class PlayerController final : public Platform::Reactive::IDisposable {
public:
    template <class T>
    using Observable = Modules::Streams::Core::ReactiveStream<T>;

    // `playerId`: the own battle player's id.
    PlayerController(const Logic::BattleContext& context, std::int32_t playerId);
    ~PlayerController() override;
    PlayerController(const PlayerController&) = delete;
    PlayerController& operator=(const PlayerController&) = delete;

    Payloads::ShopData ShopData;
    Observable<std::int32_t> Summons{0};
    Observable<std::int32_t> CastleHp{0};
    Observable<std::int32_t> FullCastleHp{0};
    Observable<std::int32_t> OpponentCastleHp{0};
    Observable<std::int32_t> FullOpponentCastleHp{0};
    Observable<std::int32_t> Money{0};

    std::int32_t PlayerId() const { return _playerId; }

    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnBuyCardUnit(const BuyCardUnitInfo& info);
    void OnSellCardUnit(const Payloads::ShopCard& card);

    void Dispose() override { _subscriptions.Dispose(); }

private:
    const Logic::BattleContext& _context;
    std::int32_t _playerId;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Battle::Controllers
