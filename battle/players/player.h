#pragma once
// One seat of the battle as the simulation sees it: who plays it, its team and co-op order, its
// sorted deck, castle hit points, summons and its per-battle shop. Shops are drawn by the client
// with authority (with a generator it passes in) and reach the others in the round start; every
// client books the draws of each shop it receives, so a client that takes over continues the
// same weights and limits.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/payloads/shop_card.h"
#include "battle/players/bot_behaviour.h"
#include "battle/players/relay_room_player.h"
#include "battle/players/sort_deck.h"
#include "core/events/reactive_stream.h"
#include "platform/random/generator.h"

namespace ORV::Battle::Logic {

struct ShopRules {
    std::int32_t SameUnitsLimit = 0;
    float RollWeightDivider = 1;
};

class Player {
public:
    static constexpr std::int32_t MaxUniqIndex = 100;

    explicit Player(ShopRules rules);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    std::int32_t PlayerId = 0;
    std::int32_t ReplaceBotId = 0;
    std::int32_t FightsCount = 0;
    std::int32_t WinsCount = 0;
    std::int32_t Rating = 0;
    std::int32_t RatingMax = 0;
    std::int32_t CoopOrder = 0;
    bool IsHost = false;
    bool IsReadyForFight = false;
    bool IsPicked = false;
    bool IsWinner = false;
    bool IsBot = false;
    std::string Nick;
    std::string Version;
    std::string PhotonUserId;
    std::int32_t CastleLevel = 0;
    std::int32_t NextUniqIndex = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::vector<DeckCard> Deck;
    // The seat's relay player is the room's master client (and so sends to the master group).
    bool IsRelayMaster = false;
    // The matching relay-room player (by PhotonUserId); none for a bot or a player not in the room.
    const RelayRoomPlayer* RelayPlayer = nullptr;
    Modules::Streams::Core::ReactiveStream<std::int32_t> CastleHp{0};
    Modules::Streams::Core::ReactiveStream<std::int32_t> Summons{0};
    Payloads::ShopData ShopData;

    void Init(std::unique_ptr<IBotBehaviour> botBehaviour);
    void RoundFinished() { _emitUniqueCards = false; }
    // `summonSequence`: a tutorial round's fixed shop, else none.
    void FillBattleShop(const std::vector<Payloads::ShopCard>* summonSequence, Platform::Random::Generator& draw);
    // Books the draws of a shop drawn elsewhere, as if this client had drawn it.
    void BookShop(const std::vector<Payloads::ShopCard>& cards);
    std::int32_t GetNextCardUniqId();
    static std::int32_t UniqIdGroup(Logic::Team team, std::int32_t order);
    void OnBuyCardUnit(std::int32_t cardId);
    void OnSellCardUnit(const Payloads::ShopCard& shopCard);
    bool CanEmitCard(std::int32_t cardId) const;
    void ActivateBot(const std::vector<Payloads::SquadUnitInfo>* squad, bool replaced);
    void DeactivateBot();
    void PerformBotLogic();
    void Dispose();
    std::string ToString() const;

    // Send a payload to this seat: the master group for the master's seat, else the seat's
    // interest group.
    template <class T>
    void Send(std::shared_ptr<T> payload) const {
        SendCode(T::Code, std::shared_ptr<T>(std::move(payload)));
    }

    // The draw state (for the digest and the take-over tests).
    const std::vector<std::int32_t>& EmittedCards() const { return _emittedCards; }
    const std::vector<std::pair<std::int32_t, float>>& CardWeights() const { return _cardWeights; }
    bool EmitUniqueCards() const { return _emitUniqueCards; }

private:
    void SendCode(std::uint8_t code, std::any payload) const;
    const DeckCard* GetNextCardUnit(Platform::Random::Generator& draw);
    void Book(std::int32_t cardId);
    std::int32_t EmittedCount(std::int32_t cardId) const;

    ShopRules _rules;
    std::vector<std::int32_t> _emittedCards;
    // Insertion-ordered: deck order.
    std::vector<std::pair<std::int32_t, float>> _cardWeights;
    bool _emitUniqueCards = false;
    std::unique_ptr<IBotBehaviour> _botBehaviour;
};

}  // namespace ORV::Battle::Logic
