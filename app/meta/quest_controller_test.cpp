/*
 * Plays server pushes, UI events, clock steps and command replies against the quest controller,
 * then checks the quests left in the profile and the ordered journal of screens, commands and
 * notifications. QuestRig fills the profile first and starts the controller separately, so a test
 * can still set reset days and the server clock in between. Events go in through Streams, Run
 * moves time on, and Last hands back a sent command for the test to answer. Take empties the
 * journal, so each check sees just what came since the previous Take. VideoRig also catches the ad
 * request, whose callbacks the test fires itself.
 */
#include "app/meta/quest_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/seams/video_ad_context.h"
#include "app/meta/testing/meta_rig.h"
#include "core/amf/amf.h"
#include "core/battle_net/fight_mode.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "net/commands/command_base.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;
using Journal = std::vector<std::string>;
using Status = Data::QuestInfo::QuestStatus;

// Monday 2023-11-13 00:00:00 UTC.
constexpr double Monday = 1699833600;
constexpr int Hour = 3600;

// Writes each quest as id:goal/status/value, separated by spaces, so a whole list compares as one
// string. Quest 5 with goal 3, status Available (1) and value 1 gives "5:3/1/1"; an empty list
// gives "".
std::string Quests(const Data::UserInfo& user) {
    std::string text;
    for (const auto& [id, quest] : user.Quests) {
        text += (text.empty() ? "" : " ") + std::to_string(id) + ":" + std::to_string(quest.Goal) + "/" +
                std::to_string(static_cast<int>(quest.Status)) + "/" + std::to_string(quest.Value);
        // The flags follow the value directly: "5:3/1/1d" is marked deleted yet still in the list,
        // and "7:2/1/0r" came in as a reroll.
        if (quest.IsDeleted) text += "d";
        if (quest.Rerolled) text += "r";
    }
    return text;
}

// Holds quest 5 under way (1 of 3) and quest 6 complete (2 of 2), which read "5:3/1/1 6:2/2/2" in
// the expectations below.
struct QuestRig : Testing::MetaRig {
    QuestRig() {
        auto& user = *Profile.User;
        Data::QuestInfo held(5, nullptr);
        held.Goal = 3;
        held.Status = Status::Available;
        held.Value = 1;
        user.Quests.Set(5, held);
        Data::QuestInfo other(6, nullptr);
        other.Goal = 2;
        other.Status = Status::Complete;
        other.Value = 2;
        user.Quests.Set(6, other);
        // The three viewed ids differ on purpose: 5 is held, 7 is in the content but not held, and
        // 99 is neither. A reset can therefore drop 99 alone, and a push of 7 can show that a new
        // quest loses its viewed mark.
        user.PrefsData.ViewedQuestsIds.emplace(std::vector<std::int32_t>{5, 7, 99});
    }
    // Kept out of the constructor because the reset tables and the server clock have to be in
    // place before Initialize. The closing Take drops whatever start-up wrote to the journal.
    void Start() {
        Controller = std::make_unique<QuestController>(Profile.User, Profile.Store);
        Controller->Initialize();
        Take();
    }
    // Reset days of the two kinds, at 09:00, the last resets announced on the Sunday before.
    void ResetsAt9(int dailyDays, int seasonDays) {
        auto& store = *Profile.Store;
        // resetDays is a mask of weekdays, so 127 (all seven bits) resets daily and 0 has no day
        // at all. Kind 1 is the daily one; kind 2 has no isDaily and stands for the season.
        store.AddFileBinary("questTypes", Rows({Obj({{"id", 1}, {"isDaily", 1}, {"resetDays", dailyDays}}),
                                                Obj({{"id", 2}, {"resetDays", seasonDays}})}));
        // 540 minutes after midnight is 09:00.
        store.AddFileBinary("questSettings", Obj({{"id", 1}, {"resetMinutes", 540}, {"resetAfterTime", 0.0}}));
        Profile.User->StorageContentsChanged();
        // Both kinds last reset at Monday minus 86400 seconds, which is Sunday 00:00, so the next
        // 09:00 on an allowed weekday is still ahead.
        Profile.User->UpdateQuestResetTime(Obj({{"1", Monday - 86400}, {"2", Monday - 86400}}));
    }
    // Daily resets at 09:00, started a second before Monday's, which then comes due.
    void ResetComesDue() {
        ResetsAt9(127, 127);
        // The clock stands at 08:59:59 when the controller starts; the two one-second steps then
        // carry it to 09:00:00 and past it.
        ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(Monday + 9 * Hour - 1));
        Start();
        Run(1);
        Run(1);
    }
    // Declared in the derived rig, so it is destroyed before the MetaRig base that holds the
    // profile and storage it works on.
    std::unique_ptr<QuestController> Controller;
};

