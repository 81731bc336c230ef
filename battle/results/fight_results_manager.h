#pragma once
// Turns the end of a battle into the battle's own copy of the ratings and counts, the list of
// rewards to show and the result screens: the fight-finish screen after a short delay, then the
// rewards screen or the way home. The game controller calls it once the server accepted the
// fight-finish command; the battle scene ticks it and disposes it with the scene, which cancels a
// finish screen still waiting.

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/payloads/player_payloads.h"
#include "battle/results/fight_screen_contexts.h"
#include "battle/results/reward_info.h"
#include "data/profile/fight_result_info.h"

namespace ORV::Data {
class Storage;
}
namespace ServerData {
class Bonuses;
class Leagues;
}  // namespace ServerData

namespace ORV::Battle::Logic {

class Player;

// What the result flow reads of the profile, the tutorial and the battle pass; the shell binds
// each to its service. An unset member reads as false or 0.
struct FightResultServices {
    ORV::Data::Storage* Storage = nullptr;
    std::function<bool()> HardTutorialFinished;
    // The current tutorial phase hides the fight rewards.
    std::function<bool()> PhaseHidesFightRewards;
    std::function<bool()> BattlePassActive;
    std::function<std::int32_t()> Tokens;
    std::function<std::int32_t()> ProfileRatingMax;
    std::function<bool()> HasQuestProgress;
    // Rounds the local side won (the battle statistics).
    std::function<std::int32_t()> WinRoundsCount;
    float FightFinishWindowDelay = 0.5F;
};

class FightResultsManager {
public:
    explicit FightResultsManager(FightResultServices services);
    ~FightResultsManager();
    FightResultsManager(const FightResultsManager&) = delete;
    FightResultsManager& operator=(const FightResultsManager&) = delete;

    void OnDuelFinish(Player& player, Player& opponent, const Payloads::PlayerBattleFinishData& data,
                      const ORV::Data::FightResultInfo& fightResultInfo);
    void OnCoopFinish(const Payloads::PlayerBattleFinishData& data);

    // Real seconds of the battle scene; opens the finish screen when its delay is over.
    void Tick(float realDeltaTime);
    // Cancels a finish screen that has not opened yet.
    void Dispose();
    bool FinishScreenPending() const { return _pending; }

    // Without a league K is 0: the rating stays.
    std::int32_t CalcNewRating(std::int32_t playerRating, bool playerIsWinner, std::int32_t opponentRating,
                               bool opponentIsBot) const;
    std::vector<RewardInfo> GetDuelRewards(std::int32_t ratingDiff, std::int32_t battlePassScoresDiff,
                                           std::int32_t gold) const;
    std::vector<RewardInfo> GetCoopRewards(const Payloads::PlayerBattleFinishData& data,
                                           const ServerData::Leagues* league) const;
    // Kinds the rewards screen cannot show are skipped with an error line.
    void AddCoopRewards(const ServerData::Bonuses* bonus, std::vector<RewardInfo>& rewards,
                        std::int32_t multiplier) const;

private:
    const ServerData::Leagues* FindLeague(std::int32_t rating) const;
    void ScheduleFinishScreen(const Payloads::PlayerBattleFinishData& data, std::function<void()> onAfterClose);
    static void OpenRewards(bool isWinner, bool videoAdAllowed, std::vector<RewardInfo> rewards);

    FightResultServices _services;
    bool _pending = false;
    float _remaining = 0;
    FightFinishContext _finishContext;
};

}  // namespace ORV::Battle::Logic
