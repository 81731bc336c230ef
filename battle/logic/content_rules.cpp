/*
 * Gathers what a battle needs from the store's tables and the designer facts into one BattleRules
 * value. ReadBattleRules copies round lists, bot rewards, limits and boosts through small
 * converters; a table that is absent leaves its fields at their defaults. Three lookups stay as
 * functions that ask the store at call time. They capture the store's address and not the sources
 * or the request, which may be gone once the rules are returned.
 */
#include "battle/logic/content_rules.h"

#include <map>
#include <memory>

#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/storage/storage.h"
#include "data/tables/bonuses.h"
#include "data/tables/bots.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/lootboxes.h"
#include "data/tutorial/tutorial_settings.h"

namespace ORV::Battle::Logic {

namespace {

// The fields every round list has, then the list's own through `extra(row, out)`.
template <class Rows, class Extra>
std::vector<RoundRow> Rounds(const Rows& rounds, Extra extra) {
    std::vector<RoundRow> out;
    for (const auto& round : rounds) {
        // Starts from the defaults, so a field this list lacks keeps its neutral value, such as a
        // modifier of 1.
        RoundRow row;
        row.StartSummons = round->StartSummons;
        row.WinSummons = round->WinSummons;
        row.DefeatSummons = round->DefeatSummons;
        row.PreparationTimer = round->PreparationTimer;
        row.FightTimer = round->FightTimer;
        extra(*round, row);
        out.push_back(row);
    }
    return out;
}

// Without a league the list is empty, and the context's Fill then refuses a plain duel.
std::vector<RoundRow> LeagueRows(const ServerData::Leagues* league) {
    if (league == nullptr) return {};
    return Rounds(league->Rounds, [](const auto& round, RoundRow& row) { row.CastleHpMod = round.CastleHpMod; });
}

std::vector<RoundRow> CoopRows(const ServerData::GameSettings* game) {
    if (game == nullptr) return {};
    return Rounds(game->TeamModeRounds, [](const auto& round, RoundRow& row) { row.RoundMod = round.RoundMod; });
}

std::vector<RoundRow> TutorialRows(const ORV::Data::TutorialPhaseConf& phase) {
    std::vector<RoundRow> rows;
    // The loop counts because GetSummonSequence is asked by round number.
    for (std::size_t r = 0; r < phase.Rounds.size(); ++r) {
        const auto& round = phase.Rounds[r];
        RoundRow row;
        row.FightTimer = round.FightTimer;
        row.EndRoundPopupLifetime = round.EndRoundPopupLifetime;
        row.PlayerCastleHp = round.PlayerCastleHp;
        row.EnemyCastleHp = round.EnemyCastleHp;
        for (const auto team : {ORV::Project::Team::Blue, ORV::Project::Team::Red}) {
            for (const int order : {0, 1}) {
                // Only the length is kept. Writing through TutorialSeat fixes the slots: Blue
                // first and second order go to 0 and 1, Red to 2 and 3.
                row.SummonSequenceLengths[TutorialSeat(team, order)] =
                    static_cast<std::int32_t>(phase.GetSummonSequence(team, order, static_cast<int>(r)).size());
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<MortalRow> MortalRows(const std::vector<std::shared_ptr<const ServerData::CoreSettings::Settings::Row>>& rows) {
    std::vector<MortalRow> out;
    for (const auto& row : rows) out.push_back({row->RoundIndex, row->Units});
    return out;
}

// The boost of one mode, the developer overrides taking each phase's pair when switched on.
BoostTimings Boost(const ORV::Data::Tweaks& tweaks, float timer, float factor, float finalTimer, float finalFactor) {
    BoostTimings out{timer, factor, finalTimer, finalFactor};
    // The two switches are independent. With 60, 2, 30, 3 and only the final one on at 5 and 6,
    // the result is 60, 2, 5, 6.
    if (tweaks.OverrideBattleBoost) {
        out.BoostTimer = tweaks.OverrideBattleBoostTimer;
        out.BoostFactor = tweaks.OverrideBattleBoostFactor;
    }
    if (tweaks.OverrideBattleFinalBoost) {
        out.FinalBoostTimer = tweaks.OverrideBattleFinalBoostTimer;
        out.FinalBoostFactor = tweaks.OverrideBattleFinalBoostFactor;
    }
    return out;
}

}  // namespace

const ServerData::Bot* FindBattleBot(ORV::Data::Storage& storage, const RulesRequest& request) {
    const auto* bots = storage.Bots();
    // A given bot id is binding: when the table lacks it the answer is null, with no fall back to
    // the default.
    if (request.BotId > 0) return bots == nullptr ? nullptr : bots->Find(request.BotId);
    const ServerData::Bot* bot = nullptr;
    if (const auto* game = storage.GameSettings()) bot = game->DefaultBot();
    if (request.OwnBotId > 0 && bots != nullptr) {
        // An own bot that cannot be found leaves the default in place.
        if (const auto* own = bots->Find(request.OwnBotId)) bot = own;
    }
    return bot;
}

BattleRules ReadBattleRules(const ContentSources& sources, const RulesRequest& request) {
    auto& storage = sources.Storage;
    BattleRules rules;
    rules.LeagueRounds = LeagueRows(storage.FindLeagueByRating(request.RatingMax));
    const auto* game = storage.GameSettings();
    rules.CoopRounds = CoopRows(game);
    if (sources.Phase != nullptr) {
        rules.TutorialRounds = TutorialRows(*sources.Phase);
        rules.SkipIntro = sources.Phase->SkipIntro;
    }
    if (const auto* bot = FindBattleBot(storage, request)) {
        rules.BotNicks = bot->Nicks;
        // Rounds beyond these rewards are paid from the league rows, so a short or empty list is
        // allowed.
        for (const auto& reward : bot->RoundRewards) {
            rules.BotRoundRewards.push_back({reward->StartSummons, reward->WinSummons, reward->DefeatSummons});
        }
    }
    if (const auto* core = storage.CoreSettings()) {
        rules.IsMortalFight = core->DisableResurrections;
        rules.MortalDuel = MortalRows(core->RoundUnits->Duel);
        rules.MortalCoop = MortalRows(core->RoundUnits->Coop);
    }
    for (const auto& info : sources.Settings.FightModeInfos) rules.FightModes.push_back({info.FightMode, info.Rows, info.Cols});
    // An empty list gives 0, a known count, which differs from the default -1 for not known.
    rules.SmileCount = static_cast<std::int32_t>(sources.Settings.Smiles.size());
    rules.InfinitePreparation = sources.Tweaks.InfinitePreparation;
    // Without game settings the round count stays 0, which Fill refuses for a plain duel.
    if (game != nullptr) {
        rules.MaxRoundsCount = game->MaxRoundsCount;
        rules.BattleShopLimit = game->BattleShopLimit;
        rules.CoopBattleShopLimit = game->CoopBattleShopLimit;
        // Both modes go through the same overrides, so a switched-on pair replaces the duel's and
        // the co-op's values alike.
        rules.DuelBoost = Boost(sources.Tweaks, game->BattleBoostTimer, game->BattleBoostFactor, game->BattleFinalBoostTimer,
                                game->BattleFinalBoostFactor);
        rules.CoopBoost = Boost(sources.Tweaks, game->CoopBoostTimer, game->CoopBoostFactor, game->CoopFinalBoostTimer,
                                game->CoopFinalBoostFactor);
        rules.BattleAbortWaitForDamageTimer = game->BattleAbortWaitForDamageTimer;
        rules.CoopAbortWaitForDamageTimer = game->CoopAbortWaitForDamageTimer;
        rules.BattleAbortNoUnitsTimer = game->BattleAbortNoUnitsTimer;
        rules.CoopAbortNoUnitsTimer = game->CoopAbortNoUnitsTimer;
    }

    ORV::Data::Storage* store = &storage;
    rules.CastleHpForLevel = [store](std::int32_t level) { return store->CastleHPForLevel(level); };
    // Other players' leagues, converted once each.
    auto cache = std::make_shared<std::map<const ServerData::Leagues*, std::vector<RoundRow>>>();
    // The cache is shared, so copies of the rules reuse one set of converted lists. A map's nodes
    // stay put when others are added, so a pointer handed out earlier remains good while some copy
    // of this function lives.
    rules.LeagueRoundsFor = [store, cache](std::int32_t ratingMax) -> const std::vector<RoundRow>* {
        const ServerData::Leagues* league = store->FindLeagueByRating(ratingMax);
        if (league == nullptr) return nullptr;
        auto found = cache->find(league);
        if (found == cache->end()) found = cache->emplace(league, LeagueRows(league)).first;
        return &found->second;
    };
    // Level indices run from 0 to the number of upgrade steps of the card's rarity.
    rules.CardLevel = [store](std::int32_t cardId, std::int32_t levelIndex) {
        const auto* cards = store->Cards();
        const ServerData::Cards* card = cards == nullptr ? nullptr : cards->Find(cardId);
        if (card == nullptr || levelIndex < 0) return false;
        const auto* rarity = card->Rarity();
        // With three upgrades the index 3 passes and 4 does not; a card without a rarity passes
        // with any index from 0 up.
        return rarity == nullptr || levelIndex <= static_cast<std::int32_t>(rarity->Upgrades.size());
    };
    return rules;
}

}  // namespace ORV::Battle::Logic