// Each case sends one push to a fresh rig and compares all quests and all viewed ids, so a change
// to the wrong quest shows up too. A bad field costs just itself: with status 7 and value 2, quest
// 5 becomes "5:3/1/2", where the value is taken and the status kept.
TEST(QuestControllerPush, QuestIsUpdatedIsReadLeniently) {
    struct Case {
        const char* Name;
        Amf Push;
        std::string Quests;
        std::string Viewed;
        bool Warned;
    };
    const std::vector<Case> cases = {
        {"a held quest without \"quest\" is marked deleted", Obj({{"questId", 5}}), "5:3/1/1d 6:2/2/2", "5,7,99", false},
        {"a held quest with an empty \"quest\"", Obj({{"questId", 5}, {"quest", Obj({})}}), "5:3/1/1d 6:2/2/2", "5,7,99", false},
        {"a held quest takes goal, status and value",
         Obj({{"questId", 5}, {"quest", Obj({{"goal", 4}, {"status", 2}, {"value", 4}})}}), "5:4/2/4 6:2/2/2", "5,7,99", false},
        {"a new quest of the content is added rerolled and unviewed",
         Obj({{"questId", 7}, {"quest", Obj({{"goal", 2}, {"status", 1}, {"value", 0}})}}), "5:3/1/1 6:2/2/2 7:2/1/0r", "5,99",
         false},
        {"a new quest the content lacks adds nothing", Obj({{"questId", 99}, {"quest", Obj({{"goal", 2}})}}), "5:3/1/1 6:2/2/2",
         "5,7,99", false},
        {"a quest neither held nor sent: nothing", Obj({{"questId", 8}}), "5:3/1/1 6:2/2/2", "5,7,99", false},
        {"no \"questId\": warned, nothing held changes", Obj({{"quest", Obj({{"goal", 2}})}}), "5:3/1/1 6:2/2/2", "5,7,99", true},
        {"a status outside 1 to 3 stays as it was",
         Obj({{"questId", 5}, {"quest", Obj({{"goal", 3}, {"status", 7}, {"value", 2}})}}), "5:3/1/2 6:2/2/2", "5,7,99", true},
        {"a goal that is not a number reads 0",
         Obj({{"questId", 6}, {"quest", Obj({{"goal", "many"}, {"status", 2}, {"value", 2}})}}), "5:3/1/1 6:0/2/2", "5,7,99",
         true},
    };
    for (const auto& c : cases) {
        // A new rig per case keeps the quests, viewed ids and captured warnings of one push out of
        // the next.
        QuestRig rig;
        rig.Start();
        Streams::Raise(SyncEvent::QuestIsUpdated, c.Push);
        EXPECT_EQ(Quests(*rig.Profile.User), c.Quests) << c.Name;
        std::string viewed;
        for (auto id : *rig.Profile.User->PrefsData.ViewedQuestsIds) viewed += (viewed.empty() ? "" : ",") + std::to_string(id);
        EXPECT_EQ(viewed, c.Viewed) << c.Name;
        const auto log = rig.Take();
        // Stops the test before back() is called on an empty journal, which would be undefined.
        ASSERT_FALSE(log.empty()) << c.Name;
        // The notification is expected last in every case, including pushes that change no quest.
        EXPECT_EQ(log.back(), "QuestsUpdated") << c.Name;
        // Warned must match both ways: a malformed push has to leave a warning, and a merely
        // irrelevant one, such as unknown quest 99, must not.
        EXPECT_EQ(!rig.Capture.Texts(::Platform::LogLevel::Warning).empty(), c.Warned) << c.Name;
    }
}

