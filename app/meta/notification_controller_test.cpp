/*
 * Checks which reminders wait in the notification center, and for when, after a controller has
 * started over a prepared profile. Profile holds a case's numbers; Reminders writes them into the
 * rig's storage and user, starts the local profile controller, then creates and initializes the
 * controller under test. Pending() turns the center's list into seconds from a fixed now, which
 * the tests compare with worked numbers. The center is one instance shared by the tests, so each
 * start depends on the controller's constructor removing what an earlier case left.
 */
#include "app/meta/notification_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/profile/testing/profile_controller_rig.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/publisher/notification_center.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;
using ::Platform::DateTime;
using ::Platform::Publisher::NotificationCenter;
using Testing::RigNow;

constexpr int Day = 24 * 3600;
constexpr int Chest = NotificationController::NOTIFICATION_CHEST;
constexpr int Tokens = NotificationController::NOTIFICATION_TOKENS;
constexpr int Weekly = NotificationController::NOTIFICATION_WEEKLY;
constexpr int Daily = NotificationController::NOTIFICATION_24_HOURS;
// Far outside the values in use, because 0 and small negatives have meanings here: registered this
// second, or a cooldown that ended 10 seconds ago.
constexpr int Never = -1000000;

// The defaults give no reminder at all: tokens at the cap, no registration, no cooldown. A case
// sets only what it is about.
struct Profile {
    int ValueRegen = 10;
    int SecondsToRegen = 60;
    int Cap = 100;
    // The server's amount at the regeneration start; at the cap nothing is pending.
    int ServerValue = 100;
    // Whole periods since the regeneration start, a second into the next one (0: the start is now).
    int StepsPassed = 0;
    int Offset = 30;
    int WeeklySeconds = 7 * Day;
    int DailySeconds = Day;
    // Seconds before now; Never: the profile never had one.
    int RegisteredAgo = Never;
    // Seconds from now; Never: no cooldown recorded.
    int ChestEndsIn = Never;
    // Seconds from now of the pending step in place of the one the schedule gives; 0: as given.
    int NextStepIn = 0;
};

// The profile rig's store and profile made to the case, the local profile controller running,
// and the reminders' controller started over them.
struct Reminders {
    // The store and the profile must be filled before the controller is made at the end, since
    // Initialize reads them and schedules at once.
    explicit Reminders(const Profile& p) {
        auto& store = *Rig.Store;
        store.AddFileBinary("moneyTypes",
                            Rows({Obj({{"id", 1}, {"code", 1}, {"title", "Gems"}, {"behaviour", Obj({{"choice", "static"}})}}),
                                  Obj({{"id", 2}, {"code", 2}, {"title", "Gold"}, {"behaviour", Obj({{"choice", "static"}})}}),
                                  Obj({{"id", 3},
                                       {"code", 3},
                                       {"title", "Tokens"},
                                       {"behaviour", Obj({{"choice", "regenerating"},
                                                          {"capSkill", "TOKENS_CAP"},
                                                          {"secondsToRegen", p.SecondsToRegen},
                                                          {"valueRegen", p.ValueRegen}})}})}));
        store.AddFileBinary("pushSettings", Obj({{"id", 1},
                                                 {"battlePassRefreshSecondsOffset", p.Offset},
                                                 {"weeklyPushSeconds", p.WeeklySeconds},
                                                 {"dailyPushSeconds", p.DailySeconds}}));
        store.AddFileBinary("battlePassSettings", Obj({{"id", 1}, {"minTutorialPhaseIndex", 3}, {"freeLootbox", 7}}));
        auto& user = *Rig.User;
        user.SetStorage(&store);
        user.GetSkill("TOKENS_CAP").SetValue(p.Cap);
        auto& regeneration = *user.MoneyRegeneration.at(3);
        // Five passed steps of 60 s put the start 301 s back; the extra second keeps now inside
        // the sixth period and off its edge.
        const double start = p.StepsPassed == 0 ? RigNow : RigNow - p.StepsPassed * p.SecondsToRegen - 1;
        Start = Utils::CreateFromUnixTime(start);
        regeneration.StartTime.SetValue(Start);
        regeneration.ServerValue = p.ServerValue;
        user.Tokens().SetValue(p.ServerValue);
        user.UpdateMoneyRegeneration(3, Now());
        // Must follow the update above, which sets the pending step from the schedule.
        if (p.NextStepIn != 0) regeneration.NextAppendTime.SetValue(Now().AddSeconds(p.NextStepIn));
        if (p.RegisteredAgo != Never) user.RegisterTime.SetValue(Now().AddSeconds(-p.RegisteredAgo));
        if (p.ChestEndsIn != Never) user.LootboxCooldown.Set(7, Now().AddSeconds(p.ChestEndsIn));
        Rig.Start();
        Controller = std::make_unique<NotificationController>(Rig.User, Rig.Store);
        Controller->Initialize();
    }
    static DateTime Now() { return Utils::CreateFromUnixTime(RigNow); }
    void Frame() {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
    }
    // Id -> seconds from now of what is pending.
    std::map<int, double> Pending() const {
        // Keyed by id, so two reminders with one id would show as one here; the last test counts
        // the scheduled ones for that reason.
        std::map<int, double> pending;
        for (const auto& n : NotificationCenter::Instance().Pending()) pending[n.Id] = (n.FireDate - Now()).TotalSeconds();
        return pending;
    }

    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    Testing::ProfileControllerRig Rig;
    DateTime Start;
    // Declared last and so destroyed first, while the rig, the driver and the clock still exist.
    std::unique_ptr<NotificationController> Controller;
};

