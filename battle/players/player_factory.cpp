/*
 * Builds a battle seat from its announcement by copying the values, resolving and sorting the
 * deck, and calling Init last. That order matters because Init derives the draw weights from the
 * finished deck.
 */
#include "battle/players/player_factory.h"

#include "platform/log/log.h"

namespace ORV::Battle::Logic {

std::unique_ptr<Player> PlayerFactory::Create(const Payloads::PlayerReadyData& data) const {
    auto player = std::make_unique<Player>(_rules);
    player->PlayerId = data.PlayerId;
    player->ReplaceBotId = data.ReplaceBotId;
    player->PhotonUserId = data.PhotonUserId;
    player->Nick = data.Nick;
    player->Version = data.Version;
    player->FightsCount = data.FightsCount;
    player->WinsCount = data.WinCount;
    player->RatingMax = data.RatingMax;
    player->Rating = data.Rating;
    player->Team = static_cast<Team>(data.Team);
    player->CoopOrder = data.CoopOrder;
    player->IsHost = data.IsHost;
    player->IsBot = data.IsBot;
    player->CastleLevel = data.CastleLevel;
    for (const auto& info : data.CardInfos) {
        // Without a lookup function every card counts as unknown, and the seat ends up with an
        // empty deck.
        const ServerData::Cards* card = _cards ? _cards(info.Id) : nullptr;
        if (card == nullptr) {
            Platform::Log::Warning("#logic# Player " + std::to_string(data.PlayerId) + ": no card " +
                                   std::to_string(info.Id) + " in the deck");
            continue;
        }
        player->Deck.push_back({card, info.Id, info.LevelIndex});
    }
    SortDeck(player->Deck);
    // With no bot factory set, the null makes Init install the idle behaviour.
    player->Init(_bots ? _bots() : nullptr);
    return player;
}

}  // namespace ORV::Battle::Logic