// Day masks move one kind's reset away from the other's. With mask 4 the daily kind waits for
// Wednesday while the season's 127 allows Monday, so Monday 09:00 wins. With masks 0 and 2 only
// Tuesday 09:00 is left, which is hour 24 + 9 = 33.
TEST(QuestControllerReset, TheEarlierOfTheTwoResetsComesDueOnTheServerClock) {
    struct Case {
        const char* Name;
        int DailyDays;
        int SeasonDays;
        // Hours after Monday 00:00; -1: never.
        int ResetHour;
    };
    // Bit 0 Monday, bit 1 Tuesday, bit 2 Wednesday.
    const std::vector<Case> cases = {
        {"daily at 09:00 against the season at 09:00 the next day", 127, 2, 9},
        {"the season at 09:00 against the daily at 09:00 two days on", 4, 127, 9},
        {"a daily kind without weekdays never resets: the season's", 0, 2, 24 + 9},
        {"neither resets", 0, 0, -1},
    };
    for (const auto& c : cases) {
        QuestRig rig;
        rig.ResetsAt9(c.DailyDays, c.SeasonDays);
        // Starting at 08:59 leaves Monday's 09:00 one minute ahead, so a mask that includes Monday
        // comes due the same day.
        ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(Monday + 8 * Hour + 59 * 60));
        rig.Start();
        if (c.ResetHour < 0) {
            // Three days pass 09:00 three times, and with both masks at 0 no check may go out.
            rig.Run(3 * 86400);
            rig.Run(1);
            EXPECT_EQ(rig.Count("checkQuests"), 0) << c.Name;
            continue;
        }
        EXPECT_EQ(rig.Controller->UpdateTime(), Utils::CreateFromUnixTime(Monday + c.ResetHour * Hour)) << c.Name;
        // Up to a second before the reset nothing goes.
        const double before = Monday + c.ResetHour * Hour - 1 - Utils::GetUnixTimeStampUtc(ServerTime::UtcNow());
        // For hour 9 this runs 32400 - 1 - 32340 = 59 seconds, to 08:59:59. The next half second
        // is still short of the reset, and the half after it reaches 09:00:00 exactly.
        rig.Run(before);
        rig.Run(0.5);
        EXPECT_EQ(rig.Count("checkQuests"), 0) << c.Name;
        EXPECT_EQ(Quests(*rig.Profile.User), "5:3/1/1 6:2/2/2") << c.Name;
        rig.Run(0.5);
        rig.Run(1);
        EXPECT_EQ(rig.Count("checkQuests"), 1) << c.Name;
        // The list empties as soon as the check is sent, since no reply has been given here.
        EXPECT_EQ(Quests(*rig.Profile.User), "") << c.Name;
        // The viewed quest the content lacks goes; the others stay.
        EXPECT_EQ(rig.Profile.User->PrefsData.ViewedQuestsIds->size(), 2u) << c.Name;
        // With the command still unanswered no further check is scheduled; the reply decides when
        // the next one comes, as the next test shows.
        EXPECT_FALSE(rig.Controller->CheckArmed()) << c.Name;
    }
}

// Both kinds of failure lead to a second check about thirty seconds later, while success waits for
// the next day's reset. The quests cleared at the reset do not come back on failure.
TEST(QuestControllerReset, AFailedCheckIsTriedAgainAfterThirtySecondsAndTheListStaysCleared) {
    struct Case {
        const char* Name;
        std::function<void(Modules::ServerConnection::CommandBase&)> Answer;
        int Checks;
    };
    const std::vector<Case> cases = {
        {"\"err\"", [](auto& command) { command.Fail("checkQuests: rejected"); }, 2},
        {"a time-out", [](auto& command) { command.FailTransport("Esrv request timeout error!"); }, 2},
        {"success re-arms on the next reset", [](auto& command) { command.Succeed(Amf()); }, 1},
    };
    for (const auto& c : cases) {
        QuestRig rig;
        rig.ResetComesDue();
        ASSERT_EQ(rig.Count("checkQuests"), 1) << c.Name;
        c.Answer(*rig.Last("checkQuests"));
        // Holds for all three answers: a failure arms the retry, a success arms the next reset.
        EXPECT_TRUE(rig.Controller->CheckArmed()) << c.Name;
        // 29 seconds is one short of the retry delay, so the count must still be 1. The two
        // further seconds reach it and pass it.
        rig.Run(29);
        EXPECT_EQ(rig.Count("checkQuests"), 1) << c.Name;
        rig.Run(1);
        rig.Run(1);
        EXPECT_EQ(rig.Count("checkQuests"), c.Checks) << c.Name;
        EXPECT_EQ(Quests(*rig.Profile.User), "") << c.Name;
    }
}

