/*
 * Checks the controller from outside: a rig starts it on a prepared profile, events are raised as
 * a screen or the server would, and the profile, the raised events and the sent commands are
 * compared. Take turns the profile into a map of texts, and a case lists only the keys it changes,
 * so a write to any other key in the map fails the case too. The rollback table ends each sent
 * command by hand through End, after an optional push or disposal. Further tests cover the tokens'
 * effect on the preferences, the watch list, and the save that disposal makes.
 */
#include "app/profile/user_info_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/testing/profile_controller_rig.h"
#include "app/seams/battle_pass_click_info.h"
#include "app/seams/replace_card_info.h"
#include "app/seams/watch_list.h"
#include "battle/payloads/player_payloads.h"
#include "core/amf/amf.h"
#include "core/events/net_player_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/card_info.h"
#include "data/profile/money_count.h"
#include "data/profile/prefs_data_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_info.h"
#include "data/tutorial/tutorial_enums.h"
#include "net/commands/command_base.h"
#include "platform/context/client_context.h"
#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;
using Testing::ProfileControllerRig;
using Testing::RigNow;
using Rewards = std::vector<std::shared_ptr<const Data::BonusInfo>>;
using Click = ORV::Base::Views::Screens::BattlePass::DataClickInfo;
using Stage = ORV::Base::Views::Screens::BattlePass::StageData;
using Snapshot = std::map<std::string, std::string>;

