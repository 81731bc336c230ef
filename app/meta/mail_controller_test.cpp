/*
 * Checks the mail list, its refresh timer, the three letter actions and the undoing of failed
 * ones. A test describes letters by offsets from a fixed time, turns them into a push for the
 * profile and starts the controller on it. It then moves the clock or answers a captured command,
 * and compares the shown ids and the journal of events, screens and sends. Taking the journal also
 * empties it, so tests take it once to drop the setup's entries before the part they check.
 */
#include "app/meta/mail_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/meta/testing/meta_rig.h"
#include "app/profile/testing/profile_controller_rig.h"
#include "core/amf/amf.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/mail_info.h"
#include "data/profile/user_info.h"
#include "net/commands/command_base.h"

namespace ORV::Project {
namespace {

using Modules::ServerConnection::CommandBase;
using ORV::Data::Testing::Obj;
using Journal = std::vector<std::string>;
using Testing::RigNow;

// A letter of the mail push: starts and ends so many seconds from now.
struct Letter {
    // Text, not a std::string: g++ -O3 takes the strings of the case tables for uninitialised.
    const char* Id = "";
    // With the defaults a letter is in force, unread and without rewards, so a case names just the
    // fields it is about.
    int Proto = 1;
    double Start = -100;
    double End = 1000;
    bool Read = false;
    bool Earned = false;
    bool Rewards = false;
    // A chest among the rewards.
    bool Chest = false;
};

// The push is keyed by letter id, so it can't carry the same id twice; the duplicate test adds its
// copy to the profile directly.
Amf MailPush(const std::vector<Letter>& letters) {
    Amf mail = Obj({});
    for (const auto& l : letters) {
        Amf letter = Obj({{"mailId", l.Proto}, {"date_start", RigNow + l.Start}, {"date_end", RigNow + l.End}, {"read", l.Read ? 1 : 0},
                          {"earned", l.Earned ? 1 : 0}});
        if (l.Rewards) {
            Amf log = Obj({{"1", Obj({{"choice", "money"}, {"money", 10}, {"moneyType", 2}})}});
            // A chest is added inside the rewards branch, so Chest has no effect unless Rewards is
            // set too.
            if (l.Chest) log["2"] = Obj({{"choice", "lootbox"}, {"lootboxId", 7}});
            letter["bonusLog"] = log;
        }
        mail[l.Id] = letter;
    }
    return mail;
}

// Joins the ids in list order with single spaces, so one comparison checks both which letters are
// shown and how they are sorted. An empty list gives an empty text.
std::string Shown(const MailController& controller) {
    std::string text;
    for (const auto& letter : controller.MailBox()) text += (text.empty() ? "" : " ") + letter->LetterId;
    return text;
}

struct MailRig : Testing::MetaRig {
    void Start(const std::vector<Letter>& letters) {
        // The mailbox is filled before the controller exists, so the first refresh comes from
        // Initialize and not from this push, and the journal gets a single update.
        Profile.User->UpdateMailBox(MailPush(letters));
        Controller = std::make_unique<MailController>(Profile.User, Profile.Store);
        Controller->Initialize();
    }
    // Searches the profile's mailbox and not the shown list, so it also finds letters out of
    // force. It returns null for an id that is gone, as after a successful delete.
    std::shared_ptr<Data::MailInfo> Find(const std::string& id) const {
        for (const auto& letter : Profile.User->MailBox)
            if (letter->LetterId == id) return letter;
        return nullptr;
    }
    // Null until Start. As a member of the derived rig it is destroyed before the base rig, whose
    // profile and store it uses.
    std::unique_ptr<MailController> Controller;
};

TEST(MailControllerRefresh, ShowsTheLettersInForceSortedWithTheNextRefreshArmed) {
    struct Case {
        const char* Name;
        std::vector<Letter> Letters;
        std::string Shown;
        bool HasNew;
        // Seconds; -1: no timer.
        double Timer;
    };
    // In the sorting case "done" ends first, yet comes last because it is read and has no rewards.
    // Of the others, "p2" and "p3" end at 500, before "late" at 900, and the proto id settles
    // their tie. The timer still follows "done", the nearest end, at 10 seconds.
    const std::vector<Case> cases = {
        {"no letters: no timer, the update is still raised", {}, "", false, -1},
        {"a letter starting in 5 minutes is not shown yet", {{.Id = "a", .Start = 300}}, "", false, 300},
        {"an expired letter is not shown", {{.Id = "a", .Start = -100, .End = -1}}, "", false, -1},
        {"a letter ending before it starts is never shown", {{.Id = "a", .Start = -100, .End = -200}}, "", false, -1},
        {"the next end arms the timer", {{.Id = "a", .End = 100}, {.Id = "b", .End = 50, .Read = true}}, "a b", true, 50},
        {"new letters first, then by end, then by proto id",
         {{.Id = "done", .Proto = 1, .End = 10, .Read = true},
          {.Id = "late", .Proto = 1, .End = 900},
          {.Id = "p3", .Proto = 3, .End = 500},
          {.Id = "p2", .Proto = 2, .End = 500}},
         "p2 p3 late done", true, 10},
        {"a read letter with its rewards not taken is new", {{.Id = "a", .Read = true, .Rewards = true}}, "a", true, 1000},
        {"a read letter with its rewards taken is done", {{.Id = "a", .Read = true, .Earned = true, .Rewards = true}}, "a", false,
         1000},
        {"a read letter without rewards is done", {{.Id = "a", .Read = true}}, "a", false, 1000},
        {"a letter ending in years arms 24 hours", {{.Id = "a", .End = 3.0 * 365 * 86400}}, "a", true, 86400},
    };
    for (const auto& c : cases) {
        MailRig rig;
        rig.Start(c.Letters);
        EXPECT_EQ(Shown(*rig.Controller), c.Shown) << c.Name;
        EXPECT_EQ(rig.Controller->HasNewMail().Value(), c.HasNew) << c.Name;
        EXPECT_EQ(rig.Controller->TimerSeconds().value_or(-1), c.Timer) << c.Name;
        // The exact journal shows that starting raises one update, even with no letters, and sends
        // nothing.
        EXPECT_EQ(rig.Take(), (Journal{"MailBoxUpdated"})) << c.Name;
    }
}

TEST(MailControllerRefresh, TheSameLetterTwiceKeepsTheFirstWithAWarning) {
    MailRig rig;
    rig.Start({{.Id = "a", .End = 100}});
    auto copy = std::make_shared<Data::MailInfo>("a", 2);
    copy->DateStart = rig.Profile.User->MailBox.front()->DateStart;
    // The copy ends at its own start, 100 seconds ago, so it would not be shown. Had the later
    // letter won, the list would be empty; the proto id 1 below confirms that the first one
    // stayed.
    copy->DateEnd = copy->DateStart;
    rig.Profile.User->MailBox.push_back(copy);
    rig.Controller->UpdateMail();
    ASSERT_EQ(rig.Controller->MailBox().size(), 1u);
    EXPECT_EQ(rig.Controller->MailBox().front()->MailProtoId, 1);
    EXPECT_FALSE(rig.Capture.Texts(::Platform::LogLevel::Warning).empty());
}

TEST(MailControllerTiming, ALetterAppearsAtItsStartAndGoesAtItsEnd) {
    MailRig rig;
    // One starts in 5 minutes; one shown now ends while the screen is open.
    rig.Start({{.Id = "soon", .Start = 300, .End = 5000}, {.Id = "going", .Start = -10, .End = 120}});
    EXPECT_EQ(Shown(*rig.Controller), "going");
    // Stops half a second short of the end at 120, so that the next half second shows the change
    // falling on the end itself.
    rig.Run(119.5);
    EXPECT_EQ(Shown(*rig.Controller), "going");
    rig.Run(0.5);
    EXPECT_EQ(Shown(*rig.Controller), "") << "gone at its end";
    // The refresh at 120 arms for what is left until the start at 300.
    EXPECT_EQ(rig.Controller->TimerSeconds().value_or(-1), 180);
    rig.Run(179.5);
    EXPECT_EQ(Shown(*rig.Controller), "");
    rig.Run(0.5);
    EXPECT_EQ(Shown(*rig.Controller), "soon");
    EXPECT_TRUE(rig.Controller->HasNewMail().Value());
}

TEST(MailControllerTiming, ALongTimerRefreshesAndArmsAgain) {
    MailRig rig;
    // The start is 172810 seconds away: two full timers of 86400 and a last one of 10.
    rig.Start({{.Id = "a", .Start = 2.0 * 86400 + 10, .End = 3.0 * 86400}});
    EXPECT_EQ(rig.Controller->TimerSeconds().value_or(-1), 86400);
    rig.Run(86400);
    EXPECT_EQ(rig.Controller->TimerSeconds().value_or(-1), 86400);
    rig.Run(86400);
    EXPECT_EQ(rig.Controller->TimerSeconds().value_or(-1), 10);
    // Two refreshes have run by now, and neither may show the letter ahead of its start.
    EXPECT_TRUE(rig.Controller->MailBox().empty());
    rig.Run(10);
    EXPECT_EQ(Shown(*rig.Controller), "a");
}

// The journals are compared in full, so they fix the order of the steps as well: a delete closes
// the screen, refreshes the list and then sends.
TEST(MailControllerActions, OpenTakeAndDelete) {
    struct Case {
        const char* Name;
        Letter Given;
        std::function<void(MailRig&, const std::shared_ptr<Data::MailInfo>&)> Act;
        Journal Log;
    };
    const std::vector<Case> cases = {
        {"opening an unread letter marks it and sends readLetter", {.Id = "a"},
         [](auto& rig, const auto& l) { rig.Controller->OpenLetter(l); }, {"open MailMessage a", "send readLetter key=\"a\""}},
        {"opening a read letter only opens it", {.Id = "a", .Read = true},
         [](auto& rig, const auto& l) { rig.Controller->OpenLetter(l); }, {"open MailMessage a"}},
        {"taking an earned letter's reward sends nothing", {.Id = "a", .Earned = true, .Rewards = true},
         [](auto& rig, const auto& l) { rig.Controller->TakeReward(l); }, {}},
        {"two taps before the reply send one request", {.Id = "a", .Rewards = true},
         [](auto& rig, const auto& l) {
             // No reply comes between the two calls, so the second finds the letter's id still
             // held and returns before it makes a command.
             rig.Controller->TakeReward(l);
             rig.Controller->TakeReward(l);
         },
         {"send getRewardLetter key=\"a\""}},
        {"deleting closes the letter, refreshes and sends", {.Id = "a"},
         [](auto& rig, const auto& l) { rig.Controller->RemoveLetter(l); },
         {"close MailMessage", "MailBoxUpdated", "send deleteLetter key=\"a\""}},
    };
    for (const auto& c : cases) {
        MailRig rig;
        rig.Start({c.Given});
        // Drops the update raised by Start, so that the log holds what the action itself caused.
        rig.Take();
        c.Act(rig, rig.Find("a"));
        EXPECT_EQ(rig.Take(), c.Log) << c.Name;
    }
}

TEST(MailControllerActions, ARewardIsAppliedOnceAndShownWithTheLettersChest) {
    struct Case {
        const char* Name;
        Amf Data;
        Journal Log;
        bool Warned;
    };
    // Two money rewards and no chest, so the 2 in the expected log counts the reply's rewards,
    // while chest 7 can come from nowhere but the letter.
    const Amf log = Obj({{"1", Obj({{"choice", "money"}, {"money", 10}, {"moneyType", 2}})},
                         {"2", Obj({{"choice", "money"}, {"money", 5}, {"moneyType", 1}})}});
    const std::vector<Case> cases = {
        {"the reply's rewards", Obj({{"bonusLog", log}}), {"rewards 2", "open Reward 2 rewards chest 7"}, false},
        {"a reward log that is not a list: an empty reward", Obj({{"bonusLog", "none"}}), {"rewards 0", "open Reward 0 rewards chest 7"},
         true},
    };
    for (const auto& c : cases) {
        MailRig rig;
        rig.Start({{.Id = "a", .Rewards = true, .Chest = true}});
        const auto letter = rig.Find("a");
        rig.Controller->TakeReward(letter);
        rig.Controller->TakeReward(letter);
        // Drops the request's own entry; what follows is the effect of the reply alone.
        rig.Take();
        Amf reply = Obj({{"sq", "getRewardLetter;1"}});
        reply["data"] = c.Data;
        rig.Last("getRewardLetter")->Succeed(reply);
        EXPECT_EQ(rig.Take(), c.Log) << c.Name;
        // Checked after the reply as well: neither the second tap nor the answer led to another
        // request.
        EXPECT_EQ(rig.Count("getRewardLetter"), 1) << c.Name;
        EXPECT_EQ(!rig.Capture.Texts(::Platform::LogLevel::Warning).empty(), c.Warned) << c.Name;
    }
}

// Failures come in two kinds, a rejection and a transport error, and both must undo the change.
// Success keeps it, and so does a push that arrived before the failure.
TEST(MailControllerRollback, AFailedReadOrDeleteIsUndoneUnlessAMailPushCameBetween) {
    struct Case {
        const char* Name;
        bool Delete;
        std::function<void(CommandBase&)> Answer;
        bool PushBetween;
        // After the answer: shown letters and whether "a" is marked read.
        std::string Shown;
        bool Read;
    };
    const auto err = [](CommandBase& c) { c.Fail("rejected"); };
    const auto timeout = [](CommandBase& c) { c.FailTransport("Esrv request timeout error!"); };
    const auto ok = [](CommandBase& c) { c.Succeed(Amf()); };
    const std::vector<Case> cases = {
        {"read, \"err\": unread again", false, err, false, "a b", false},
        {"read, time-out: unread again", false, timeout, false, "a b", false},
        {"read, success: stays read", false, ok, false, "a b", true},
        {"read, a push in between that says read: stays read, done last", false, err, true, "b a", true},
        {"delete, \"err\": back in its place", true, err, false, "a b", false},
        {"delete, time-out: back in its place", true, timeout, false, "a b", false},
        {"delete, success: gone", true, ok, false, "b", false},
        {"delete, a push in between: the push's mailbox stands", true, err, true, "b a", true},
    };
    for (const auto& c : cases) {
        MailRig rig;
        // Both letters start unread and "a" ends first, giving "a b". Once "a" is read it counts
        // as done and moves behind, giving "b a", so the order alone tells whether an undo
        // happened.
        rig.Start({{.Id = "a", .End = 100}, {.Id = "b", .End = 200}});
        const auto letter = rig.Find("a");
        const std::string rc = c.Delete ? "deleteLetter" : "readLetter";
        if (c.Delete) {
            rig.Controller->RemoveLetter(letter);
            // The letter is gone before an answer has come; the same holds for the read mark in
            // the other branch.
            EXPECT_EQ(Shown(*rig.Controller), "b") << c.Name;
        } else {
            rig.Controller->OpenLetter(letter);
            EXPECT_TRUE(letter->IsOpened.Value()) << c.Name;
        }
        // This push says that "a" is read, which differs from the state the undo record holds. A
        // wrongly applied undo would make it unread and give "a b" again.
        if (c.PushBetween) rig.Profile.User->UpdateMailBox(MailPush({{.Id = "a", .End = 100, .Read = true}, {.Id = "b", .End = 200}}));
        c.Answer(*rig.Last(rc));
        EXPECT_EQ(Shown(*rig.Controller), c.Shown) << c.Name;
        // After a successful delete there is no letter to look at, so the read mark is compared
        // only when one is found.
        if (const auto held = rig.Find("a")) {
            EXPECT_EQ(held->IsOpened.Value(), c.Read) << c.Name;
        }
        // The record must go with the answer, whether it was applied, skipped or not needed.
        EXPECT_EQ(rig.Controller->PendingRollbacks(), 0u) << c.Name;
    }
}

}  // namespace
}  // namespace ORV::Project