// The failed check would be retried after 30 seconds, but quests arriving in the meantime cancel
// that retry.
TEST(QuestControllerReset, AQuestPushRefillsTheListAndRearmsTheCheck) {
    QuestRig rig;
    rig.ResetComesDue();
    ASSERT_EQ(rig.Count("checkQuests"), 1);
    rig.Last("checkQuests")->Fail("checkQuests: rejected");
    // The server's quests come anyway: the retry is replaced by the next reset's check.
    rig.Profile.User->UpdateQuests(Obj({{"10", Obj({{"goal", 1}, {"status", 1}, {"value", 0}})}}));
    // Quest 10 stands alone because the reset had already cleared 5 and 6.
    EXPECT_EQ(Quests(*rig.Profile.User), "10:1/1/0");
    // Hour 33 is 24 + 9, Tuesday 09:00, the next reset when both masks allow every day.
    EXPECT_EQ(rig.Controller->UpdateTime(), Utils::CreateFromUnixTime(Monday + 33 * Hour));
    // 60 seconds is well past the 30-second retry, so a count of 1 proves that the retry is gone.
    rig.Run(60);
    EXPECT_EQ(rig.Count("checkQuests"), 1);
}

// While a claim is unanswered a second tap sends nothing. Any answer lifts that block, but only
// success runs the callback, so a player can try again after a refusal or time-out.
TEST(QuestControllerClaim, TwoTapsBeforeTheReplySendOneCommandAndCallBackOnce) {
    struct Case {
        const char* Name;
        std::function<void(Modules::ServerConnection::CommandBase&)> Answer;
        int Callbacks;
        // A tap after the answer sends again.
        int AfterwardsSent;
    };
    const std::vector<Case> cases = {
        {"success", [](auto& command) { command.Succeed(Amf()); }, 1, 2},
        {"\"err\"", [](auto& command) { command.Fail("finishQuest: rejected"); }, 0, 2},
        {"a time-out", [](auto& command) { command.FailTransport("timeout"); }, 0, 2},
    };
    for (const auto& c : cases) {
        QuestRig rig;
        rig.Start();
        int called = 0;
        // Both taps carry the same callback, so a count of 1 shows that it ran for the command and
        // not for each tap.
        const std::pair<std::int32_t, std::function<void()>> tap{5, [&] { ++called; }};
        Streams::Raise(UiEvent::TakeQuest, tap);
        Streams::Raise(UiEvent::TakeQuest, tap);
        EXPECT_EQ(rig.Take(), (Journal{"send finishQuest questId=5"})) << c.Name;
        c.Answer(*rig.Last("finishQuest"));
        EXPECT_EQ(called, c.Callbacks) << c.Name;
        Streams::Raise(UiEvent::TakeQuest, tap);
        // Count still includes the first command although Take has emptied the journal, so 2 means
        // exactly one more was sent after the answer.
        EXPECT_EQ(rig.Count("finishQuest"), c.AfterwardsSent) << c.Name;
    }
}

TEST(QuestControllerClaim, AClaimRemovesTheQuestFromTheViewedOnes) {
    QuestRig rig;
    rig.Start();
    // The callback is an empty std::function, which throws when called, so a successful claim has
    // to skip it.
    Streams::Raise(UiEvent::TakeQuest, std::pair<std::int32_t, std::function<void()>>{5, nullptr});
    rig.Last("finishQuest")->Succeed(Amf());
    EXPECT_FALSE(rig.Profile.User->IsQuestViewed(5));
    EXPECT_EQ(rig.Take(), (Journal{"send finishQuest questId=5", "QuestsUpdated"}));
}