// Joined by commas without one at the end: 40 and 50 give "40,50", and an empty list gives an
// empty text.
std::string Ints(const std::vector<std::int32_t>& values) {
    std::string text;
    for (auto v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
    return text;
}

// Every profile value a handler of the controller writes, as text.
Snapshot Take(ProfileControllerRig& rig) {
    const auto& user = *rig.User;
    Snapshot s;
    s["gold"] = std::to_string(user.Gold().Value());
    s["gems"] = std::to_string(user.Gems().Value());
    s["tokens"] = std::to_string(user.Tokens().Value());
    s["bp"] = std::to_string(rig.User->GetSkill(Data::UserInfo::BATTLE_PASS_SCORES).Value());
    s["tutorial"] = std::to_string(user.TutorialPhaseIndex.Value());
    std::string cards;
    // A card reads as id, count and level: "1x5@0 " is card 1, five copies, level index 0. Each
    // one ends in a space, which the expected texts must have as well.
    for (const auto& c : user.AvailCards)
        cards += std::to_string(c->CardId) + "x" + std::to_string(c->Count) + "@" + std::to_string(c->LevelIndex) + " ";
    s["cards"] = cards;
    std::string decks;
    // Each deck ends in a bar, so "1@0,2@0,|1@0,|" is two decks. The level is included because an
    // upgrade has to reach the instances in the decks, not only the collection. Cards are read
    // without a null test, so a case must leave no empty place in a deck.
    for (const auto& deck : user.Decks) {
        for (const auto& c : deck.Cards) decks += std::to_string(c->CardId) + "@" + std::to_string(c->LevelIndex) + ",";
        decks += "|";
    }
    s["decks"] = decks;
    // Free rewards stand before the slash and premium ones after it: "/40" is a premium reward
    // alone.
    s["bp rewards"] = Ints(user.CollectedBattlePassRewards) + "/" + Ints(user.CollectedBattlePassPremiumRewards);
    s["rating rewards"] = Ints(user.CollectedRatingRewards);
    // Only chest 7 is watched, and as seconds from the rig's time, so that a case can name the
    // duration itself, 3600.
    const auto* cooldown = user.LootboxCooldown.Find(7);
    s["cooldown 7"] = cooldown ? std::to_string(Utils::GetUnixTimeStampUtc(*cooldown) - static_cast<std::int64_t>(RigNow)) : "";
    s["daily"] = std::to_string(Utils::GetUnixTimeStampUtc(user.DailyRewardsTime.Value()));
    s["pvp"] = std::to_string(user.PvpVideoCounter.Value()) + " at " +
               std::to_string(Utils::GetUnixTimeStampUtc(user.PvpVideoCounterLastResetTime.Value()));
    // A flag that is not set gives an empty text; a case expects it cleared by naming the key with
    // "".
    s["bot"] = user.ForceNextFightWithBot.Value() ? "forced" : "";
    s["prefs"] = std::string(user.PrefsData.BattlePassProgressShown ? "progress " : "") +
                 (user.PrefsData.StorageHasBeenNotEmpty ? "not empty " : "") +
                 (user.PrefsData.StorageEmptyWarningShown ? "warned" : "");
    s["saved"] = rig.Saved() ? "yes" : "";
    return s;
}

std::shared_ptr<const Data::MoneyCount> Money(int code, int amount) {
    return std::make_shared<const Data::MoneyCount>(code, nullptr, amount);
}

// Cut to whole seconds, the form in which Take writes its times.
const std::string Now = std::to_string(static_cast<std::int64_t>(RigNow));

TEST(UserInfoControllerHandlers, EachEventChangesTheProfileRaisesItsEventsAndSendsItsCommand) {
    // One row of the table: the state to prepare, the event to raise, and what may differ
    // afterwards. Empty lists are a claim as well: nothing changed, nothing was raised, nothing
    // was sent.
    struct Case {
        const char* Name;
        // Runs before the controller starts, so that what it writes is part of the state compared
        // against.
        std::function<void(ProfileControllerRig&)> Given;
        std::function<void(ProfileControllerRig&)> Raise;
        Snapshot Changes;
        // In the order raised. The rig notes TutorialNextPhase even when the row itself raises it,
        // so a step that is turned down still lists that event, with no command beside it.
        std::vector<std::string> Events;
        std::vector<std::string> Commands;
    };
    const auto nothing = [](ProfileControllerRig&) {};
    const std::vector<Case> cases = {
        {"a free chest starts its cooldown", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerGetFreeLootbox, 7); }, {{"cooldown 7", "3600"}},
         {"LootboxCooldownUpdated"}, {}},
        {"a chest the content lacks: no cooldown", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerGetFreeLootbox, 99); }, {}, {}, {}},
        {"a free chest without a duration: no cooldown", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerGetFreeLootbox, 8); }, {}, {}, {}},
        {"gold added", nothing, [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserGold, 25); }, {{"gold", "525"}}, {}, {}},
        {"gold taken below 0 stops at 0", nothing, [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserGold, -600); },
         {{"gold", "0"}}, {}, {}},
        {"money of a code", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserMoney, Money(1, 5)); }, {{"gems", "55"}}, {}, {}},
        {"money taken below 0 stops at 0", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserMoney, Money(1, -51)); }, {{"gems", "0"}}, {}, {}},
        {"money of a code the profile lacks", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserMoney, Money(9, 5)); }, {}, {}, {}},
        {"one reward", nothing,
         [](auto& rig) {
             // Three of money type 2 take gold from 500 to 503.
             Streams::Raise(UiEvent::ClientHandlerAddUserBonusInfo,
                            std::shared_ptr<const Data::BonusInfo>(std::make_shared<Data::BonusInfo>(
                                rig.Store.get(), Obj({{"choice", "money"}, {"money", 3}, {"moneyType", 2}}))));
         },
         {{"gold", "503"}}, {}, {}},
        {"a list of rewards, in order", nothing,
         [](auto& rig) {
             // Two entries of type 1 and one of type 2, four each: gems go from 50 to 58 and gold
             // from 500 to 504, so an entry skipped or given twice would show.
             Rewards list;
             for (int type : {1, 2, 1})
                 list.push_back(std::make_shared<Data::BonusInfo>(rig.Store.get(),
                                                                  Obj({{"choice", "money"}, {"money", 4}, {"moneyType", type}})));
             Streams::Raise(UiEvent::ClientHandlerAddUserBonusList, list);
         },
         {{"gold", "504"}, {"gems", "58"}}, {}, {}},
        {"a premium battle pass reward", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerGetBattlePassReward, Click{std::make_shared<Stage>(Stage{40}), true}); },
         {{"bp rewards", "/40"}}, {"BattlePassRewardsUpdated"}, {}},
        {"a free battle pass reward", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerGetBattlePassReward, Click{std::make_shared<Stage>(Stage{40}), false}); },
         {{"bp rewards", "40/"}}, {"BattlePassRewardsUpdated"}, {}},
        {"a battle pass reward without its stage", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerGetBattlePassReward, Click{nullptr, true}); }, {}, {}, {}},
        {"50 points with 30 tokens: all tokens go, the store ran empty", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserBattlePassScoreIgnoreCap, 50); },
         {{"bp", "50"}, {"tokens", "0"}, {"prefs", ""}, {"saved", "yes"}}, {}, {}},
        {"10 points with 30 tokens", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserBattlePassScoreIgnoreCap, 10); },
         {{"bp", "10"}, {"tokens", "20"}, {"saved", "yes"}}, {}, {}},
        {"a league reward", nothing, [](auto&) { Streams::Raise(UiEvent::ClientHandlerGetLeagueReward, 200); },
         {{"rating rewards", "200"}}, {"RatingRewardsUpdated"}, {}},
        {"a card held gains its count", nothing,
         [](auto& rig) { Streams::Raise(UiEvent::ClientHandlerAddUserCard, rig.NewCard(1, 3)); }, {{"cards", "1x8@0 2x1@0 3x1@0 4x1@0 "}},
         {"CardsUpdated"}, {}},
        {"a new card joins the current deck", nothing,
         [](auto& rig) { Streams::Raise(UiEvent::ClientHandlerAddUserCard, rig.NewCard(5, 1)); },
         {{"cards", "1x5@0 2x1@0 3x1@0 4x1@0 5x1@0 "}, {"decks", "1@0,2@0,3@0,5@0,|1@0,|"}}, {"CardsUpdated"}, {}},
        {"a new card with the deck full joins the collection only",
         [](auto& rig) { rig.User->Decks[0].Cards.push_back(rig.Card(4)); },
         [](auto& rig) { Streams::Raise(UiEvent::ClientHandlerAddUserCard, rig.NewCard(5, 1)); },
         {{"cards", "1x5@0 2x1@0 3x1@0 4x1@0 5x1@0 "}}, {"CardsUpdated"}, {}},
        {"a card without its content row", nothing,
         [](auto&) { Streams::Raise(UiEvent::ClientHandlerAddUserCard, std::make_shared<Data::CardInfo>(nullptr, 5, 0)); }, {}, {}, {}},
        {"the daily bonus", nothing, [](auto&) { Streams::Raise(UiEvent::ClientHandlerDailyBonusCollected); }, {{"daily", Now}}, {}, {}},
        {"the daily video check twice in a day resets once",
         [](auto& rig) {
             // The last reset lies a full day back, so the first check has to reset the counter.
             rig.User->PvpVideoCounter.SetValue(3);
             rig.User->PvpVideoCounterLastResetTime.SetValue(Utils::CreateFromUnixTime(RigNow - 86400));
         },
         [](auto& rig) {
             Streams::Raise(UiEvent::ClientHandlerCheckPvpDailyVideo);
             // A value other than 0 between the two checks: if the second one reset again, the
             // snapshot would show 0 and not 2.
             rig.User->PvpVideoCounter.SetValue(2);
             Streams::Raise(UiEvent::ClientHandlerCheckPvpDailyVideo);
         },
         {{"pvp", "2 at " + Now}}, {}, {}},
        {"saving the preferences", nothing, [](auto&) { Streams::Raise(UiEvent::SaveUserPrefs); }, {{"saved", "yes"}}, {}, {}},
        {"a deck card replaced", nothing,
         [](auto& rig) { Streams::Raise(UiEvent::UserReplaceCard, ReplaceCardInfo{rig.ScreenCopy(2), rig.ScreenCopy(4)}); },
         {{"decks", "1@0,4@0,3@0,|1@0,|"}}, {"CardsUpdated"}, {"setUserDeck deckIndex=1 deck=[1,4,3]"}},
        {"a replacement the player does not own", nothing,
         [](auto& rig) { Streams::Raise(UiEvent::UserReplaceCard, ReplaceCardInfo{rig.ScreenCopy(2), rig.NewCard(6, 1)}); }, {}, {}, {}},
        {"a replacement of a card not in the deck", nothing,
         [](auto& rig) { Streams::Raise(UiEvent::UserReplaceCard, ReplaceCardInfo{rig.ScreenCopy(4), rig.ScreenCopy(2)}); }, {}, {}, {}},
        {"a replacement without a current deck", [](auto& rig) { rig.User->DeckIndex.SetValue(5); },
         [](auto& rig) { Streams::Raise(UiEvent::UserReplaceCard, ReplaceCardInfo{rig.ScreenCopy(2), rig.ScreenCopy(4)}); }, {}, {}, {}},
        {"a replacement without the tapped card", nothing,
         [](auto& rig) { Streams::Raise(UiEvent::UserReplaceCard, ReplaceCardInfo{nullptr, rig.ScreenCopy(4)}); }, {}, {}, {}},
        {"an upgrade with exactly the gold and copies needed",
         [](auto& rig) {
             // Exactly the price, which must pass and leave 0 of both; the two rows after this one
             // take away a single gold or copy and must be refused. The screen's copy is made
             // later, in Raise, and so carries this count.
             rig.User->Gold().SetValue(Testing::FirstStepGold);
             rig.Card(1)->Count = Testing::FirstStepCards;
         },
         [](auto& rig) { Streams::Raise(UiEvent::UpgradeCard, rig.ScreenCopy(1)); },
         {{"gold", "0"}, {"cards", "1x0@1 2x1@0 3x1@0 4x1@0 "}, {"decks", "1@1,2@0,3@0,|1@1,|"}, {"saved", "yes"}}, {},
         {"cardUpgrade cardId=1"}},
        {"an upgrade one gold short", [](auto& rig) { rig.User->Gold().SetValue(Testing::FirstStepGold - 1); },
         [](auto& rig) { Streams::Raise(UiEvent::UpgradeCard, rig.ScreenCopy(1)); }, {}, {}, {}},
        {"an upgrade one copy short", [](auto& rig) { rig.Card(2)->Count = 0; },
         [](auto& rig) { Streams::Raise(UiEvent::UpgradeCard, rig.ScreenCopy(2)); }, {}, {}, {}},
        {"an upgrade at the last level", [](auto& rig) { rig.Card(1)->LevelIndex = 2; },
         [](auto& rig) { Streams::Raise(UiEvent::UpgradeCard, rig.ScreenCopy(1)); }, {}, {}, {}},
        {"an upgrade of a card without its content row", nothing,
         [](auto&) { Streams::Raise(UiEvent::UpgradeCard, std::make_shared<Data::CardInfo>(nullptr, 1, 0)); }, {}, {}, {}},
        {"the tutorial step that matches", nothing,
         [](auto&) { Streams::Raise(UiEvent::TutorialNextPhase, Data::FinishCondition::ReplaceDeckCard); }, {{"tutorial", "2"}},
         {"TutorialNextPhase 2"}, {"setTutorialPhase tutorialPhaseIndex=2"}},
        {"a tutorial step that does not match", nothing,
         [](auto&) { Streams::Raise(UiEvent::TutorialNextPhase, Data::FinishCondition::UpgradeAnyCard); }, {}, {"TutorialNextPhase 3"}, {}},
        {"a tutorial step past the last phase", [](auto& rig) { rig.User->TutorialPhaseIndex.SetValue(3); },
         [](auto&) { Streams::Raise(UiEvent::TutorialNextPhase, Data::FinishCondition::UpgradeAnyCard); }, {}, {"TutorialNextPhase 3"}, {}},
        {"a finish condition outside its enumeration", nothing,
         [](auto&) { Streams::Raise(UiEvent::TutorialNextPhase, static_cast<Data::FinishCondition>(9)); }, {}, {"TutorialNextPhase 9"}, {}},
        {"the battle pass progress shown", nothing, [](auto&) { Streams::Raise(UiEvent::BattlePassProgressShown); },
         {{"prefs", "progress not empty "}, {"saved", "yes"}}, {}, {}},
        {"a battle's end ends the forced bot fight", [](auto& rig) { rig.User->ForceNextFightWithBot.SetValue(true); },
         [](auto&) {
             // The event waits in the queue, so the row processes the queue itself before the
             // profile is read.
             Streams::RaiseLocal(NetPlayerEvent::BattleFinish, std::make_shared<Battle::Payloads::PlayerBattleFinishData>());
             Streams::ProcessQueue();
         },
         {{"bot", ""}}, {}, {}},
        {"a payload of another type changes nothing", nothing, [](auto&) { Streams::Raise(UiEvent::UpgradeCard, 1); }, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The streams are shared by the whole process; without this a row could meet what an
        // earlier one left behind.
        Streams::ResetForTests();
        ::Platform::LogCapture log;
        ProfileControllerRig rig;
        c.Given(rig);
        // Starting the controller already saves once, through its watch on the tokens. That save
        // is forgotten before the snapshot is taken, so "saved" in a result comes from the raised
        // event alone.
        rig.Start();
        rig.ForgetSaves();
        Snapshot expected = Take(rig);
        // The rest of the snapshot stays as expected, which is how unwanted writes are caught.
        for (const auto& [key, value] : c.Changes) expected[key] = value;
        // Matters for the row with a payload of the wrong type: its cast error must end in the
        // controller and not reach whoever raised the event.
        ASSERT_NO_THROW(c.Raise(rig));
        EXPECT_EQ(Take(rig), expected);
        EXPECT_EQ(rig.Events, c.Events);
        std::vector<std::string> sent;
        for (const auto& command : rig.Sent) sent.push_back(ProfileControllerRig::Text(*command));
        EXPECT_EQ(sent, c.Commands);
    }
}

