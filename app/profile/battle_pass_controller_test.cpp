/*
 * Drives the season controller on a manual clock together with the real profile controller, and
 * checks three things: which seasons are announced, what the profile loses at a change, and which
 * commands go out. Each test builds its own rig, starts the profile controller, then initializes
 * the season controller, whose first announcement comes at once. Time moves only through Run, and
 * the server time read by the controller moves with it.
 */
#include "app/profile/battle_pass_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/profile/esrv_user_info_controller.h"
#include "app/profile/testing/profile_controller_rig.h"
#include "core/amf/amf.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/battle_pass_settings.h"
#include "net/commands/command_base.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;
using ORV::Data::Testing::Rows;
using Testing::RigNow;
using Schedule = std::shared_ptr<const ServerData::BattlePassSettings::ScheduleStruct>;

// Seasons of 100 s: the first runs from RigNow - 50, the second from RigNow + 50.
struct SeasonRig {
    // The default schedule leaves no gap: with 100 s seasons the first ends at RigNow + 50, just
    // when the second starts. The profile controller does not exist yet here; a test makes it with
    // Profile.Start.
    explicit SeasonRig(Amf schedule = List({Obj({{"seasonId", 1}, {"timeStart", RigNow - 50}}),
                                            Obj({{"seasonId", 2}, {"timeStart", RigNow + 50}})}),
                       int duration = 100) {
        Profile.Store->AddFileBinary("battlePassSeason", Rows({Obj({{"id", 1}}), Obj({{"id", 2}})}));
        Profile.Store->AddFileBinary("battlePassSettings",
                                     Obj({{"id", 1}, {"duration", duration}, {"schedule", std::move(schedule)}}));
        auto& user = *Profile.User;
        // Earlier than every season start used in these tests.
        user.BattlePassLastSeasonTime.SetValue(Utils::CreateFromUnixTime(RigNow - 1000));
        // Gives the first announcement something to clear; on an empty profile the Cleared checks
        // would pass without any clearing.
        Collected();
        Subscription = Streams::Subscribe<Schedule>(SyncEvent::BattlePassChanged, [this](const Schedule& s) {
            Announced.push_back(s ? "season " + std::to_string(s->_SeasonId.Id) : "none");
        });
    }
    // What a season change clears.
    void Collected() {
        auto& user = *Profile.User;
        user.GetSkill(Data::UserInfo::BATTLE_PASS_PREMIUM).SetValue(1);
        user.GetSkill(Data::UserInfo::BATTLE_PASS_SCORES).SetValue(30);
        user.CollectedBattlePassRewards = {10};
        user.CollectedBattlePassPremiumRewards = {20};
    }
    // The rewards figure adds the free and the premium list, so after Collected the text is
    // "premium 1, points 30, rewards 2", and 0 means that both lists are empty.
    std::string Cleared() const {
        auto& user = *Profile.User;
        return "premium " + std::to_string(user.GetSkill(Data::UserInfo::BATTLE_PASS_PREMIUM).Value()) + ", points " +
               std::to_string(user.GetSkill(Data::UserInfo::BATTLE_PASS_SCORES).Value()) + ", rewards " +
               std::to_string(user.CollectedBattlePassRewards.size() + user.CollectedBattlePassPremiumRewards.size());
    }
    // Runs a single frame however long the step is; a timer that came due during the step fires in
    // that frame.
    void Run(double seconds) {
        Clock.Advance(seconds);
        Driver.RunFrame();
    }
    std::vector<std::string> SentNames() const {
        std::vector<std::string> names;
        for (const auto& command : Profile.Sent) names.push_back(command->CommandEvent());
        return names;
    }

    ::Platform::LogCapture Log;
    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    Testing::ProfileControllerRig Profile;
    // Declared before Subscription and so destroyed after it: the callback that appends here is
    // gone first.
    std::vector<std::string> Announced;
    ::Platform::Reactive::Disposable Subscription;
};