TEST(NotificationController, SchedulesEachReminderAtItsTimeAndNoneThatWouldFireAtOnce) {
    struct Case {
        std::string Name;
        Profile Given;
        std::function<void(Reminders&)> Then;
        std::map<int, double> Pending;
        std::size_t Warnings = 0;
    };
    const auto spend = [](Reminders& r) { r.Rig.User->Tokens().SetValue(r.Rig.User->Tokens().Value() - 20); };
    // The 390 s: 40 of 100 at 10 per step needs 6 steps; the first comes at 60 s, five more
    // periods take 300 and the offset adds 30. With one step passed there are 50, the next step is
    // 59 s off, and four periods plus the offset add 270: 329, which is 390 - 61. The overdue step
    // at -400 s needs no further period, so the date is 370 s in the past and Schedule drops it
    // without a warning.
    const std::vector<Case> cases = {
        {"registered 3 days ago: the day is gone, the week is 4 days ahead", {.RegisteredAgo = 3 * Day}, {}, {{Weekly, 4 * Day}}},
        {"registered just now", {.RegisteredAgo = 0}, {}, {{Weekly, 7 * Day}, {Daily, Day}}},
        {"registered 10 days ago", {.RegisteredAgo = 10 * Day}, {}, {}},
        {"never registered", {}, {}, {}},
        {"negative push seconds", {.WeeklySeconds = -5, .DailySeconds = -1, .RegisteredAgo = 0}, {}, {}, 2},
        {"tokens at the cap", {.ServerValue = 100}, {}, {}},
        {"worked example: 390 s after the start", {.ServerValue = 40}, {}, {{Tokens, 390}}},
        // The start lies one step and a second back: the full store is still 390 s after it.
        {"one step passed", {.ServerValue = 40, .StepsPassed = 1}, {}, {{Tokens, 390 - 61}}},
        {"five steps passed", {.ServerValue = 40, .StepsPassed = 5}, {}, {{Tokens, 390 - 301}}},
        {"a hundred steps passed: at the cap", {.ServerValue = 40, .StepsPassed = 100}, {}, {}},
        {"ValueRegen 0", {.ValueRegen = 0, .ServerValue = 40}, {}, {}, 1},
        {"SecondsToRegen 0", {.SecondsToRegen = 0, .ServerValue = 40}, {}, {}, 1},
        {"a negative offset larger than the wait", {.ServerValue = 40, .Offset = -1000}, {}, {}, 1},
        // A step due but not yet applied: the store was full before now.
        {"a fire time in the past", {.ServerValue = 90, .NextStepIn = -400}, {}, {}},
        {"each spend reschedules id 4", {.ServerValue = 60}, [&](Reminders& r) {
             // 60 of 100 needs 4 steps: 60 s to the first, 180 for three more and 30 of offset
             // make 270. After the spend it is 6 steps and 390.
             EXPECT_EQ(r.Pending(), (std::map<int, double>{{Tokens, 270}}));
             spend(r);
         }, {{Tokens, 390}}},
        {"a spend from the cap has no step pending yet", {.ServerValue = 100}, spend, {}},
        {"a cooldown running", {.ChestEndsIn = 600}, {}, {{Chest, 600}}},
        {"a cooldown over", {.ChestEndsIn = -10}, {}, {}},
        {"taking the free chest schedules id 3 one frame later", {}, [](Reminders& r) {
             // Chest 7 is the freeLootbox of the battle pass settings above, so its cooldown is
             // the one AddLootboxPushIfNeed looks up.
             Streams::Raise(UiEvent::ClientHandlerGetFreeLootbox, 7);
             EXPECT_TRUE(r.Pending().empty()) << "the cooldown is not recorded before the frame ends";
             r.Frame();
         }, {{Chest, 3600}}},
        {"taking a chest after the controller went", {}, [](Reminders& r) {
             Streams::Raise(UiEvent::ClientHandlerGetFreeLootbox, 7);
             // The wait for the frame is already running; Dispose expires its weak pointer, so the
             // frame schedules nothing.
             r.Controller->Dispose();
             r.Frame();
         }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ::Platform::LogCapture log;
        Reminders reminders(c.Given);
        if (c.Then) c.Then(reminders);
        EXPECT_EQ(reminders.Pending(), c.Pending);
        std::size_t warnings = 0;
        // Only warnings that begin with "#push# " count: rfind from position 0 tests the prefix,
        // and each match adds 1.
        for (const auto& line : log.Texts(::Platform::LogLevel::Warning)) warnings += line.rfind("#push# ", 0) == 0;
        EXPECT_EQ(warnings, c.Warnings);
    }
}

TEST(NotificationController, ADateBeyondTheCalendarGivesNoReminder) {
    ::Platform::LogCapture log;
    Reminders reminders({});
    // Seven days after 30 December 9999 is past the last date, so After catches the exception and
    // gives no date.
    reminders.Rig.User->RegisterTime.SetValue(DateTime(9999, 12, 30));
    reminders.Controller->AddWeeklyPushIfNeed();
    EXPECT_TRUE(reminders.Pending().empty());
    EXPECT_EQ(log.Texts(::Platform::LogLevel::Warning).size(), 1u);
}

TEST(NotificationController, ANewControllerClearsThePendingAndScheduledOnesAndSchedulesAgainFromTheProfile) {
    auto& center = NotificationCenter::Instance();
    center.ScheduleNotification({"old", "old", 99, Reminders::Now().AddSeconds(60), ""});
    // Delivers "old" before "stale" is scheduled, so the constructor finds one shown and one
    // pending reminder to clear.
    center.DeliverDue(Reminders::Now().AddSeconds(60));
    center.ScheduleNotification({"stale", "stale", 4, Reminders::Now().AddSeconds(5), ""});
    ::Platform::LogCapture log;
    Reminders reminders({.ServerValue = 40, .RegisteredAgo = 0});
    EXPECT_TRUE(center.Delivered().empty());
    EXPECT_EQ(reminders.Pending(), (std::map<int, double>{{Tokens, 390}, {Weekly, 7 * Day}, {Daily, Day}}));
    const auto infos = log.Texts(::Platform::LogLevel::Info);
    // 22:19:50 is 390 s after the rig's now of 22:13:20. The search compares whole lines, so the
    // id, phrases, date and icon must all match.
    EXPECT_NE(std::find(infos.begin(), infos.end(),
                        "#push# AddNotification #4 !notification_points_title! / !notification_points_body! at "
                        "2023-11-14 22:19:50 icon icon_notify"),
              infos.end());

    // The next login's controller: the same reminders, once each.
    reminders.Controller.reset();
    // Makes the count of 3 below cover the second controller only.
    center.ClearRecording();
    NotificationController again(reminders.Rig.User, reminders.Rig.Store);
    // The constructor alone has emptied the list; nothing is scheduled again until Initialize.
    EXPECT_TRUE(center.Pending().empty());
    again.Initialize();
    EXPECT_EQ(reminders.Pending(), (std::map<int, double>{{Tokens, 390}, {Weekly, 7 * Day}, {Daily, Day}}));
    EXPECT_EQ(center.Scheduled().size(), 3u);
}

}  // namespace
}  // namespace ORV::Project