TEST(UserInfoControllerHandlers, TheTokensSaveThePreferencesFromConstructionOnEvenWhenZeroStaysZero) {
    // The flags go in as two booleans and come out as the text Take builds. With 0 tokens and
    // nothing held before, the warning stays marked as shown; with 0 after holding some, both
    // flags are cleared; with 5, the first flag is set and the warning keeps its mark.
    struct Case {
        const char* Name;
        int Tokens;
        bool WasNotEmpty;
        bool Warned;
        std::string Prefs;
    } cases[] = {
        {"0 stays 0", 0, false, true, "warned"},
        {"0 after holding tokens: the warning may show again", 0, true, true, ""},
        {"tokens held", 5, false, true, "not empty warned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ProfileControllerRig rig;
        // Set before the controller starts, so that its handler sees this value as the first one
        // and not as a change.
        rig.User->Tokens().SetValue(c.Tokens);
        rig.User->PrefsData.StorageHasBeenNotEmpty = c.WasNotEmpty;
        rig.User->PrefsData.StorageEmptyWarningShown = c.Warned;
        // Drops any save made while preparing, so that the one found below can only come from the
        // start.
        rig.ForgetSaves();
        rig.Start();
        EXPECT_TRUE(rig.Saved());
        EXPECT_EQ(Take(rig)["prefs"], c.Prefs);
    }
}

// Keeps the last value under each name, so the size of the map is the number of different names
// published.
class RecordingWatchList final : public IWatchList {
public:
    void Set(const std::string& name, const std::string& value) override { Values[name] = value; }
    std::map<std::string, std::string> Values;
};

TEST(UserInfoControllerHandlers, TheProfileIsPublishedToAnInstalledWatchListOnly) {
    {
        // With no list installed the same changes must simply go through. This rig is gone before
        // the list is installed, so none of its values can turn up there.
        ProfileControllerRig rig;
        rig.Start();
        rig.User->Gold().SetValue(1);
    }
    auto watch = std::make_shared<RecordingWatchList>();
    IWatchList::Install(watch);
    ProfileControllerRig rig;
    // Changed before the start: it must arrive through the first delivery of the current value,
    // while the gold below must arrive as a change.
    rig.User->RatingMax().SetValue(250);
    rig.Start();
    rig.User->Gold().SetValue(77);
    EXPECT_EQ(watch->Values["UserInfo.Gold"], "77");
    EXPECT_EQ(watch->Values["UserInfo.Tokens"], "30");
    EXPECT_EQ(watch->Values["UserInfo.RatingMax"], "250");
    // Present even if the content has no league for 250, since an empty title is published then.
    EXPECT_EQ(watch->Values.count("League"), 1u);
    // The nine watched fields and the league.
    EXPECT_EQ(watch->Values.size(), 10u);
    // The installed list is global; left in place, it would go on receiving values from the tests
    // that follow.
    IWatchList::Install(nullptr);
}


// Rollback: the command the change sent ends in one outcome, after a push of the same field or
// not, and with the controller disposed (a reload) before it or not.
enum class Change { Upgrade, Replace, Tutorial };
// Reply is the success and Err the server's refusal. Transport and Timeout both end in
// FailTransport and differ in their text alone.
enum class Outcome { Reply, Err, Transport, Timeout };

// Raises the event for one change. On the rig's starting profile each of them sends exactly one
// command, which the test relies on when it ends the first one sent.
void Make(Change change, ProfileControllerRig& rig) {
    switch (change) {
        case Change::Upgrade: Streams::Raise(UiEvent::UpgradeCard, rig.ScreenCopy(1)); break;
        case Change::Replace:
            Streams::Raise(UiEvent::UserReplaceCard, ReplaceCardInfo{rig.ScreenCopy(2), rig.ScreenCopy(4)});
            break;
        case Change::Tutorial: Streams::Raise(UiEvent::TutorialNextPhase, Data::FinishCondition::ReplaceDeckCard); break;
    }
}

// What the server's push writes into the field the change wrote.
void Push(Change change, ProfileControllerRig& rig) {
    // Each value differs from both the one before the change and the one the change wrote: gold
    // 777 against 500 and 400, phase 7 against 1 and 2. A wrong undo therefore cannot pass for a
    // right one.
    switch (change) {
        // Only the gold is pushed. Count and level still hold what the upgrade wrote, so an undo
        // must take those two back and leave the gold.
        case Change::Upgrade: rig.User->Gold().SetValue(777); break;
        // The place where the replacement has just put card 4.
        case Change::Replace: rig.User->Decks[0].Cards[1] = rig.NewCard(5, 1); break;
        case Change::Tutorial: rig.User->TutorialPhaseIndex.SetValue(7); break;
    }
}

void End(Outcome outcome, Modules::ServerConnection::CommandBase& command) {
    switch (outcome) {
        case Outcome::Reply: command.Succeed(Amf()); break;
        case Outcome::Err: command.Fail("refused"); break;
        case Outcome::Transport: command.FailTransport("socket closed"); break;
        // The text carries the command's name, as the warning looked for later must do.
        case Outcome::Timeout: command.FailTransport("Esrv request timeout error! command: " + command.CommandEvent()); break;
    }
}

// Runs each change through the ways its command can end. A reply keeps the change, a refusal takes
// it back except where a push wrote since, and after disposal the outcome has no effect on the
// profile, the events or the log.
TEST(UserInfoControllerRollback, ARefusedOrLostCommandUndoesWhatAPushDidNotOverwrite) {
    struct Case {
        Change What;
        Outcome How;
        // The push comes after the command was sent and before it ends.
        bool Pushed;
        // The controller is disposed while the command is still under way.
        bool Reload;
        Snapshot Final;  // against the profile before the change
        std::vector<std::string> Events;  // after the outcome
        // One for each change given up. It is logged even when a push had overwritten everything
        // and no field went back; CardsUpdated is raised in that case too.
        int Warnings;
    };
    // One step costs 100 gold and 2 copies here: gold 500 becomes 400 and card 1 goes from five
    // copies at level 0 to three at level 1. Both decks hold card 1, so both must show the new
    // level.
    const Snapshot upgraded = {{"gold", "400"}, {"cards", "1x3@1 2x1@0 3x1@0 4x1@0 "}, {"decks", "1@1,2@0,3@0,|1@1,|"}};
    // Takes the base by value, so the shared snapshots stay as they are; a key present in both
    // gets the later value.
    const auto with = [](Snapshot base, Snapshot more) {
        for (auto& [k, v] : more) base[k] = v;
        return base;
    };
    const Snapshot replaced = {{"decks", "1@0,4@0,3@0,|1@0,|"}};
    // Card 5 stands where the change had put card 4. An undo must not bring card 2 back there, so
    // success and refusal end in the same deck.
    const Snapshot pushedDeck = {{"decks", "1@0,5@0,3@0,|1@0,|"}};
    // An empty snapshot means that the profile is back where it was before the change; the reload
    // rows expect the change to stay, with no event and no warning.
    const std::vector<Case> cases = {
        {Change::Upgrade, Outcome::Reply, false, false, upgraded, {"TutorialNextPhase 3"}, 0},
        {Change::Upgrade, Outcome::Reply, true, false, with(upgraded, {{"gold", "777"}}), {"TutorialNextPhase 3"}, 0},
        {Change::Upgrade, Outcome::Err, false, false, {}, {"CardsUpdated"}, 1},
        {Change::Upgrade, Outcome::Err, true, false, {{"gold", "777"}}, {"CardsUpdated"}, 1},
        {Change::Upgrade, Outcome::Transport, false, false, {}, {"CardsUpdated"}, 1},
        {Change::Upgrade, Outcome::Transport, true, false, {{"gold", "777"}}, {"CardsUpdated"}, 1},
        {Change::Upgrade, Outcome::Timeout, false, false, {}, {"CardsUpdated"}, 1},
        {Change::Upgrade, Outcome::Timeout, true, false, {{"gold", "777"}}, {"CardsUpdated"}, 1},
        {Change::Upgrade, Outcome::Err, false, true, upgraded, {}, 0},
        {Change::Upgrade, Outcome::Reply, false, true, upgraded, {}, 0},
        // The confirmed deck change is the current phase's step: the tutorial moves on.
        {Change::Replace, Outcome::Reply, false, false, with(replaced, {{"tutorial", "2"}}), {"TutorialNextPhase 2"}, 0},
        {Change::Replace, Outcome::Reply, true, false, with(pushedDeck, {{"tutorial", "2"}}), {"TutorialNextPhase 2"}, 0},
        {Change::Replace, Outcome::Err, false, false, {}, {"CardsUpdated"}, 1},
        {Change::Replace, Outcome::Err, true, false, pushedDeck, {"CardsUpdated"}, 1},
        {Change::Replace, Outcome::Transport, false, false, {}, {"CardsUpdated"}, 1},
        {Change::Replace, Outcome::Transport, true, false, pushedDeck, {"CardsUpdated"}, 1},
        {Change::Replace, Outcome::Timeout, false, false, {}, {"CardsUpdated"}, 1},
        {Change::Replace, Outcome::Timeout, true, false, pushedDeck, {"CardsUpdated"}, 1},
        {Change::Replace, Outcome::Reply, false, true, replaced, {}, 0},
        {Change::Replace, Outcome::Err, false, true, replaced, {}, 0},
        // Cached: only the server's refusal undoes it; a lost one is replayed.
        {Change::Tutorial, Outcome::Reply, false, false, {{"tutorial", "2"}}, {}, 0},
        {Change::Tutorial, Outcome::Reply, true, false, {{"tutorial", "7"}}, {}, 0},
        {Change::Tutorial, Outcome::Err, false, false, {}, {}, 1},
        {Change::Tutorial, Outcome::Err, true, false, {{"tutorial", "7"}}, {}, 1},
        {Change::Tutorial, Outcome::Transport, false, false, {{"tutorial", "2"}}, {}, 0},
        {Change::Tutorial, Outcome::Transport, true, false, {{"tutorial", "7"}}, {}, 0},
        {Change::Tutorial, Outcome::Timeout, false, false, {{"tutorial", "2"}}, {}, 0},
        {Change::Tutorial, Outcome::Timeout, true, false, {{"tutorial", "7"}}, {}, 0},
        {Change::Tutorial, Outcome::Err, false, true, {{"tutorial", "2"}}, {}, 0},
    };
    // Indexed by the number of the enumeration value, so both lists must keep the order of Change
    // and Outcome.
    const char* changes[] = {"upgrade", "replace", "tutorial"};
    const char* outcomes[] = {"reply", "err", "transport error", "time-out"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(changes[static_cast<int>(c.What)]) + ", " + outcomes[static_cast<int>(c.How)] +
                     (c.Pushed ? ", after a push" : "") + (c.Reload ? ", after a reload" : ""));
        Streams::ResetForTests();
        ::Platform::LogCapture log;
        ProfileControllerRig rig;
        rig.Start();
        // Taken before the change, as the final states in the table are given against this one.
        Snapshot expected = Take(rig);
        Make(c.What, rig);
        // An assertion that stops the row, because the first sent command is used below.
        ASSERT_EQ(rig.Sent.size(), 1u);
        EXPECT_EQ(rig.Controller->PendingRollbacks(), 1u);
        if (c.Pushed) Push(c.What, rig);
        // The rig still holds the sent command, so it can be ended after the controller let go of
        // its record.
        if (c.Reload) rig.Controller->Dispose();
        // The change may have raised events of its own, as a replacement does with CardsUpdated.
        // Cleared with the log, so that the checks below see only what the outcome caused.
        rig.Events.clear();
        log.Clear();
        End(c.How, *rig.Sent.front());
        for (const auto& [key, value] : c.Final) expected[key] = value;
        Snapshot got = Take(rig);
        // An upgrade and a disposal both save the preferences; whether that happened is not the
        // question here, so the key is dropped on both sides.
        got.erase("saved");
        expected.erase("saved");
        EXPECT_EQ(got, expected);
        EXPECT_EQ(rig.Events, c.Events);
        const auto warnings = log.Texts(::Platform::LogLevel::Warning);
        EXPECT_EQ(static_cast<int>(warnings.size()), c.Warnings);
        // The warning must name the command, so that a log tells which change was taken back. The
        // text is read only when there is exactly one, which also keeps the index valid.
        if (c.Warnings == 1) {
            EXPECT_NE(warnings[0].find(rig.Sent.front()->CommandEvent()), std::string::npos) << warnings[0];
        }
        // Only a command sent since (the tutorial step a confirmed deck change makes) is pending.
        EXPECT_EQ(rig.Controller->PendingRollbacks(), rig.Sent.size() - 1);
    }
}