// Id 0 is treated as no quest: no popup opens. For quest 6 the id is also remembered, ready for a
// video that may follow.
TEST(QuestControllerReroll, AReplaceOpensThePopupForAQuestOnly) {
    QuestRig rig;
    rig.Start();
    Streams::Raise(UiEvent::RerollQuest, std::int32_t{0});
    EXPECT_TRUE(rig.Take().empty());
    Streams::Raise(UiEvent::RerollQuest, std::int32_t{6});
    EXPECT_EQ(rig.Take(), (Journal{"open PopupReplaceQuest 6"}));
    EXPECT_EQ(rig.Controller->QuestIdForVideo(), 6);
}

// The quest rig with the rewarded video's request kept, to play out as the ad controller would.
struct VideoRig : QuestRig {
    VideoRig() {
        // Takes the place of the ad player: the request is stored and nothing plays until the test
        // calls one of its callbacks.
        Subscriptions.push_back(Streams::Subscribe<std::shared_ptr<VideoAdContext>>(
            UiEvent::PlayVideoAd, [this](const std::shared_ptr<VideoAdContext>& video) { Video = video; }));
    }
    void Watch(const std::string& placement) {
        Streams::Raise(UiEvent::ShowAdForQuestReroll, QuestController::QuestRerollContext{5, placement});
        // ASSERT_TRUE leaves Watch at once, so the next line does not read through a null request.
        ASSERT_TRUE(Video);
        EXPECT_EQ(Video->PlacementName, placement);
    }
    std::shared_ptr<VideoAdContext> Video;
};

const auto Rewarded = [](VideoAdContext& v) { v.OnRewarded(); };

// The placement decides what a reward does: a quest video leaves the list alone, a replacement
// removes quest 5. The remembered id falls back to 0 after a reward and stays 5 after the other
// outcomes.
TEST(QuestControllerVideo, EachOutcomeIsReportedAndOnlyARewardedReplacementRemovesTheQuest) {
    struct Case {
        const char* Name;
        const char* Placement;
        std::function<void(VideoAdContext&)> Outcome;
        Journal Log;
        std::string Quests;
        std::int32_t Remembered;
    };
    // The status sent follows the outcome: 3 rewarded, 2 cancelled, 1 not available, 0 error. The
    // source text tells the two placements apart.
    const std::string quest = "send videoViewed source=\"quest\" status=";
    const std::string reroll = "send videoViewed source=\"questReroll\" status=";
    // The map's dump as the rig's text leaves it.
    const std::string params = " params={\"questId\":5,}";
    const std::vector<Case> cases = {
        {"a rewarded video quest keeps the quest", QuestController::QuestPlacement, Rewarded, {quest + "3" + params},
         "5:3/1/1 6:2/2/2", 0},
        {"a rewarded replacement removes the quest at once", QuestController::RerollPlacement, Rewarded,
         {"QuestsUpdated", reroll + "3" + params}, "6:2/2/2", 0},
        {"a cancelled video only reports", QuestController::RerollPlacement, [](auto& v) { v.OnCanceled(); },
         {reroll + "2" + params}, "5:3/1/1 6:2/2/2", 5},
        {"an error shows the notice", QuestController::QuestPlacement, [](auto& v) { v.OnError(); },
         {"open PopupAlert PopupAlert_VideoError_header", quest + "0" + params}, "5:3/1/1 6:2/2/2", 5},
        {"no video shows the notice", QuestController::RerollPlacement, [](auto& v) { v.OnNotAvailable(); },
         {"open PopupAlert PopupAlert_VideoError_header", reroll + "1" + params}, "5:3/1/1 6:2/2/2", 5},
    };
    for (const auto& c : cases) {
        VideoRig rig;
        rig.Start();
        rig.Watch(c.Placement);
        c.Outcome(*rig.Video);
        // Order counts here: a replacement announces the changed list before its report is sent,
        // and the error notice opens before its report too.
        EXPECT_EQ(rig.Take(), c.Log) << c.Name;
        EXPECT_EQ(Quests(*rig.Profile.User), c.Quests) << c.Name;
        EXPECT_EQ(rig.Controller->QuestIdForVideo(), c.Remembered) << c.Name;
    }
}

// The viewed mark goes when the server confirms the report. Quest 5 starts out viewed in the rig,
// so the final false is a real change.
TEST(QuestControllerVideo, ARewardedVideoConfirmedMarksTheQuestUnviewed) {
    VideoRig rig;
    rig.Start();
    rig.Watch(QuestController::QuestPlacement);
    Rewarded(*rig.Video);
    // Drops the sent videoViewed entry, leaving just what the reply causes.
    rig.Take();
    rig.Last("videoViewed")->Succeed(Amf());
    EXPECT_FALSE(rig.Profile.User->IsQuestViewed(5));
    EXPECT_EQ(rig.Take(), (Journal{"QuestsNotificationUpdated"}));
}

