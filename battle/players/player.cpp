/*
 * Draws a seat's shop cards by weight, and passes bot control and outgoing events on to other
 * classes. Init turns the deck into equal weights, FillBattleShop asks GetNextCardUnit for one
 * card per summon, and Book records each draw and lowers that card's weight. BookShop does the
 * same booking for cards drawn elsewhere, which keeps the draw state equal between clients. The
 * deck has to be complete before Init, because the weights are built there and a draw relies on
 * them.
 */
#include "battle/players/player.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/battle_net/network_utils.h"
#include "core/events/net_player_event.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

Player::Player(ShopRules rules) : _rules(rules) {
    // A divider that is not a positive number would stop or reverse the fall of the weights.
    if (!std::isfinite(_rules.RollWeightDivider) || _rules.RollWeightDivider <= 0) _rules.RollWeightDivider = 1;
}

// Clears the draw state but not NextUniqIndex. Four different cards start at 0.25 each; a card
// listed twice still gets one entry of 1 / deck size, so the weights may sum to less than 1, which
// the draw allows for by using their real sum.
void Player::Init(std::unique_ptr<IBotBehaviour> botBehaviour) {
    _emitUniqueCards = true;
    _emittedCards.clear();
    _cardWeights.clear();
    const float weight = Deck.empty() ? 0.0f : 1.0f / static_cast<float>(Deck.size());
    for (const DeckCard& card : Deck) {
        bool known = false;
        for (const auto& [id, w] : _cardWeights) known = known || id == card.CardId;
        if (!known) _cardWeights.emplace_back(card.CardId, weight);
    }
    _botBehaviour = botBehaviour ? std::move(botBehaviour) : std::make_unique<IdleBotBehaviour>();
    _botBehaviour->Init(ReplaceBotId, *this);
    Platform::Log::Info("#logic# Player inited " + std::to_string(PlayerId));
}

// With Blue as 0, Red as 1 and orders 0 and 1, the four seats get the distinct groups 3 to 6.
std::int32_t Player::UniqIdGroup(Logic::Team team, std::int32_t order) {
    return static_cast<std::int32_t>(team) * 2 + 4 - order;
}

// Team and CoopOrder must be final before the first call. In group 4, index 99 gives 499 and index
// 100 gives 400100, since 400 + 100 would be the first id of group 5.
std::int32_t Player::GetNextCardUniqId() {
    const std::int32_t group = UniqIdGroup(Team, CoopOrder);
    const std::int32_t index = NextUniqIndex++;
    // Below 100 the ids the seats have always used; past it a space of its own per seat.
    return index < MaxUniqIndex ? group * 100 + index : 100000 * group + index;
}

std::int32_t Player::EmittedCount(std::int32_t cardId) const {
    std::int32_t count = 0;
    for (std::int32_t id : _emittedCards) count += id == cardId ? 1 : 0;
    return count;
}

// True when the card has already been drawn since Init, which is why the draw skips the cards it
// returns true for.
bool Player::CanEmitCard(std::int32_t cardId) const {
    for (std::int32_t id : _emittedCards) {
        if (id == cardId) return true;
    }
    return false;
}

// With a divider of 2 a weight of 0.25 falls to 0.125, then to 0.0625. A card outside the deck is
// still listed as emitted but changes no weight.
void Player::Book(std::int32_t cardId) {
    _emittedCards.push_back(cardId);
    for (auto& [id, weight] : _cardWeights) {
        if (id == cardId) weight = weight / _rules.RollWeightDivider;
    }
}

const DeckCard* Player::GetNextCardUnit(Platform::Random::Generator& draw) {
    if (Deck.empty()) return nullptr;
    std::vector<std::pair<std::int32_t, float>> candidates;
    for (const auto& [id, weight] : _cardWeights) {
        if (_emitUniqueCards && CanEmitCard(id)) continue;
        // The count runs over all rounds since Init. A limit of 0 excludes every card and leaves
        // each draw to the fallback below.
        if (EmittedCount(id) >= _rules.SameUnitsLimit) continue;
        candidates.emplace_back(id, std::isfinite(weight) && weight > 0 ? weight : 0.0f);
    }
    // When every card is excluded the whole deck returns with equal weights, so the limits give
    // way rather than leave the shop short.
    if (candidates.empty()) {
        for (const auto& [id, weight] : _cardWeights) candidates.emplace_back(id, 1.0f);
    }
    float sum = 0;
    for (const auto& candidate : candidates) sum = sum + candidate.second;
    float r = draw.Range(0.0f, sum);
    std::int32_t drawn = 0;
    bool hit = false;
    for (const auto& [id, weight] : candidates) {
        if (0 <= r && r <= weight) {
            drawn = id;
            hit = true;
            break;
        }
        r = r - weight;
    }
    // Rounding in the repeated subtraction can leave r just above the last weight, so the first
    // weighted card stands in.
    if (!hit) {
        Platform::Log::Error("No cards with weight...");
        drawn = _cardWeights.front().first;
    }
    for (const DeckCard& card : Deck) {
        if (card.CardId == drawn) {
            Book(drawn);
            return &card;
        }
    }
    return nullptr;
}