// Follows the preferences through the file: written by disposal, read back by a store that shares
// no object with the first.
TEST(UserInfoControllerPreferences, DisposeSavesAndTheSavedTextReadsBackEqualInAFreshClientContext) {
    ProfileControllerRig rig;
    rig.User->Initialize(nullptr, "en");
    rig.Start();
    Streams::Raise(UiEvent::BattlePassProgressShown);
    // Set directly on the profile, next to the flag the event has set, so that the comparison
    // covers more than default values.
    rig.User->MarkAsViewed(3, true);
    rig.User->SetCardVideoExpanded(2, true);
    rig.User->PrefsData.StorageEmptyWarningShown = true;
    // Earlier saves, such as the one the event above made, are forgotten, so the check below
    // speaks of the disposal alone.
    rig.ForgetSaves();
    rig.Controller->Dispose();
    ASSERT_TRUE(rig.Saved());
    // A copy, taken after the disposal, to compare with what the file gives back.
    const auto saved = rig.User->PrefsData;
    ::Platform::ClientContext fresh;
    ::Platform::ClientContext::Scope scope(fresh);
    ::Platform::Engine::Preferences preferences(rig.Folder / "preferences.json");
    // The new context and the new Preferences object point at the rig's file, so the values can
    // only come from disk.
    const auto read = Data::PrefsDataStore(preferences).GetPrefsData();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, saved);
    // Equality alone would also hold if both sides had lost the flag.
    EXPECT_TRUE(read->BattlePassProgressShown);
}

}  // namespace
}  // namespace ORV::Project
