/*
 * Drives the result flow on small in-memory tables and watches it through UI events. SetUp fills
 * the storage, subscribes to the open, close-all and return-home events, and builds a manager
 * whose services read the fixture's fields. A flow test then calls OnDuelFinish or OnCoopFinish,
 * ticks past the 0.5 s delay, runs the finish screen's OnAfterClose and looks at what was opened
 * or whether the player went home. The rating and duel reward rules are also checked by direct
 * calls.
 */
#include "battle/results/fight_results_manager.h"

#include <any>
#include <optional>

#include <gtest/gtest.h>

#include "battle/players/player.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/log/log_capture.h"
#include "platform/reactive/disposable.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Battle::Logic {
namespace {

using namespace ORV::Data::Testing;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;

// The rating here is the league's K factor, not a number of points to pay; moneyType 2 makes the
// money gold.
Amf Reward(double rating, int gold) { return Obj({{"rating", rating}, {"money", Obj({{"money", gold}, {"moneyType", 2}})}}); }
Amf Element(Amf data) { return Obj({{"chance", 1}, {"data", std::move(data)}}); }

// Leagues 1 (to 1000: K 30, gold 10 a win, 2 a defeat) and 2 (to 2000, K 20, no gold); the
// round bonus of league 1 is 5 gold and 4 battle pass points, its win bonus 7 gems, a card and
// the battle pass skill.
class FightResultsTest : public testing::Test {
protected:
    // Declared before Manager, which is given a pointer to it: members are destroyed in reverse
    // order, so the storage outlives the manager.
    ORV::Data::Storage Store;
    Platform::LogCapture Log;
    bool HardDone = true;
    bool HidesRewards = false;
    bool PassActive = false;
    int Tokens = 100;
    int WonRounds = 0;
    bool QuestProgress = false;
    std::optional<FightResultsManager> Manager;
    std::vector<std::pair<ScreenType, std::any>> Opened;
    int ClosedAll = 0, ReturnedHome = 0;
    Platform::Reactive::Disposable OpenSub, CloseSub, HomeSub;

    void SetUp() override {
        // The ids equal the MoneyId values, so moneyType 1 in the tables below means gems and 2
        // means gold.
        Store.AddFileBinary("moneyTypes", Encode(Rows({Obj({{"id", 1}, {"code", 1}}), Obj({{"id", 2}, {"code", 2}}),
                                                       Obj({{"id", 3}, {"code", 3}})})));
        Store.AddFileBinary("skills", Encode(Rows({Obj({{"id", 1}, {"code", "BATLLE_PASS_SCORES"}})})));
        Store.AddFileBinary(
            "bonuses",
            Encode(Rows({Obj({{"id", 1},
                              {"elements", List({Element(Obj({{"choice", "money"}, {"money", 5}, {"moneyType", 2}})),
                                                 Element(Obj({{"choice", "battlePassPoints"}, {"value", 4}}))})}}),
                         Obj({{"id", 2},
                              {"elements", List({Element(Obj({{"choice", "money"}, {"money", 7}, {"moneyType", 1}})),
                                                 Element(Obj({{"choice", "card"}, {"cardId", 1}, {"count", 1}})),
                                                 Element(Obj({{"choice", "skill"}, {"skill", "BATLLE_PASS_SCORES"},
                                                              {"value", 3}, {"func", "add"}}))})}})})));
        // A league's rating is its upper bound, so 500 falls in league 1 and 1500 in league 2. The
        // two bonus ids point at the rows above; league 2 has none.
        Store.AddFileBinary("leagues", Encode(Rows({Obj({{"id", 1}, {"rating", 1000}, {"winReward", Reward(30, 10)},
                                                        {"defeatReward", Reward(30, 2)}, {"coopPvPRoundBonusId", 1},
                                                        {"coopPvPWinBonusId", 2}}),
                                                   Obj({{"id", 2}, {"rating", 2000}, {"winReward", Reward(20, 0)},
                                                        {"defeatReward", Reward(20, 0)}})})));
        OpenSub = Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreen, [this](const UIController::ScreenQuery& q) {
            Opened.emplace_back(q.ScreenType, q.Context);
        });
        CloseSub = Streams::Subscribe(UiEvent::CloseAllScreens, [this] { ++ClosedAll; });
        HomeSub = Streams::Subscribe(UiEvent::ReturnToBase, [this] { ++ReturnedHome; });
        Make(&Store);
    }
    // The lambdas read the fixture's fields when called, so a test may change a flag after the
    // manager is built. The fixed maximum rating of 500 lies in league 1, whose bonuses the co-op
    // tests expect.
    void Make(ORV::Data::Storage* store) {
        FightResultServices s;
        s.Storage = store;
        s.HardTutorialFinished = [this] { return HardDone; };
        s.PhaseHidesFightRewards = [this] { return HidesRewards; };
        s.BattlePassActive = [this] { return PassActive; };
        s.Tokens = [this] { return Tokens; };
        s.ProfileRatingMax = [] { return 500; };
        s.HasQuestProgress = [this] { return QuestProgress; };
        s.WinRoundsCount = [this] { return WonRounds; };
        s.FightFinishWindowDelay = 0.5F;
        Manager.emplace(std::move(s));
    }
    // The local side is Blue here: a win gives the history Blue, Red, Blue and a defeat Blue, Red,
    // Red, so the last round decides.
    static Payloads::PlayerBattleFinishData Finish(bool won) {
        Payloads::PlayerBattleFinishData data;
        data.IsBattleWinner = won;
        data.BattleWinnerType = won ? WinnerType::Blue : WinnerType::Red;
        data.RoundHistory = {WinnerType::Blue, WinnerType::Red, data.BattleWinnerType};
        return data;
    }
    // Lets the delay pass and closes the finish screen.
    void CloseFinishScreen() {
        Manager->Tick(0.6F);
        ASSERT_FALSE(Opened.empty());
        ASSERT_EQ(Opened.back().first, ScreenType::FightFinish);
        // The cast yields a copy that lives until the call returns. The callback may open the
        // rewards screen, which appends to Opened and can move its elements, so calling through a
        // reference into the list could destroy the function while it runs.
        std::any_cast<FightFinishContext>(Opened.back().second).OnAfterClose();
    }
    // Null unless the rewards screen was the last one opened. The pointer leads into Opened, so it
    // must not be used after the list changes.
    const FightRewardsContext* RewardsScreen() const {
        if (Opened.empty() || Opened.back().first != ScreenType::FightRewards) return nullptr;
        return std::any_cast<FightRewardsContext>(&Opened.back().second);
    }
};

