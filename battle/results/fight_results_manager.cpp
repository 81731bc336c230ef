/*
 * Works out what a finished fight does to ratings, counters and rewards, then leads the player
 * from the finish screen to the rewards or back to base. OnDuelFinish and OnCoopFinish collect the
 * rewards at once and wrap the next step in a callback. ScheduleFinishScreen keeps that callback
 * in one pending context, and Tick opens the finish screen with it when the delay has run out.
 * Only one finish can wait at a time: a second schedule replaces the first.
 */
#include "battle/results/fight_results_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "battle/players/player.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/storage/storage.h"
#include "data/content/content_enum.h"
#include "data/tables/bonus.h"
#include "data/tables/bonuses.h"
#include "data/tables/leagues.h"
#include "data/tables/money_type.h"
#include "data/tables/skills.h"
#include "platform/log/log.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Battle::Logic {

namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;

// An unset service function reads as false, or as 0 in the overload below. For
// PhaseHidesFightRewards that means the rewards are shown.
bool Read(const std::function<bool()>& f) { return f ? f() : false; }
std::int32_t Read(const std::function<std::int32_t()>& f) { return f ? f() : 0; }

std::int32_t MoneyOf(const ServerData::Money* money) {
    return money != nullptr && money->Data != nullptr ? money->Data->Money : 0;
}

}  // namespace

FightResultsManager::FightResultsManager(FightResultServices services) : _services(std::move(services)) {}

FightResultsManager::~FightResultsManager() { Dispose(); }

// Callers have to handle null: a missing storage and a rating without a league both end in it,
// with an error in the log.
const ServerData::Leagues* FightResultsManager::FindLeague(std::int32_t rating) const {
    const ServerData::Leagues* league =
        _services.Storage != nullptr ? _services.Storage->FindLeagueByRating(rating) : nullptr;
    if (league == nullptr) Platform::Log::Error("#logic# No league for rating " + std::to_string(rating));
    return league;
}

// An Elo style formula in which a gap of 2000 points means odds of ten to one. The score is the
// result, 1 or 0, minus the expected result 1 / (x + 1). Equal ratings give x = 1 and an expected
// 0.5, so with k = 25 a win is worth 12.5 and a loss -12.5; floor takes them down to 12 and -13.
// Without a league k is 0 and the rating stays. A bot counts as an equal opponent.
std::int32_t FightResultsManager::CalcNewRating(std::int32_t playerRating, bool playerIsWinner,
                                                std::int32_t opponentRating, bool opponentIsBot) const {
    const ServerData::Leagues* league = FindLeague(playerRating);
    const float other = static_cast<float>(opponentIsBot ? playerRating : opponentRating);
    const float x = std::pow(10.0F, (other - static_cast<float>(playerRating)) / 2000.0F);
    float k = 0;
    if (league != nullptr) k = playerIsWinner ? league->WinReward->Rating : league->DefeatReward->Rating;
    const float score = (playerIsWinner ? 1.0F : 0.0F) - 1.0F / (x + 1.0F);
    return playerRating + static_cast<std::int32_t>(std::floor(score * k));
}

std::vector<RewardInfo> FightResultsManager::GetDuelRewards(std::int32_t ratingDiff, std::int32_t battlePassScoresDiff,
                                                            std::int32_t gold) const {
    std::vector<RewardInfo> rewards;
    // A lost rating is kept as a negative amount; only zero is left out.
    if (ratingDiff != 0) rewards.push_back(RewardInfo::Rating(ratingDiff));
    if (battlePassScoresDiff != 0 && Read(_services.BattlePassActive))
        rewards.push_back(RewardInfo::Money(MoneyId::Token, battlePassScoresDiff));
    if (gold != 0) rewards.push_back(RewardInfo::Money(MoneyId::Gold, gold));
    return rewards;
}

void FightResultsManager::AddCoopRewards(const ServerData::Bonuses* bonus, std::vector<RewardInfo>& rewards,
                                         std::int32_t multiplier) const {
    if (bonus == nullptr) return;
    using Kind = ServerData::Bonus::BonusElementsE;
    // Raises 0 to 1, so a caller can pass 0 for a bonus that is given once.
    const std::int32_t m = std::max(1, multiplier);
    const auto addTokens = [&](std::int32_t value) {
        // Tokens is an upper limit: when it reads 5, a value of 3 with m = 2 gives 5 and not 6. At
        // 0 no entry is added.
        const std::int32_t amount = std::min(Read(_services.Tokens), value * m);
        if (amount > 0) rewards.push_back(RewardInfo::Money(MoneyId::Token, amount));
    };
    for (const auto& element : bonus->Elements) {
        const ServerData::Bonus* data = element != nullptr ? element->Data.get() : nullptr;
        if (data == nullptr) continue;
        switch (data->BonusElementsType()) {
            case Kind::Money: {
                const auto* money = data->DataAsMoney();
                const std::int32_t amount = money->Money * m;
                const auto* type = money->MoneyType();
                if (amount > 0) rewards.push_back(RewardInfo::Money(static_cast<MoneyId>(type ? type->Code : 0), amount));
                break;
            }
            case Kind::Skill: {
                const auto* skill = data->DataAsSkill();
                const auto* row = skill->Skill();
                // The code is compared letter by letter, so this spelling has to stay equal to the
                // one in the skill rows.
                if (Read(_services.BattlePassActive) && row != nullptr && row->Code == "BATLLE_PASS_SCORES" &&
                    skill->Func == ServerData::Bonus::BonusSkill::BonusSkillChangeFunctionE::add)
                    addTokens(skill->Value);
                break;
            }
            case Kind::BattlePassPoints:
                if (Read(_services.BattlePassActive)) addTokens(data->DataAsBattlePassPoints()->Value);
                break;
            default:
                // Throwing here would leave the player on a battle scene without screens.
                Platform::Log::Error("Bonus element " +
                                     ORV::Data::EnumNameOf(static_cast<std::int32_t>(data->BonusElementsType()),
                                                           ServerData::Bonus::BonusElementsENames) +
                                     " is not supported by client");
                break;
        }
    }
}

