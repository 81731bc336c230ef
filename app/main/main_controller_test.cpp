/*
 * Checks the home flow by what it opens and raises, which the rig writes to a journal. Setup
 * functions such as Daily or Offer each make something due, ShowHome runs, and the journal is
 * compared entry by entry, so order counts as much as presence. The later tests raise application
 * events instead and count the reloads and commands that follow. Saved marks are checked by
 * starting several rigs over one preferences file.
 */
#include "app/main/main_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/main/testing/home_rig.h"
#include "core/env/app_context.h"
#include "core/amf/amf.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "net/commands/command_base.h"
#include "core/events/ui_event.h"
#include "data/profile/prefs_data_store.h"
#include "data/profile/user_info.h"
#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Testing::Chest;
using Testing::Daily;
using Testing::Given;
using Testing::HomeRig;
using Testing::Journal;
using Testing::League;
using Testing::Offer;
using Testing::Season;
using Testing::SkipPopups;
using Testing::TechWorks;

constexpr double Now = Testing::HomeNow;

TEST(ShowHomeTest, TheHomeTabComesFirstThenTheDuePopupsInTheirOrder) {
    struct Case {
        std::string Name;
        std::vector<Given> Setups;
        Journal First;
        // A second show home in the same context.
        Journal Second;
    };
    const std::vector<Given> all = {Daily, League, Offer, Season, TechWorks, Chest};
    std::vector<Given> allSkipping = all;
    allSkipping.push_back(SkipPopups);
    // The second journal shows what the first call left behind. League, season and technical works
    // are marked or cleared and disappear; daily bonus and chest are not changed by being shown
    // and return. The offer chain is raised both times, but the second time it is empty because
    // the offer is waiting.
    const std::vector<Case> cases = {
        {"nothing due", {}, {"tab Home"}, {"tab Home"}},
        {"daily bonus", {Daily}, {"tab Home", "DailyBonus"}, {"tab Home", "DailyBonus"}},
        {"a new league, announced once", {League}, {"tab Home", "NewLeague"}, {"tab Home"}},
        {"offers, then their display cooldown", {Offer}, {"tab Home", "offers 1"}, {"tab Home", "offers 0"}},
        {"season rewards, shown once", {Season}, {"tab Home", "Reward"}, {"tab Home"}},
        {"technical works, once per login", {TechWorks}, {"tab Home", "TechWorks"}, {"tab Home"}},
        {"a new chest", {Chest}, {"tab Home", "NewChestPopup"}, {"tab Home", "NewChestPopup"}},
        {"everything due", all, {"tab Home", "NewChestPopup", "offers 1", "NewLeague", "Reward", "DailyBonus", "TechWorks"},
         {"tab Home", "NewChestPopup", "offers 0", "DailyBonus"}},
        {"everything due, start-up popups skipped", allSkipping, {"tab Home", "NewChestPopup", "NewLeague", "Reward"},
         {"tab Home", "NewChestPopup"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new rig for each case, so marks left by one case cannot silence a popup in the next.
        HomeRig rig;
        for (const auto& setup : c.Setups) setup(rig);
        rig.Controller.ShowHome();
        EXPECT_EQ(rig.Log, c.First);
        // Emptied so that the second comparison sees only what the second call did.
        rig.Log.clear();
        rig.Controller.ShowHome();
        EXPECT_EQ(rig.Log, c.Second);
    }
}

TEST(ShowHomeTest, OfferResetListsOfDifferentLengthsAreCutToTheShorterAndNeverReadPast) {
    HomeRig rig;
    Offer(rig);
    auto& prefs = rig.User->PrefsData;
    // Two ids against one time. The cut keeps 7 with its time and drops 1, which is the offer that
    // is due.
    prefs.OffersDisplayResetTimeId = std::vector<std::int32_t>{7, 1};
    prefs.OffersDisplayResetTime = std::vector<std::int32_t>{static_cast<std::int32_t>(Now + 100)};
    ::Platform::LogCapture log;
    rig.Controller.ShowHome();
    ASSERT_EQ(log.Texts(::Platform::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(::Platform::LogLevel::Warning).front(),
              "#app# the offers' display reset lists differ in length (2 and 1): both cut to the shorter");
    // Offer 1 lost its entry with the cut: it is shown and gets a new one.
    EXPECT_EQ(rig.Log, (Journal{"tab Home", "offers 1"}));
    // The 7 is the entry that survived the cut and the 1 was added again when the offer was taken,
    // with a time of its own.
    EXPECT_EQ(*prefs.OffersDisplayResetTimeId, (std::vector<std::int32_t>{7, 1}));
    EXPECT_EQ(prefs.OffersDisplayResetTime->size(), 2u);
}

// Each start reads the local preferences the last one saved from the file, as a new process would.
TEST(ShowHomeTest, TheOfferCooldownsAndAnnouncedLeaguesAreSavedAndHoldOnTheNextStart) {
    // The process id keeps test processes that run side by side from sharing the file, and the
    // removal below clears one left by an earlier run.
    const auto file = std::filesystem::temp_directory_path() / ("main_controller_prefs_" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    struct Start {
        std::string Name;
        // Whether the local-change controller, which saves on UiEvent.SaveUserPrefs, is there.
        bool Saver;
        Journal Shown;
    };
    // ShowOffersChain saves before ShowHome adds the league, so the first start's file has the
    // offer but not the league. The second start announces the league again, and this time a
    // subscriber answers the save event. The third start finds both marks.
    const std::vector<Start> starts = {
        {"first: the offer chain saves its cooldown itself", false, {"tab Home", "offers 1", "NewLeague"}},
        {"second: the offer waits; the league, not saved, is announced again", true, {"tab Home", "offers 0", "NewLeague"}},
        {"third: both were saved", false, {"tab Home", "offers 0"}},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.Name);
        ::Platform::Engine::Preferences preferences(file);
        auto store = std::make_shared<Data::PrefsDataStore>(preferences);
        HomeRig rig;
        rig.User->Initialize(store.get(), "en");
        rig.User->SetPrefsStore(store);
        Offer(rig);
        League(rig);
        // Declared after the rig, so the subscription ends before the rig that its handler refers
        // to.
        std::vector<::Platform::Reactive::Disposable> saver;
        if (start.Saver) saver.push_back(Streams::Subscribe(UiEvent::SaveUserPrefs, [&rig] { rig.User->SavePrefs(); }));
        rig.Controller.ShowHome();
        EXPECT_EQ(rig.Log, start.Shown);
    }
    // Read through new Preferences, so the checks see what reached the file and not what a rig
    // still holds in memory.
    const auto stored = Data::PrefsDataStore(*std::make_unique<::Platform::Engine::Preferences>(file)).GetPrefsData();
    ASSERT_TRUE(stored && stored->OffersDisplayResetTimeId && stored->OffersDisplayResetTime);
    EXPECT_EQ(*stored->OffersDisplayResetTimeId, std::vector<std::int32_t>{1});
    // The test store's display cooldown is 0: the offer waits until the second it was shown.
    EXPECT_EQ(*stored->OffersDisplayResetTime, std::vector<std::int32_t>{static_cast<std::int32_t>(Now)});
    ASSERT_TRUE(stored->HighlightedLeagues);
    // One entry, although the league was announced twice: the first start's mark was never saved,
    // and the third start added none.
    EXPECT_EQ(stored->HighlightedLeagues->size(), 1u);
    std::filesystem::remove(file);
}

TEST(ShowHomeTest, AStoreWithNoLeagueForTheRatingAnnouncesNone) {
    HomeRig rig(false);
    // The setup that otherwise makes a league due still runs, so the empty result comes from the
    // store: with no league found, ShowHome must not read one.
    League(rig);
    rig.Controller.ShowHome();
    EXPECT_EQ(rig.Log, Journal{"tab Home"});
}

TEST(ShowHomeTest, ATutorialIndexOutOfRangeEitherWayCountsAsTheTutorialOver) {
    HomeRig rig;
    // -1 tests the check below zero, while 10 and 1000 lie past the last phase. Each must neither
    // start a fight nor raise the base tutorial.
    for (int index : {-1, 10, 1000}) {
        rig.User->TutorialPhaseIndex.SetValue(index);
        rig.Log.clear();
        EXPECT_FALSE(rig.Controller.StartTutorialIfNeed(false)) << index;
        EXPECT_TRUE(rig.Log.empty()) << index;
    }
}

// Counts the reloads and the commands sent (the fast ping is the only one here).
struct SentRig : HomeRig {
    // Any event-server command adds to Pings, whatever its kind, so a test that sends something
    // else would count that too.
    SentRig() {
        subscriptions.push_back(Streams::Subscribe(SyncEvent::ReloadApp, [this] { ++Reloads; }));
        subscriptions.push_back(Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
            SyncEvent::SendEsrvCommand, [this](const std::shared_ptr<Modules::ServerConnection::CommandBase>&) { ++Pings; }));
    }
    void BaseLoaded() {
        Streams::Raise(SceneEvent::BaseLoaded);
        // Delivers what is still queued, so the counters can be read as soon as this returns.
        Streams::ProcessQueue();
    }
    int Reloads = 0;
    int Pings = 0;
};

TEST(MainControllerTest, AServerResetReloadsAtOnceOutsideABattleAndOnTheNextBaseSceneAfterOne) {
    SentRig rig;
    rig.App->AppPhase.SetValue(AppPhase::Base);
    // The handler does not read the value, but the subscription is typed, so an empty one has to
    // be sent.
    Streams::Raise(SyncEvent::AppReset, Amf());
    EXPECT_EQ(rig.Reloads, 1);

    rig.App->AppPhase.SetValue(AppPhase::Battle);
    Streams::Raise(SyncEvent::AppReset, Amf());
    EXPECT_EQ(rig.Reloads, 1) << "not during the battle";
    // The remembered reset is raised here, taking the count from 1 to 2, and the handler returns
    // before it reaches the ping.
    rig.BaseLoaded();
    EXPECT_EQ(rig.Reloads, 2);
    EXPECT_EQ(rig.Pings, 0) << "the reload comes before the fast ping and the home flow";
    EXPECT_EQ(rig.App->AppPhase.Value(), AppPhase::Base);
    // The flag was used up by the load before, so this one leaves the count at 2 and sends the
    // first ping.
    rig.BaseLoaded();
    EXPECT_EQ(rig.Reloads, 2);
    EXPECT_EQ(rig.Pings, 1);
}

TEST(MainControllerTest, FocusRegainedPingsUnlessABattleWasLeftForUnderTenSeconds) {
    struct Case {
        AppPhase Phase;
        double Away;
        int Pings;
    };
    // The limit is 10 seconds and applies to battles only: 5 is below it and gives no ping, 15 is
    // above it and gives one, and in the base phase 1 second already does.
    for (const Case& c : {Case{AppPhase::Battle, 5, 0}, Case{AppPhase::Battle, 15, 1}, Case{AppPhase::Base, 1, 1}}) {
        SCOPED_TRACE(c.Away);
        SentRig rig;
        rig.App->AppPhase.SetValue(c.Phase);
        rig.Driver.RunFrame();
        Streams::Raise(UiEvent::AppFocusChanged, false);
        rig.Clock.Advance(c.Away);
        // The focus handler measures with the engine's real time, so a frame runs after the clock
        // has moved and before the focus returns.
        rig.Driver.RunFrame();
        Streams::Raise(UiEvent::AppFocusChanged, true);
        EXPECT_EQ(rig.Pings, c.Pings);
    }
}

}  // namespace
}  // namespace ORV::Project