TEST_F(FightResultsTest, EqualRatingsMoveByHalfOfK) {
    // K is 30 at 500 and 20 at 1500, and an even match moves half of it: 500 + 15 = 515, 1500 + 10
    // = 1510. A bot counts as equally rated whatever its number, hence 485 after losing to 9000.
    // The last case fits the Elo formula with the gap held at 400 instead of 2000: 30 * (1 - 1/11)
    // = 27.3, so 527.
    struct Case {
        int Player;
        bool Won;
        int Opponent;
        bool Bot;
        int Result;
    } cases[] = {{500, true, 500, false, 515},  {500, false, 500, false, 485}, {500, true, 1500, true, 515},
                 {500, false, 9000, true, 485}, {1500, true, 1500, false, 1510}, {500, true, 2500, false, 527}};
    for (const Case& c : cases)
        EXPECT_EQ(Manager->CalcNewRating(c.Player, c.Won, c.Opponent, c.Bot), c.Result) << c.Player << " " << c.Opponent;
}

TEST_F(FightResultsTest, NoLeagueMeansNoRatingChangeAndNoGold) {
    // Without a storage there is no league to find, so K and the gold are 0. The info brings no
    // rating change either, so the reward list is empty and the flow ends at home.
    Make(nullptr);
    EXPECT_EQ(Manager->CalcNewRating(500, true, 500, false), 500);
    EXPECT_FALSE(Log.Texts(Platform::LogLevel::Error).empty());
    Player self({}), opponent({});
    self.IsWinner = true;
    ORV::Data::FightResultInfo info;
    Manager->OnDuelFinish(self, opponent, Finish(true), info);
    CloseFinishScreen();
    EXPECT_EQ(ReturnedHome, 1);
}

TEST_F(FightResultsTest, DuelRewardListsInOrderWithoutZeros) {
    // Rating comes first, then tokens, then gold. A zero amount leaves no line, while a negative
    // rating change keeps its own. Battle pass points appear as tokens, and only while the pass is
    // active.
    struct Case {
        int Rating, Points, Gold;
        bool Pass;
        std::vector<RewardInfo> Rewards;
    } cases[] = {
        {15, 3, 10, true, {RewardInfo::Rating(15), RewardInfo::Money(MoneyId::Token, 3), RewardInfo::Money(MoneyId::Gold, 10)}},
        {15, 3, 10, false, {RewardInfo::Rating(15), RewardInfo::Money(MoneyId::Gold, 10)}},
        {-15, 0, 2, true, {RewardInfo::Rating(-15), RewardInfo::Money(MoneyId::Gold, 2)}},
        {0, 0, 0, true, {}},
    };
    for (const Case& c : cases) {
        PassActive = c.Pass;
        EXPECT_EQ(Manager->GetDuelRewards(c.Rating, c.Points, c.Gold), c.Rewards) << c.Rating;
    }
}