TEST(BattlePassSchedule, TheFirstSeasonEventClearsWithoutACheckAndALaterChangeSendsTheCheck) {
    SeasonRig rig;
    // Has to come before the season controller's Initialize, which raises the first event at once
    // for the profile controller to act on.
    rig.Profile.Start();
    // The rig has no push reader of its own. This one writes the data of the command's reply into
    // the profile at the end of the test.
    EsrvUserInfoController reader(rig.Profile.User);
    reader.SetStorage(rig.Profile.Store);
    reader.Initialize();
    BattlePassController controller(rig.Profile.Store);
    controller.Initialize();
    EXPECT_EQ(rig.Announced, (std::vector<std::string>{"season 1"}));
    EXPECT_EQ(rig.Cleared(), "premium 0, points 0, rewards 0");
    EXPECT_TRUE(rig.SentNames().empty()) << "the first event after login sends no check";
    EXPECT_TRUE(controller.TimerArmed());

    // Filled again because the first event emptied it; only so does the second Cleared check prove
    // a second clearing.
    rig.Collected();
    // Season 1 has 50 s left at the start. After 49 s nothing may change; the next second ends it
    // and brings in season 2.
    rig.Run(49);
    EXPECT_EQ(rig.Announced.size(), 1u);
    rig.Run(1);
    EXPECT_EQ(rig.Announced, (std::vector<std::string>{"season 1", "season 2"}));
    EXPECT_EQ(rig.Cleared(), "premium 0, points 0, rewards 0");
    ASSERT_EQ(rig.SentNames(), (std::vector<std::string>{"battlePassCheckSeason"}));
    // The reply's "data" goes to the profile push reader.
    rig.Profile.Sent.front()->Succeed(
        Obj({{"data", Obj({{"battlePassRewardCollected", Obj({{"free", Obj({{"5", 1}})}, {"premium", Obj({})}})}})}}));
    // The key "5" of the free list becomes the reward id, and the list cleared by the season
    // change now holds it alone.
    EXPECT_EQ(rig.Profile.User->CollectedBattlePassRewards, (std::vector<std::int32_t>{5}));
    reader.Dispose();
}

TEST(BattlePassSchedule, WithNoSeasonRunningOrAheadTheEventCarriesNoneAndNoTimerIsArmed) {
    struct Case {
        const char* Name;
        Amf Schedule;
        int Duration;
    };
    // Two ways to end up without a season: the first two rows have a valid length but nothing that
    // is running or ahead (a start 500 s ago plus 100 s ended 400 s ago), while in the last two a
    // length that is not positive keeps the schedule from being looked at, although a start 50 s
    // ago is listed.
    const Case cases[] = {
        {"seasons in the past only", List({Obj({{"seasonId", 1}, {"timeStart", RigNow - 500}})}), 100},
        {"no schedule", List({}), 100},
        {"a season length of 0", List({Obj({{"seasonId", 1}, {"timeStart", RigNow - 50}})}), 0},
        {"a negative season length", List({Obj({{"seasonId", 1}, {"timeStart", RigNow - 50}})}), -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SeasonRig rig(c.Schedule, c.Duration);
        rig.Profile.Start();
        BattlePassController controller(rig.Profile.Store);
        controller.Initialize();
        EXPECT_EQ(rig.Announced, (std::vector<std::string>{"none"}));
        EXPECT_EQ(rig.Cleared(), "premium 0, points 0, rewards 0");
        EXPECT_FALSE(controller.TimerArmed());
        // A very long step, which would bring out a timer armed by mistake as a second
        // announcement.
        rig.Run(1e6);
        EXPECT_EQ(rig.Announced.size(), 1u);
        EXPECT_TRUE(rig.SentNames().empty());
    }
}

TEST(BattlePassSchedule, ATickThatComesEarlyOnTheServerClockOnlyArmsTheTimerAgain) {
    SeasonRig rig;
    rig.Profile.Start();
    BattlePassController controller(rig.Profile.Store);
    controller.Initialize();
    // The server's clock is put back 20 s: the timer armed for 50 s fires while the season runs.
    ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(RigNow - 20));
    // The server clock now reads RigNow + 30 (-20 + 50), 20 s before season 1 ends. The tick finds
    // the same season, announces nothing and arms the timer for those 20 s.
    rig.Run(50);
    EXPECT_EQ(rig.Announced, (std::vector<std::string>{"season 1"}));
    EXPECT_TRUE(controller.TimerArmed());
    // Brings the server clock to RigNow + 50, the true boundary.
    rig.Run(20);
    EXPECT_EQ(rig.Announced, (std::vector<std::string>{"season 1", "season 2"}));
}

TEST(BattlePassSchedule, ASeasonThatEndsWhileTheMainContextIsRebuiltIsAnnouncedOnceByTheNewOne) {
    SeasonRig rig;
    rig.Profile.Start();
    auto controller = std::make_unique<BattlePassController>(rig.Profile.Store);
    controller->Initialize();
    // Stops 10 s short of the boundary, so the old controller is disposed with its timer still
    // pending.
    rig.Run(40);
    controller->Dispose();
    rig.Profile.Controller->Dispose();
    // Crosses the boundary at 50 s with both controllers disposed; the server clock ends at RigNow
    // + 60.
    rig.Run(20);
    EXPECT_EQ(rig.Announced, (std::vector<std::string>{"season 1"})) << "nothing runs between the contexts";

    rig.Profile.Start();
    controller = std::make_unique<BattlePassController>(rig.Profile.Store);
    // Announces season 2 at once from the clock, without waiting for a timer. The 10 s that follow
    // show that it is not announced twice.
    controller->Initialize();
    rig.Run(10);
    EXPECT_EQ(rig.Announced, (std::vector<std::string>{"season 1", "season 2"}));
    EXPECT_TRUE(rig.SentNames().empty()) << "the new context's first event sends no check";
}

}  // namespace
}  // namespace ORV::Project
