/*
 * Builds the ready data of a seat played by a bot: its nick, rating, team and deck.
 * CreateByRoomPlayerInfo finds the bot row, picks a nick and passes both to Create, which adds
 * either the tutorial deck or one drawn from the row. Nicks are used up per bot id across calls,
 * so the factory keeps state between seats. Missing rows, nicks or cards are logged and replaced
 * by a fallback or an empty deck, never thrown.
 */
#include "battle/bots/bot_data_factory.h"

#include <string>

#include "battle/logic/battle_context.h"
#include "data/tables/bots.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

namespace {
// A static row lives until the program ends, so a pointer or reference to it can be kept by the
// caller.
const ServerData::Bot& EmptyBot() {
    static const ServerData::Bot row;
    return row;
}
}  // namespace

// Tries the bot's own row, then the default row, then the empty one, so the result is never null
// and callers dereference it unchecked.
const ServerData::Bot* BotDataFactory::FindRow(std::int32_t botId) const {
    const ServerData::Bot* row = _s.BotRow ? _s.BotRow(botId) : nullptr;
    if (row != nullptr) return row;
    row = _s.DefaultBot ? _s.DefaultBot() : nullptr;
    Platform::Log::Error("#logic# No bot " + std::to_string(botId) + ", using the default bot " +
                         std::to_string(row != nullptr ? row->Id : 0));
    return row != nullptr ? row : &EmptyBot();
}

std::string BotDataFactory::TakeNick(const ServerData::Bot& row) {
    // The row's nicks are copied only on the first call for this id; later calls find what is left
    // of that copy. With three nicks, the fourth call finds none and copies them again.
    auto [it, fresh] = _availNicks.try_emplace(row.Id, row.Nicks);
    auto& nicks = it->second;
    // A fresh entry that is empty means the row itself has no nicks, so there is nothing to take
    // again.
    if (nicks.empty() && !fresh) {
        Platform::Log::Warning("#logic# Nicks of bot " + std::to_string(row.Id) + " used up, taken again");
        nicks = row.Nicks;
    }
    if (nicks.empty()) {
        Platform::Log::Error("#logic# Bot " + std::to_string(row.Id) + " has no nicks");
        return "unknown";
    }
    std::size_t index = 0;
    // A single remaining nick is taken without a draw, so Rand advances only when there is a
    // choice.
    if (nicks.size() > 1 && _s.Context != nullptr)
        index = static_cast<std::size_t>(_s.Context->Rand.Range(0, static_cast<int>(nicks.size())));
    // Copied out first, because the erase below destroys the element or moves another into its
    // place.
    std::string nick = nicks[index];
    nicks.erase(nicks.begin() + static_cast<std::ptrdiff_t>(index));
    return nick;
}

Payloads::PlayerReadyData BotDataFactory::CreateByRoomPlayerInfo(const RoomPlayerInfo& playerInfo, std::int32_t rating,
                                                                 std::int32_t ratingMax) {
    const ServerData::Bot* row = FindRow(playerInfo.BotId);
    CreateBotConfig config;
    if (_s.Context != nullptr && _s.Context->IsTutorialFight && _s.Context->IsDuel() && _s.Engine != nullptr) {
        config.Nick = _s.Context->GetBotNick(*_s.Engine);
    } else {
        // The nick is taken even if BotNick then replaces it, so the pool shrinks either way.
        config.Nick = TakeNick(*row);
        if (!playerInfo.BotNick.empty()) config.Nick = playerInfo.BotNick;
    }
    config.BotConfig = row;
    config.Rating = rating;
    config.RatingMax = ratingMax;
    config.TeamId = playerInfo.TeamId;
    config.Order = playerInfo.Order;
    config.Uid = playerInfo.UserId;
    config.CastleLevel = playerInfo.CastleLevel;
    return Create(config);
}

// Returns false when the normal deck choice should go on. True means the tutorial decides the
// deck, even if unknown ids were skipped and it came out short or empty.
bool BotDataFactory::FillTutorialDeck(const CreateBotConfig& config, std::vector<ORV::Data::CardLevelInfo>& deck) const {
    if (_s.Context == nullptr || !_s.Context->IsTutorialFight || !_s.TutorialCards) return false;
    TutorialBotSeat seat = TutorialBotSeat::Teammate;
    if (config.TeamId == static_cast<std::int32_t>(Team::Red))
        seat = config.Order != 0 ? TutorialBotSeat::SecondEnemy : TutorialBotSeat::FirstEnemy;
    const std::vector<std::int32_t>* cards = _s.TutorialCards(seat);
    if (cards == nullptr) return false;
    // Tutorial cards take the level of the first card in the row's first deck, or 5 if any step to
    // that card is missing.
    std::int32_t level = 5;
    const ServerData::Bot* row = config.BotConfig;
    if (row != nullptr && !row->Decks.empty() && row->Decks[0] != nullptr && !row->Decks[0]->Cards.empty() &&
        row->Decks[0]->Cards[0] != nullptr)
        level = row->Decks[0]->Cards[0]->LevelIndex;
    for (std::int32_t id : *cards) {
        if (_s.HasCard && _s.HasCard(id)) deck.push_back({id, level});
    }
    return true;
}

Payloads::PlayerReadyData BotDataFactory::Create(const CreateBotConfig& config) {
    const ServerData::Bot& row = config.BotConfig != nullptr ? *config.BotConfig : EmptyBot();
    Payloads::PlayerReadyData data;
    data.PlayerId = config.Uid;
    data.Nick = config.Nick;
    data.ReplaceBotId = row.Id;
    data.Rating = config.Rating;
    data.RatingMax = config.RatingMax;
    data.WinCount = _s.Engine != nullptr ? _s.Engine->Range(50, 100) : 50;
    data.FightsCount = 100;
    data.CastleLevel = config.CastleLevel;
    data.Team = config.TeamId;
    data.CoopOrder = config.Order;
    data.IsBot = true;
    if (FillTutorialDeck(config, data.CardInfos)) return data;
    // Checked before the draw, which needs at least one deck to choose from.
    if (row.Decks.empty()) {
        Platform::Log::Error("#logic# Bot " + std::to_string(row.Id) + " has no decks");
        return data;
    }
    const auto index = _s.Context != nullptr
                           ? static_cast<std::size_t>(_s.Context->Rand.Range(0, static_cast<int>(row.Decks.size())))
                           : 0U;
    const auto& deck = row.Decks[index];
    // Collected apart from the result so that a deck is taken whole or not at all: if the third
    // card has no row, the two before it are dropped and CardInfos stays empty.
    std::vector<ORV::Data::CardLevelInfo> cards;
    bool complete = deck != nullptr;
    if (deck != nullptr) {
        for (const auto& card : deck->Cards) {
            // A null card becomes id 0 and fails the check below like an unknown one.
            const std::int32_t id = card != nullptr ? card->_Card.Id : 0;
            if (id <= 0 || !_s.HasCard || !_s.HasCard(id)) {
                complete = false;
                break;
            }
            cards.push_back({id, card->LevelIndex});
        }
    }
    if (complete) {
        data.CardInfos = std::move(cards);
    } else {
        Platform::Log::Error("#logic# Deck " + std::to_string(index) + " of bot " + std::to_string(row.Id) +
                             " names a card without a row");
    }
    return data;
}

}  // namespace ORV::Battle::Logic