TEST_F(FightResultsTest, WonDuelUpdatesSeatsAndOpensRewardsAfterTheFinishScreen) {
    Player self({}), opponent({});
    self.Rating = opponent.Rating = 500;
    self.IsWinner = true;
    ORV::Data::FightResultInfo info;
    info.Rating = 515;
    info.RatingMax = 520;
    info.RatingDiff = 15;
    Manager->OnDuelFinish(self, opponent, Finish(true), info);
    EXPECT_EQ(ClosedAll, 1);
    EXPECT_EQ(self.Rating, 515);
    EXPECT_EQ(self.RatingMax, 520);
    // The info carries the local player's numbers; the opponent's rating is calculated as a defeat
    // between equals: 500 - 30 / 2 = 485.
    EXPECT_EQ(opponent.Rating, 485);
    EXPECT_EQ(self.FightsCount, 1);
    EXPECT_EQ(self.WinsCount, 1);
    EXPECT_EQ(opponent.FightsCount, 1);
    EXPECT_EQ(opponent.WinsCount, 0);
    // This leaves 0.1 s of the delay, so nothing may open yet.
    Manager->Tick(0.4F);
    EXPECT_TRUE(Opened.empty());
    CloseFinishScreen();
    const auto& finish = std::any_cast<const FightFinishContext&>(Opened.front().second);
    EXPECT_TRUE(finish.IsBattleWinner);
    EXPECT_EQ(finish.WinnerType, WinnerType::Blue);
    EXPECT_EQ(finish.RoundHistory.size(), 3u);
    const auto* rewards = RewardsScreen();
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->VideoAdAllowed);
    EXPECT_EQ(rewards->Rewards, (std::vector<RewardInfo>{RewardInfo::Rating(15), RewardInfo::Money(MoneyId::Gold, 10)}));
    EXPECT_EQ(ReturnedHome, 0);
}

TEST_F(FightResultsTest, DuelPathsThatGoHome) {
    struct Case {
        const char* Name;
        bool HardDone, Hides;
        int RatingDiff;
        int LeagueRating;  // 1500 lands in the league without gold
        bool Home;
    } cases[] = {{"nothing to show", true, false, 0, 1500, true},
                 {"tutorial hides rewards", false, true, 15, 500, true},
                 {"hiding ends with the hard tutorial", true, true, 15, 500, false},
                 {"tutorial without hiding", false, false, 15, 500, false}};
    for (const Case& c : cases) {
        HardDone = c.HardDone;
        HidesRewards = c.Hides;
        Opened.clear();
        ReturnedHome = 0;
        Player self({}), opponent({});
        self.IsWinner = true;
        ORV::Data::FightResultInfo info;
        // The league that pays the gold follows from this new rating, since the seat's own rating
        // is left at its default before the finish call.
        info.Rating = c.LeagueRating;
        info.RatingDiff = c.RatingDiff;
        Manager->OnDuelFinish(self, opponent, Finish(true), info);
        CloseFinishScreen();
        EXPECT_EQ(ReturnedHome, c.Home ? 1 : 0) << c.Name;
        EXPECT_EQ(RewardsScreen() != nullptr, !c.Home) << c.Name;
    }
}

TEST_F(FightResultsTest, CoopRewardsMultiplyRoundBonusAndCapTokens) {
    PassActive = true;
    // The token balance caps each line by itself and is not used up from one to the next: the list
    // below holds 6 and then 3 tokens although the balance is 6.
    Tokens = 6;
    WonRounds = 2;
    Manager->OnCoopFinish(Finish(true));
    CloseFinishScreen();
    const auto* rewards = RewardsScreen();
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(rewards->VideoAdAllowed);
    // Round bonus x2: 10 gold, min(6, 8) tokens; win bonus x1: 7 gems, the card skipped, min(6, 3).
    EXPECT_EQ(rewards->Rewards,
              (std::vector<RewardInfo>{RewardInfo::Money(MoneyId::Gold, 10), RewardInfo::Money(MoneyId::Token, 6),
                                       RewardInfo::Money(MoneyId::Gems, 7), RewardInfo::Money(MoneyId::Token, 3)}));
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error), std::vector<std::string>{"Bonus element Card is not supported by client"});
}

TEST_F(FightResultsTest, CoopPathsThatGoHome) {
    struct Case {
        int Won;
        bool Winner, Quests, Home;
    } cases[] = {{0, false, false, true}, {0, false, true, false}, {1, false, false, false}, {0, true, false, false}};
    // A lost battle without won rounds goes home. One won round brings the round bonus, and a
    // victory the win bonus. Quest progress alone also keeps the player from being sent home,
    // though no reward was earned.
    for (const Case& c : cases) {
        WonRounds = c.Won;
        QuestProgress = c.Quests;
        Opened.clear();
        ReturnedHome = 0;
        Manager->OnCoopFinish(Finish(c.Winner));
        CloseFinishScreen();
        EXPECT_EQ(ReturnedHome, c.Home ? 1 : 0) << c.Won << c.Winner << c.Quests;
    }
}

TEST_F(FightResultsTest, DisposedSceneNeverOpensTheFinishScreen) {
    Manager->OnCoopFinish(Finish(false));
    EXPECT_TRUE(Manager->FinishScreenPending());
    Manager->Dispose();
    Manager->Tick(10);
    EXPECT_TRUE(Opened.empty());
}

}  // namespace
}  // namespace ORV::Battle::Logic
