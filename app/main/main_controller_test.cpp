#include "app/main/main_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/seams/home_screens.h"
#include "app/tutorial/tutorial_manager.h"
#include "core/env/app_context.h"
#include "core/env/server_time.h"
#include "core/amf/amf.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "net/commands/command_base.h"
#include "core/events/ui_event.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/facts/tweaks.h"
#include "data/profile/offer_info.h"
#include "data/profile/prefs_data_store.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_info.h"
#include "data/tables/leagues.h"
#include "net/api/auth.h"
#include "net/api/session_manager.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::Obj;
using Journal = std::vector<std::string>;

constexpr double Now = 1'700'000'000;

class HomeScreensStandIn final : public IHomeScreens {
public:
    explicit HomeScreensStandIn(Journal& journal) : _journal(journal) {}
    void ActivateTab(MainMenuTabs tab) override { _journal.push_back(tab == MainMenuTabs::Home ? "tab Home" : "tab other"); }
    bool NeedShowNewChestPopup(Data::Storage&, Data::UserInfo&) override { return NewChest; }
    bool NewChest = false;

private:
    Journal& _journal;
};

// The home flow over the profile test store, with the screens' open requests and the offer
// chain in one journal.
struct HomeRig {
    explicit HomeRig(bool leagues = true) {
        ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(Now));
        if (leagues) {
            Data::Testing::FillProfileTestStore(*Store);
        } else {
            Store->AddFileBinary("skills", Data::Testing::Rows({Obj({{"id", 2}, {"code", "LEAGUE_RATING_MAX"}})}));
            Store->AddFileBinary("battlePassSettings", Obj({{"id", 1}, {"minTutorialPhaseIndex", 3}}));
        }
        Store->PrepareSpecialContent();
        User->SetStorage(Store.get());
        User->TutorialPhaseIndex.SetValue(10);
        User->DailyRewardsTime.SetValue(Utils::CreateFromUnixTime(Now));
        User->RatingMax().SetValue(50);
        Sessions->Parse(R"({"content": {"content_url": "https://c/"}, "settings": {}})");
        subscriptions.push_back(Streams::Subscribe<Modules::UI::UIController::ScreenQuery>(
            UiEvent::OpenScreen,
            [this](const Modules::UI::UIController::ScreenQuery& query) { Log.push_back(Modules::UI::EnumText(query.ScreenType)); }));
        subscriptions.push_back(Streams::Subscribe<std::vector<std::shared_ptr<Data::OfferInfo>>>(
            UiEvent::ShowOffersChain, [this](const std::vector<std::shared_ptr<Data::OfferInfo>>& offers) {
                Log.push_back("offers " + std::to_string(offers.size()));
            }));
        Controller.Initialize();
    }
    ~HomeRig() { Data::Tweaks::Instance()->SkipPopupsOnStart = false; }

    Journal Log;
    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    std::shared_ptr<Data::Storage> Store = std::make_shared<Data::Storage>();
    std::shared_ptr<Data::UserInfo> User = std::make_shared<Data::UserInfo>();
    ORV::Loader::Auth Auth;
    std::shared_ptr<ServerApi::SessionManager> Sessions = std::make_shared<ServerApi::SessionManager>(Auth);
    std::shared_ptr<HomeScreensStandIn> Screens = std::make_shared<HomeScreensStandIn>(Log);
    std::shared_ptr<AppContext> App = std::make_shared<AppContext>();
    MainController Controller{User,
                              Store,
                              std::make_shared<TutorialManager>(std::make_shared<Data::TutorialSettings>()),
                              App,
                              Sessions,
                              Screens,
                              Driver.Routines()};
    std::vector<::Platform::Reactive::Disposable> subscriptions;
};

using Given = std::function<void(HomeRig&)>;

void Daily(HomeRig& rig) { rig.User->DailyRewardsTime.SetValue(Utils::CreateFromUnixTime(Now - 86400)); }
void League(HomeRig& rig) { rig.User->RatingMax().SetValue(250); }
void Offer(HomeRig& rig) { rig.User->UpdateOffers(Obj({{"1", Obj({{"cooldown", Now - 10}, {"duration", Now + 1000}})}})); }
void Season(HomeRig& rig) {
    rig.User->LastLeagueSeasonReward.emplace();
    rig.User->LastLeagueSeasonReward->push_back(
        std::make_shared<Data::BonusInfo>(rig.Store.get(), Obj({{"choice", "money"}, {"money", 3}, {"moneyType", 1}})));
}
void TechWorks(HomeRig& rig) {
    rig.Sessions->Parse(R"({"content": {"content_url": "https://c/"}, "settings": {}, "isMaintenance": true,
        "maintenanceStartTime": 1700000100, "maintenanceEndTime": 1700003600})");
}
void Chest(HomeRig& rig) { rig.Screens->NewChest = true; }
void SkipPopups(HomeRig&) { Data::Tweaks::Instance()->SkipPopupsOnStart = true; }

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
        HomeRig rig;
        for (const auto& setup : c.Setups) setup(rig);
        rig.Controller.ShowHome();
        EXPECT_EQ(rig.Log, c.First);
        rig.Log.clear();
        rig.Controller.ShowHome();
        EXPECT_EQ(rig.Log, c.Second);
    }
}

