// The rewards window after a battle: opening it with three rewards (rating, tokens, gold) and the
// doubling offer, five progressed quests in the profile, on the shipped template, then closing it.
// Goal: an opening within 1 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/results/fight_screen_contexts.h"
#include "battle_client/views/screens/battle_screens.h"
#include "battle_client/views/screens/fight_rewards_window.h"
#include "battle_client/views/screens/testing/shipped_battle_screens.h"
#include "bench/support/alloc_counter.h"
#include "core/env/app_context.h"
#include "data/content/test_amf.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/quest.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/template_components.h"
#include "ui/screens/ui_controller.h"

namespace {

using Modules::UI::ScreenType;
namespace Logic = ORV::Battle::Logic;

// Builds one scene and then reopens the same window in it, so the timing holds no set-up. The
// constructor fills the storage, the profile and the app state, binds those three into the
// container, installs the screens and fills the context that is passed to OpenScreen. The
// benchmark reaches the scene through static UIController and Window calls, so a RewardsScene has
// to be alive around them. Its check for five quests and a watchable offer ties the constructor's
// values to the measurement.
struct RewardsScene {
    RewardsScene() {
        using namespace ORV::Data::Testing;
        auto screens = ORV::Battle::Views::Screens::Testing::LoadShippedBattleScreens(resources, kinds, CB_ASSETS_DIR);
        storage->AddFileBinary("gameSettings",
                               Encode(Obj({{"winRoundsCount", 3}, {"pvpDailyVideoLimit", 3}, {"fightsWithoutAds", 0}})));
        app->IsAdAvail.SetValue(true);
        user->FightsCount.SetValue(10);
        // Quest 3 is stored with 3 of 10 and ends at 4, quest 5 ends at 6, so none of the five
        // reaches its goal. QuestInfo gets a bare pointer to the row, which is why the row also
        // goes into `quests`: the local shared pointer ends with the pass.
        for (int id = 1; id <= 5; ++id) {
            auto row = std::make_shared<ServerData::Quest>();
            row->Id = id;
            row->Description = "quest " + std::to_string(id);
            quests.push_back(row);
            ORV::Data::QuestInfo info(id, row.get());
            info.Goal = 10;
            info.Value = id;
            user->Quests.Set(id, info);
        }
        user->PushQuestsState();
        // The push has to come first: these additions then set the current values one above the
        // pushed ones, and the benchmark counts on five quests with progress.
        for (int id = 1; id <= 5; ++id) user->Quests.Find(id)->Value += 1;
        scene.BindInstance<ORV::Project::AppContext>(app);
        scene.BindInstance<ORV::Data::Storage>(storage);
        scene.BindInstance<ORV::Data::UserInfo>(user);
        ORV::Battle::Views::Screens::InstallBattleScreens(scene, screens);
        scene.Initialize();
        context.IsBattleWinner = true;
        context.VideoAdAllowed = true;
        context.Rewards = {Logic::RewardInfo::Rating(12), Logic::RewardInfo::Money(Logic::MoneyId::Token, 5),
                           Logic::RewardInfo::Money(Logic::MoneyId::Gold, 40)};
    }

    Platform::ManualClock clock;
    // Built from the clock, so it has to stay declared after it: members are initialized in the
    // order of their declaration.
    Platform::Engine::FrameDriver driver{clock};
    Platform::LogCapture log;
    Platform::Engine::Resources resources;
    Platform::UI::TemplateComponents kinds;
    std::shared_ptr<ORV::Project::AppContext> app = std::make_shared<ORV::Project::AppContext>();
    std::shared_ptr<ORV::Data::Storage> storage = std::make_shared<ORV::Data::Storage>();
    std::shared_ptr<ORV::Data::UserInfo> user = std::make_shared<ORV::Data::UserInfo>();
    std::vector<std::shared_ptr<ServerData::Quest>> quests;
    Logic::FightRewardsContext context;
    Platform::DI::DiContainer scene;
};

void BM_OpenRewardsWindow(benchmark::State& state) {
    RewardsScene rewards;
    // The first opening instantiates the window; the ones measured reuse it, as a battle's end does.
    Modules::UI::UIController::OpenScreen(ScreenType::FightRewards, rewards.context);
    Modules::UI::UIController::CloseScreen(ScreenType::FightRewards);
    // Taken after the first open and close, so the allocations of instantiating the window stay
    // out of the count.
    const auto before = Bench::AllocationCount();
    for (auto _ : state) {
        Modules::UI::UIController::OpenScreen(ScreenType::FightRewards, rewards.context);
        state.PauseTiming();
        auto* window = dynamic_cast<ORV::Battle::Views::Screens::FightRewardsWindow*>(
            Modules::UI::Window::GetWindow(ScreenType::FightRewards));
        // The null test stands first because dynamic_cast yields null for a window of another
        // type, and the two calls after it need an object.
        if (window == nullptr || window->QuestsWithProgress().size() != 5 ||
            window->OfferState() != ORV::Battle::Views::Screens::FightRewardsWindow::Offer::Watchable) {
            state.SkipWithError("the window is not open with its five quests and the offer");
            break;
        }
        // Closed off the clock, so that the next pass opens the window again instead of meeting
        // one already open.
        Modules::UI::UIController::CloseScreen(ScreenType::FightRewards);
        state.ResumeTiming();
    }
    state.counters["allocs/open"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenRewardsWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