std::vector<RewardInfo> FightResultsManager::GetCoopRewards(const Payloads::PlayerBattleFinishData& data,
                                                            const ServerData::Leagues* league) const {
    std::vector<RewardInfo> rewards;
    if (league == nullptr) return rewards;
    const std::int32_t wonRounds = Read(_services.WinRoundsCount);
    // The round bonus grows with the rounds won and is given even when the battle is lost; the win
    // bonus comes once on top.
    if (wonRounds > 0) AddCoopRewards(league->CoopPvPRoundBonusId(), rewards, wonRounds);
    if (data.IsBattleWinner) AddCoopRewards(league->CoopPvPWinBonusId(), rewards, 0);
    return rewards;
}

void FightResultsManager::OnDuelFinish(Player& player, Player& opponent, const Payloads::PlayerBattleFinishData& data,
                                       const ORV::Data::FightResultInfo& fightResultInfo) {
    Streams::Raise(UiEvent::CloseAllScreens);
    player.Rating = fightResultInfo.Rating;
    player.RatingMax = fightResultInfo.RatingMax;
    // The league follows from the new rating, so a fight that crosses a league border pays the
    // gold of the league just entered.
    const ServerData::Leagues* league = FindLeague(player.Rating);
    // player.Rating is already the new value here while opponent.Rating is still the old one, so
    // moving these lines would change the result.
    const std::int32_t opponentRating = CalcNewRating(opponent.Rating, opponent.IsWinner, player.Rating, false);
    const bool hardDone = Read(_services.HardTutorialFinished);
    const bool showRewards = hardDone || !Read(_services.PhaseHidesFightRewards);
    std::int32_t gold = 0;
    if (league != nullptr)
        gold = data.IsBattleWinner ? MoneyOf(league->WinReward->Money.get()) : MoneyOf(league->DefeatReward->Money.get());
    auto rewards = GetDuelRewards(fightResultInfo.RatingDiff, hardDone ? fightResultInfo.BattlePassScoresDiff : 0, gold);
    opponent.Rating = opponentRating;
    for (Player* seat : {&player, &opponent}) {
        ++seat->FightsCount;
        if (seat->IsWinner) ++seat->WinsCount;
    }
    // Worked out before the list is moved into the callback below, which leaves rewards unusable
    // here.
    const bool toRewards = showRewards && !rewards.empty();
    const bool isWinner = data.IsBattleWinner;
    ScheduleFinishScreen(data, [toRewards, isWinner, rewards = std::move(rewards)] {
        if (!toRewards) {
            Streams::Raise(UiEvent::ReturnToBase);
            return;
        }
        OpenRewards(isWinner, isWinner, rewards);
    });
}

void FightResultsManager::OnCoopFinish(const Payloads::PlayerBattleFinishData& data) {
    Streams::Raise(UiEvent::CloseAllScreens);
    auto rewards = GetCoopRewards(data, FindLeague(Read(_services.ProfileRatingMax)));
    const bool toRewards = !rewards.empty() || Read(_services.HasQuestProgress);
    const bool isWinner = data.IsBattleWinner;
    ScheduleFinishScreen(data, [toRewards, isWinner, rewards = std::move(rewards)] {
        if (!toRewards) {
            Streams::Raise(UiEvent::ReturnToBase);
            return;
        }
        // Coop doesn't allow the video ad, and with quest progress the screen can open on an empty
        // list.
        OpenRewards(isWinner, false, rewards);
    });
}

void FightResultsManager::ScheduleFinishScreen(const Payloads::PlayerBattleFinishData& data,
                                               std::function<void()> onAfterClose) {
    _finishContext = FightFinishContext{data.IsBattleWinner, data.RoundHistory, std::move(onAfterClose),
                                        data.BattleWinnerType};
    _remaining = _services.FightFinishWindowDelay;
    _pending = true;
    // A delay of zero or less opens the screen right here instead of at the next tick.
    Tick(0);
}

void FightResultsManager::Tick(float realDeltaTime) {
    if (!_pending) return;
    _remaining -= realDeltaTime;
    if (_remaining > 0) return;
    // Cleared before Open, so a Tick reached while the screen opens doesn't open it again.
    _pending = false;
    ScreenTypeExt::Open(ScreenType::FightFinish, std::move(_finishContext));
    _finishContext = {};
}

// Drops a finish screen that is still waiting, along with its callback, so neither runs after the
// manager is gone.
void FightResultsManager::Dispose() {
    _pending = false;
    _finishContext = {};
}

void FightResultsManager::OpenRewards(bool isWinner, bool videoAdAllowed, std::vector<RewardInfo> rewards) {
    ScreenTypeExt::Open(ScreenType::FightRewards, FightRewardsContext{isWinner, videoAdAllowed, std::move(rewards)});
}

}  // namespace ORV::Battle::Logic