TEST(ShowHomeTest, OfferResetListsOfDifferentLengthsAreCutToTheShorterAndNeverReadPast) {
    HomeRig rig;
    Offer(rig);
    auto& prefs = rig.User->PrefsData;
    prefs.OffersDisplayResetTimeId = std::vector<std::int32_t>{7, 1};
    prefs.OffersDisplayResetTime = std::vector<std::int32_t>{static_cast<std::int32_t>(Now + 100)};
    ::Platform::LogCapture log;
    rig.Controller.ShowHome();
    ASSERT_EQ(log.Texts(::Platform::LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(::Platform::LogLevel::Warning).front(),
              "#app# the offers' display reset lists differ in length (2 and 1): both cut to the shorter");
    // Offer 1 lost its entry with the cut: it is shown and gets a new one.
    EXPECT_EQ(rig.Log, (Journal{"tab Home", "offers 1"}));
    EXPECT_EQ(*prefs.OffersDisplayResetTimeId, (std::vector<std::int32_t>{7, 1}));
    EXPECT_EQ(prefs.OffersDisplayResetTime->size(), 2u);
}

// Each start reads the local preferences the last one saved from the file, as a new process would.
TEST(ShowHomeTest, TheOfferCooldownsAndAnnouncedLeaguesAreSavedAndHoldOnTheNextStart) {
    const auto file = std::filesystem::temp_directory_path() / "main_controller_prefs.json";
    std::filesystem::remove(file);
    struct Start {
        std::string Name;
        // Whether the local-change controller, which saves on UiEvent.SaveUserPrefs, is there.
        bool Saver;
        Journal Shown;
    };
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
        std::vector<::Platform::Reactive::Disposable> saver;
        if (start.Saver) saver.push_back(Streams::Subscribe(UiEvent::SaveUserPrefs, [&rig] { rig.User->SavePrefs(); }));
        rig.Controller.ShowHome();
        EXPECT_EQ(rig.Log, start.Shown);
    }
    const auto stored = Data::PrefsDataStore(*std::make_unique<::Platform::Engine::Preferences>(file)).GetPrefsData();
    ASSERT_TRUE(stored && stored->OffersDisplayResetTimeId && stored->OffersDisplayResetTime);
    EXPECT_EQ(*stored->OffersDisplayResetTimeId, std::vector<std::int32_t>{1});
    // The test store's display cooldown is 0: the offer waits until the second it was shown.
    EXPECT_EQ(*stored->OffersDisplayResetTime, std::vector<std::int32_t>{static_cast<std::int32_t>(Now)});
    ASSERT_TRUE(stored->HighlightedLeagues);
    EXPECT_EQ(stored->HighlightedLeagues->size(), 1u);
    std::filesystem::remove(file);
}

TEST(ShowHomeTest, AStoreWithNoLeagueForTheRatingAnnouncesNone) {
    HomeRig rig(false);
    League(rig);
    rig.Controller.ShowHome();
    EXPECT_EQ(rig.Log, Journal{"tab Home"});
}

TEST(ShowHomeTest, ATutorialIndexOutOfRangeEitherWayCountsAsTheTutorialOver) {
    HomeRig rig;
    for (int index : {-1, 10, 1000}) {
        rig.User->TutorialPhaseIndex.SetValue(index);
        rig.Log.clear();
        EXPECT_FALSE(rig.Controller.StartTutorialIfNeed(false)) << index;
        EXPECT_TRUE(rig.Log.empty()) << index;
    }
}

// Counts the reloads and the commands sent (the fast ping is the only one here).
struct SentRig : HomeRig {
    SentRig() {
        subscriptions.push_back(Streams::Subscribe(SyncEvent::ReloadApp, [this] { ++Reloads; }));
        subscriptions.push_back(Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
            SyncEvent::SendEsrvCommand, [this](const std::shared_ptr<Modules::ServerConnection::CommandBase>&) { ++Pings; }));
    }
    void BaseLoaded() {
        Streams::Raise(SceneEvent::BaseLoaded);
        Streams::ProcessQueue();
    }
    int Reloads = 0;
    int Pings = 0;
};

TEST(MainControllerTest, AServerResetReloadsAtOnceOutsideABattleAndOnTheNextBaseSceneAfterOne) {
    SentRig rig;
    rig.App->AppPhase.SetValue(AppPhase::Base);
    Streams::Raise(SyncEvent::AppReset, Amf());
    EXPECT_EQ(rig.Reloads, 1);

    rig.App->AppPhase.SetValue(AppPhase::Battle);
    Streams::Raise(SyncEvent::AppReset, Amf());
    EXPECT_EQ(rig.Reloads, 1) << "not during the battle";
    rig.BaseLoaded();
    EXPECT_EQ(rig.Reloads, 2);
    EXPECT_EQ(rig.Pings, 0) << "the reload comes before the fast ping and the home flow";
    EXPECT_EQ(rig.App->AppPhase.Value(), AppPhase::Base);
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
    for (const Case& c : {Case{AppPhase::Battle, 5, 0}, Case{AppPhase::Battle, 15, 1}, Case{AppPhase::Base, 1, 1}}) {
        SCOPED_TRACE(c.Away);
        SentRig rig;
        rig.App->AppPhase.SetValue(c.Phase);
        rig.Driver.RunFrame();
        Streams::Raise(UiEvent::AppFocusChanged, false);
        rig.Clock.Advance(c.Away);
        rig.Driver.RunFrame();
        Streams::Raise(UiEvent::AppFocusChanged, true);
        EXPECT_EQ(rig.Pings, c.Pings);
    }
}

}  // namespace
}  // namespace ORV::Project