// A rewarded replacement removes quest 5 before the server has agreed, so a refusal or time-out
// must undo it. If a push has changed the quests meanwhile, the pushed list is newer and quest 5
// must stay away.
TEST(QuestControllerRollback, AReplacementTheServerRefusesBringsTheQuestBackUnlessAPushCameBetween) {
    struct Case {
        const char* Name;
        std::function<void(Modules::ServerConnection::CommandBase&)> Answer;
        bool PushBetween;
        std::string Quests;
        Journal After;
    };
    const Journal again{"QuestsUpdated"};
    const std::vector<Case> cases = {
        {"\"err\": back in its place", [](auto& c) { c.Fail("videoViewed: rejected"); }, false, "5:3/1/1 6:2/2/2", again},
        {"a time-out: back in its place", [](auto& c) { c.FailTransport("Esrv request timeout error!"); }, false, "5:3/1/1 6:2/2/2",
         again},
        {"success: replaced", [](auto& c) { c.Succeed(Amf()); }, false, "6:2/2/2", {"QuestsNotificationUpdated"}},
        {"\"err\" after the replacement's push: the push stands", [](auto& c) { c.Fail("videoViewed: rejected"); }, true,
         "6:2/2/2 7:1/1/0r", again},
        {"a time-out after the replacement's push: the push stands", [](auto& c) { c.FailTransport("timeout"); }, true,
         "6:2/2/2 7:1/1/0r", again},
    };
    for (const auto& c : cases) {
        VideoRig rig;
        rig.Start();
        rig.Watch(QuestController::RerollPlacement);
        Rewarded(*rig.Video);
        if (c.PushBetween) {
            // The replacement arrives as two pushes: quest 5 without data, meaning it is gone,
            // then quest 7 with goal 1, which is added as "7:1/1/0r".
            Streams::Raise(SyncEvent::QuestIsUpdated, Obj({{"questId", 5}}));
            Streams::Raise(SyncEvent::QuestIsUpdated, Obj({{"questId", 7}, {"quest", Obj({{"goal", 1}, {"status", 1}, {"value", 0}})}}));
        }
        rig.Take();
        c.Answer(*rig.Last("videoViewed"));
        EXPECT_EQ(Quests(*rig.Profile.User), c.Quests) << c.Name;
        // Every answer, success included, has to use up the saved quest; one left over could bring
        // it back later.
        EXPECT_EQ(rig.Controller->PendingRollbacks(), 0u) << c.Name;
        EXPECT_EQ(rig.Take(), c.After) << c.Name;
    }
}

// The fight button stores the values as they are. Quest 5 then goes from 1 to 3 while quest 6
// stays at 2, so the progress lists 5 alone.
TEST(QuestControllerBattle, AFightSnapshotsTheProgress) {
    QuestRig rig;
    rig.Start();
    Streams::Raise(UiEvent::FightButtonClick, Battle::Logic::FightMode::Duel);
    rig.Profile.User->Quests.Find(5)->Value = 3;
    EXPECT_EQ(rig.Profile.User->GetQuestsProgress(), (std::vector<std::int32_t>{5}));
}

// The controller object stays alive and is only disposed, so this checks that Dispose itself cuts
// off both the reply to a command already sent and later pushes.
TEST(QuestControllerLifetime, ADisposedControllerHearsNoReply) {
    QuestRig rig;
    rig.Start();
    int called = 0;
    Streams::Raise(UiEvent::TakeQuest, std::pair<std::int32_t, std::function<void()>>{5, [&] { ++called; }});
    rig.Controller->Dispose();
    rig.Last("finishQuest")->Succeed(Amf());
    EXPECT_EQ(called, 0);
    Streams::Raise(SyncEvent::QuestIsUpdated, Obj({{"questId", 5}}));
    EXPECT_FALSE(rig.Profile.User->Quests.Find(5)->IsDeleted);
}

}  // namespace
}  // namespace ORV::Project
