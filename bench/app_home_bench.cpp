// The home flow once the base scene is up: show home with every start-up popup due (the screens'
// own opening excluded: no screen manager listens). Goal: at most 50 µs.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/main/main_controller.h"
#include "app/seams/home_screens.h"
#include "app/tutorial/tutorial_manager.h"
#include "core/env/app_context.h"
#include "core/env/server_time.h"
#include "core/utils/time_utils.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus_info.h"
#include "net/api/auth.h"
#include "net/api/session_manager.h"
#include "platform/engine/frame_driver.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace {

using ORV::Data::Testing::Obj;
// Unix seconds. The server time is set to this, and the dates below are placed around it, so the
// run does not depend on the day.
constexpr double Now = 1'700'000'000;

// Stands in for the real screens: opening a tab does nothing, and a new chest is always reported
// as due.
class AllChests final : public ORV::Project::IHomeScreens {
public:
    void ActivateTab(ORV::Project::MainMenuTabs) override {}
    bool NeedShowNewChestPopup(ORV::Data::Storage&, ORV::Data::UserInfo&) override { return true; }
};

// Prepares one user and session for which the popups are due, then times ShowHome alone, restoring
// before each pass what the previous one used up.
void BM_ShowHomeWithEveryPopupDue(benchmark::State& state) {
    ORV::Project::ServerTime::SetServerTimestamp(ORV::Project::Utils::CreateFromUnixTime(Now));
    ::Platform::ManualClock clock;
    ::Platform::Engine::FrameDriver driver{clock};
    // Declared before the user and the reward, which receive plain pointers to it, so this owner
    // is released after theirs.
    auto store = std::make_shared<ORV::Data::Storage>();
    ORV::Data::Testing::FillProfileTestStore(*store);
    store->PrepareSpecialContent();
    auto user = std::make_shared<ORV::Data::UserInfo>();
    user->SetStorage(store.get());
    user->TutorialPhaseIndex.SetValue(10);
    // 86,400 seconds back is exactly one day before the server time.
    user->DailyRewardsTime.SetValue(ORV::Project::Utils::CreateFromUnixTime(Now - 86400));
    user->RatingMax().SetValue(250);
    // The cooldown value lies 10 seconds before the server time and the duration value 1,000
    // seconds after it.
    user->UpdateOffers(Obj({{"1", Obj({{"cooldown", Now - 10}, {"duration", Now + 1000}})}}));
    // Built once and handed to the user again on each pass, so its parsing stays out of the loop.
    const auto reward = std::make_shared<ORV::Data::BonusInfo>(store.get(), Obj({{"choice", "money"}, {"money", 3}, {"moneyType", 1}}));
    ORV::Loader::Auth auth;
    auto sessions = std::make_shared<ServerApi::SessionManager>(auth);
    // The maintenance starts 100 seconds after the server time and ends 3,600 after it, so it is
    // still ahead when home is shown.
    sessions->Parse(R"({"content": {"content_url": "https://c/"}, "settings": {}, "isMaintenance": true,
        "maintenanceStartTime": 1700000100, "maintenanceEndTime": 1700003600})");
    auto tutorial = std::make_shared<ORV::Project::TutorialManager>(std::make_shared<ORV::Data::TutorialSettings>());
    auto app = std::make_shared<ORV::Project::AppContext>();
    auto screens = std::make_shared<AllChests>();
    ::Platform::NullLogSink quiet;
    ::Platform::ILogSink* previous = ::Platform::Log::SetSink(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        // What each show home uses up: the league, the season rewards, the offer's cooldown and,
        // per controller, the technical-works notice.
        user->PrefsData.HighlightedLeagues.reset();
        user->PrefsData.OffersDisplayResetTimeId.reset();
        user->PrefsData.OffersDisplayResetTime.reset();
        user->LastLeagueSeasonReward.emplace(1, reward);
        // Made while the timer is paused, so its construction is not measured.
        ORV::Project::MainController controller(user, store, tutorial, app, sessions, screens, driver.Routines());
        state.ResumeTiming();
        controller.ShowHome();
        state.PauseTiming();
        // Disposed with the timer stopped, before the next pass makes its own controller over the
        // same user and store.
        controller.Dispose();
        state.ResumeTiming();
    }
    ::Platform::Log::SetSink(previous);
}
BENCHMARK(BM_ShowHomeWithEveryPopupDue)->Unit(benchmark::kMicrosecond);

}  // namespace
