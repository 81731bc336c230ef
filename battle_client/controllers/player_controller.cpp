/*
 * Keeps the own player's shop and castle values in step with round starts and with the purchases
 * and sales the UI raises. The constructor subscribes the handlers; a purchase or sale changes the
 * shop list, sets the summons count from its size and sends the master a request with the player's
 * id. A reserve lowers the count alone, ahead of the purchase itself.
 */
#include "battle_client/controllers/player_controller.h"

#include <algorithm>
#include <memory>

#include "battle/logic/battle_context.h"
#include "battle/payloads/master_payloads.h"
#include "core/events/streams.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;

PlayerController::PlayerController(const Logic::BattleContext& context, std::int32_t playerId)
    : _context(context), _playerId(playerId) {
    // The handlers capture this object, so the subscriptions must end before it does; the
    // destructor sees to that.
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                if (data) OnRoundStarted(*data);
            }),
        Streams::Subscribe(UiEvent::ReserveBuyCardUnit, [this] { Summons.Value(Summons.Value() - 1); }),
        Streams::Subscribe<BuyCardUnitInfo>(UiEvent::BuyCardUnit,
                                            [this](const BuyCardUnitInfo& info) { OnBuyCardUnit(info); }),
        Streams::Subscribe<Payloads::ShopCard>(UiEvent::SellCardUnit,
                                               [this](const Payloads::ShopCard& card) { OnSellCardUnit(card); }));
}

PlayerController::~PlayerController() { Dispose(); }

void PlayerController::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    if (data.PlayerId != _playerId) return;
    const std::int32_t own = _context.GetPlayerCastleHp(data.RoundIndex);
    const std::int32_t other = _context.GetOpponentCastleHp(data.RoundIndex);
    CastleHp.Value(own);
    FullCastleHp.Value(own);
    OpponentCastleHp.Value(other);
    FullOpponentCastleHp.Value(other);
    ShopData.Cards = data.ShopData.Cards;
    Summons.Value(static_cast<std::int32_t>(ShopData.Cards.size()));
}

void PlayerController::OnBuyCardUnit(const BuyCardUnitInfo& info) {
    auto& cards = ShopData.Cards;
    const auto found = std::find(cards.begin(), cards.end(), info.ShopCard);
    // A card already bought has left the list, so a repeated purchase sends no second request.
    if (found == cards.end()) return;
    const std::int32_t cardId = info.Card != nullptr ? info.Card->Id : info.ShopCard.CardId;
    Streams::Raise(NetMasterEvent::BuyCardUnit, Payloads::BuyCardUnitData::Create(_playerId, cardId));
    cards.erase(found);
    // Set from the list and not lowered by one, because a reserve may already have done that: with
    // two cards a reserve gives 1, and the purchase leaves one card and again 1.
    Summons.Value(static_cast<std::int32_t>(cards.size()));
}

void PlayerController::OnSellCardUnit(const Payloads::ShopCard& card) {
    ShopData.Cards.push_back(card);
    Summons.Value(static_cast<std::int32_t>(ShopData.Cards.size()));
    Streams::Raise(NetMasterEvent::SellCardUnit, Payloads::SellCardUnitData::Create(_playerId, card));
}

}  // namespace ORV::Battle::Controllers