// Replaces the shop, while the draw state carries on from earlier rounds. A summon sequence keeps
// its cards, levels and cells but gets new ids; it neither reads Summons nor books anything.
void Player::FillBattleShop(const std::vector<Payloads::ShopCard>* summonSequence, Platform::Random::Generator& draw) {
    ShopData.Cards.clear();
    const std::string id = std::to_string(PlayerId);
    if (summonSequence != nullptr) {
        Platform::Log::Info("#logic# FillBattleShop #" + id + ": Player summon sequence: " +
                            std::to_string(summonSequence->size()));
        for (const auto& entry : *summonSequence) {
            ShopData.Cards.emplace_back(GetNextCardUniqId(), entry.CardId, entry.LevelIndex, entry.Coords);
        }
        return;
    }
    Platform::Log::Info("#logic# FillBattleShop #" + id + ": Player summons: " + std::to_string(Summons.Value()));
    for (std::int32_t i = 0; i < Summons.Value(); ++i) {
        const DeckCard* card = GetNextCardUnit(draw);
        if (card == nullptr) break;
        ShopData.Cards.emplace_back(GetNextCardUniqId(), card->CardId, card->LevelIndex);
    }
    Platform::Log::Info("#logic# FillBattleShop #" + id + ": Cards count: " + std::to_string(ShopData.Cards.size()));
}

// Only for a client that did not draw this shop itself, as GetNextCardUnit has already booked its
// own draws.
void Player::BookShop(const std::vector<Payloads::ShopCard>& cards) {
    for (const auto& card : cards) Book(card.CardId);
}

void Player::OnBuyCardUnit(std::int32_t cardId) {
    if (Summons.Value() <= 0) return;
    for (auto it = ShopData.Cards.begin(); it != ShopData.Cards.end(); ++it) {
        if (it->CardId == cardId) {
            ShopData.Cards.erase(it);
            Summons.Value(Summons.Value() - 1);
            // Leaving at once matters because erase has invalidated the iterator; it also limits a
            // purchase to one of several equal cards.
            return;
        }
    }
}

void Player::OnSellCardUnit(const Payloads::ShopCard& shopCard) {
    ShopData.Cards.push_back(shopCard);
    Summons.Value(Summons.Value() + 1);
}

void Player::ActivateBot(const std::vector<Payloads::SquadUnitInfo>* squad, bool replaced) {
    IsBot = true;
    if (_botBehaviour) _botBehaviour->Activate(squad, replaced);
}

// IsBot stays as it is, and SendCode goes on reading it.
void Player::DeactivateBot() {
    if (_botBehaviour) _botBehaviour->Deactivate();
}

void Player::PerformBotLogic() {
    if (_botBehaviour) _botBehaviour->Perform();
}

void Player::Dispose() {
    if (_botBehaviour) _botBehaviour->Dispose();
    // After this the null checks turn further bot calls, and a second Dispose, into no-ops.
    _botBehaviour.reset();
}

std::string Player::ToString() const {
    nlohmann::ordered_json json;
    json["PlayerId"] = PlayerId;
    json["IsMaster"] = IsHost;
    json["Team"] = static_cast<std::int32_t>(Team);
    json["IsReadyForFight"] = IsReadyForFight;
    json["Nick"] = Nick;
    json["CastleHp"] = CastleHp.Value();
    json["Version"] = Version;
    json["CastleLevel"] = CastleLevel;
    return json.dump(2);
}

// The payload arrives as a std::any holding exactly a std::shared_ptr<T>, and has to be cast back
// to that type. Bots are addressed by interest group even on the relay master's seat.
void Player::SendCode(std::uint8_t code, std::any payload) const {
    using Modules::Network::NetworkUtils;
    const auto& options = IsRelayMaster && !IsBot
                              ? NetworkUtils::OptionsMaster
                              : NetworkUtils::PlayerGroupOptions.at(
                                    NetworkUtils::GetInterestGroup(static_cast<int>(Team), CoopOrder));
    NetworkUtils::SendPlayerEvent(static_cast<NetPlayerEvent>(code), payload, options);
}

}  // namespace ORV::Battle::Logic
