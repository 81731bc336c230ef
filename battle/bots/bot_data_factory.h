#pragma once
// Builds the identity, rating and deck of a bot seat from its content row. Nicks and decks are
// drawn from the battle's shared generator, so every client builds the same bot; whatever is
// missing from the content falls back the same way on every client (and is logged).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/payloads/global_payloads.h"
#include "core/battle_net/esrv_room_info.h"
#include "platform/random/generator.h"

namespace ServerData {
class Bot;
}

namespace ORV::Battle::Logic {

class BattleContext;

// The tutorial's bot seats.
enum class TutorialBotSeat : std::int32_t { FirstEnemy = 0, SecondEnemy = 1, Teammate = 2 };

struct BotDataServices {
    BattleContext* Context = nullptr;
    std::function<const ServerData::Bot*(std::int32_t botId)> BotRow;
    // GameSettings.DefaultBot.
    std::function<const ServerData::Bot*()> DefaultBot;
    std::function<bool(std::int32_t cardId)> HasCard;
    // The card ids the tutorial phase gives a seat; none when the phase gives that seat nothing
    // (or this is no tutorial fight).
    std::function<const std::vector<std::int32_t>*(TutorialBotSeat seat)> TutorialCards;
    // The engine's generator, for what need not agree between clients.
    Platform::Random::Generator* Engine = nullptr;
};

struct CreateBotConfig {
    std::string Nick;
    const ServerData::Bot* BotConfig = nullptr;
    std::int32_t Rating = 0;
    std::int32_t RatingMax = 0;
    std::int32_t TeamId = 0;
    std::int32_t Order = 0;
    std::int32_t Uid = 0;
    std::int32_t CastleLevel = 0;
};

class BotDataFactory {
public:
    explicit BotDataFactory(BotDataServices services) : _s(std::move(services)) {}

    Payloads::PlayerReadyData CreateByRoomPlayerInfo(const RoomPlayerInfo& playerInfo, std::int32_t rating,
                                                     std::int32_t ratingMax);
    Payloads::PlayerReadyData Create(const CreateBotConfig& config);

private:
    const ServerData::Bot* FindRow(std::int32_t botId) const;
    std::string TakeNick(const ServerData::Bot& row);
    bool FillTutorialDeck(const CreateBotConfig& config, std::vector<ORV::Data::CardLevelInfo>& deck) const;

    BotDataServices _s;
    std::map<std::int32_t, std::vector<std::string>> _availNicks;
};

}  // namespace ORV::Battle::Logic
