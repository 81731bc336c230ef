// The project context's steady costs: an idle frame (the hub's pump, the controllers' ticks and
// the regeneration walk over 3 currencies; goal: 5 us, no allocation), a whole "userInfo" push
// through the hub (every key, 60 cards, 5 decks, 20 quests; goal: 300 us) and BindStorage of the
// sample store (goal: 50 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/project/project_installer.h"
#include "bench/support/alloc_counter.h"
#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/content/test_amf.h"
#include "data/profile/test_profile_store.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "platform/context/client_context.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace {

using Modules::Streams::Core::Streams;
using ORV::Data::Testing::List;
using ORV::Data::Testing::Obj;

// The count of 60 equals the number of cards that FullPush sends, so keep the two in step.
std::shared_ptr<ORV::Data::Storage> SampleStore() {
    auto store = std::make_shared<ORV::Data::Storage>();
    ORV::Data::Testing::FillProfileTestStore(*store, 60);
    store->AddFileBinary("settings", Obj({{"id", 1}}));
    store->AddFileBinary("cardUnitSettings", Obj({{"id", 1}}));
    return store;
}

// Builds the whole push in one tree: first the plain values, then the nested groups, then cards,
// decks and quests from loops. All values are fixed or computed from the index, so every run sends
// the same data.
Amf FullPush() {
    Amf push = Obj({{"uid", 4321}, {"name", "Player"}, {"isMusicOn", 1}, {"isSoundOn", 1}, {"tutorialPhaseIndex", 9},
                    {"fightsCount", 90}, {"winCount", 40}, {"winStreak", 2}, {"defeatStreak", 0}, {"botId", 3},
                    {"botLevel", 2}, {"dailyOffersAdResetTime", 1700000000}, {"dailyRewardsId", 1},
                    {"dailyRewardsIndex", 2}, {"dailyRewardsTime", 1700000000}, {"forceNextFightWithBot", 0},
                    {"deckIndex", 2}, {"rating", 150}, {"ratingMax", 210}, {"registerTime", 1.6e9},
                    {"chestAdResetTime", 1700000000}, {"chestAdProgress", 1}, {"pvpVideoCounter", 2},
                    {"pvpTimeLastResetVideoCounter", 1700000000}, {"castleLevel", 4}, {"castleExp", 120},
                    {"appRateTime", 1700000000}, {"appRateShown", 1}, {"appRate", 5}, {"paymentsCount", 1},
                    {"battlePassLastSeasonTime", 1700000000}, {"battlePassLastSeasonId", 2},
                    {"seasonLastRating", 120}, {"seasonLastRatingMax", 140}, {"seasonBestRating", 200},
                    {"flawlessFightsCount", 3}});
    push["money"] = Obj({{"1", 120}, {"2", 5400}, {"3", 7}});
    push["regeneration"] = Obj({{"money", Obj({{"3", 1700000000}})}});
    push["skills"] = Obj({{"LEAGUE_RATING", 150}, {"TOKENS_CAP", 30}});
    push["leagueRewardsCollected"] = Obj({{"1", 1}, {"2", 1}});
    push["battlePassRewardCollected"] = Obj({{"free", Obj({{"1", 1}})}, {"premium", Obj({{"2", 1}})}});
    push["lootboxCooldown"] = Obj({{"1", 1700000000.0}});
    push["offers"] = Obj({{"1", Obj({{"cooldown", 1700000000}, {"duration", 1800000000}})}});
    push["values"] = Obj({{"hint", "1"}});
    push["fightUsedCardsInfo"] = Obj({{"1", 4}, {"2", 7}});
    // This reference is filled before the next key is added to push, and the decks and quests
    // below follow the same order.
    Amf& cards = push["cards"];
    cards = Obj({});
    // Counts run from 0 to 16 and levels from 0 to 4. Card 17 has count 0 and level 2, card 60 has
    // count 9 and level 0.
    for (int id = 1; id <= 60; ++id) cards[std::to_string(id)] = Obj({{"count", id % 17}, {"level", id % 5}});
    Amf& decks = push["decks"];
    decks = Obj({});
    for (int deck = 0; deck < 5; ++deck) {
        Amf& cardsOfDeck = decks[std::to_string(deck + 1)];
        cardsOfDeck = Obj({});
        // The result is always from 1 to 60, so a deck names only cards sent above. Deck 0 holds
        // 1, 4, 7 and so on to 22; in deck 4 the last slot wraps, (44 + 21) % 60 + 1 = 6. The
        // eight cards of a deck are distinct.
        for (int slot = 0; slot < 8; ++slot) cardsOfDeck[std::to_string(slot)] = Amf(1 + (deck * 11 + slot * 3) % 60);
    }
    Amf& quests = push["quests"];
    quests = Obj({});
    // Status runs from 1 to 3, and value stays below the goal of 10. Quest 20 has status 3 and
    // value 0.
    for (int id = 1; id <= 20; ++id)
        quests[std::to_string(id)] = Obj({{"goal", 10}, {"status", 1 + id % 3}, {"value", id % 10}});
    return push;
}

// A started project context of its own, in a client context of its own (a process each).
struct Project {
    Project() {
        // Static because the destructor does not put another sink back, so the log still points
        // here after the project is gone.
        static Platform::NullLogSink sink;
        Platform::Log::SetSink(&sink);
        // The streams are shared by the whole process, so they are reset here and again in the
        // destructor to keep one benchmark's subscribers from the next.
        Streams::ResetForTests();
        std::filesystem::create_directories(Folder);
        ORV::Project::ProjectEnvironment environment;
        // The environment carries plain pointers to members of this struct. They are declared
        // before the installer, so they are destroyed after it.
        environment.Driver = &Driver;
        environment.Clock = &Clock;
        environment.Preferences = &Prefs;
        environment.DataDir = Folder.string();
        Installer = std::make_unique<ORV::Project::ProjectInstaller>(std::move(environment), ORV::Project::ProjectSetup{});
        // Bindings have to be in the container before it is initialized.
        Installer->InstallBindings(Container);
        Container.Initialize();
    }
    ~Project() {
        // The container is disposed first, while the streams, the folder and the members it uses
        // still exist.
        Container.Dispose();
        Streams::ResetForTests();
        // With an error code remove_all reports a failure to remove files instead of throwing out
        // of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // The context and its scope come first, so the members below are built and destroyed while the
    // scope is in force.
    Platform::ClientContext Context;
    Platform::ClientContext::Scope Scope{Context};
    std::filesystem::path Folder = std::filesystem::temp_directory_path() / "cb-project-bench";
    // The clock starts at 100 and is not advanced by these benchmarks.
    Platform::ManualClock Clock{100.0};
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::Engine::Preferences Prefs{Folder / "preferences.json"};
    Platform::DI::DiContainer Container;
    std::unique_ptr<ORV::Project::ProjectInstaller> Installer;
};

void BM_IdleProjectFrame(benchmark::State& state) {
    Project project;
    // Storage is bound and a full push raised before counting starts, so the idle frames run over
    // a filled profile rather than an empty one.
    project.Installer->BindStorage(SampleStore());
    Streams::Raise(SyncEvent::UpdateUserInfo, FullPush());
    const std::uint64_t before = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        project.Container.Tick();
        ++frames;
    }
    // The fallback of 1 keeps the division defined if the loop made no pass.
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(BM_IdleProjectFrame)->Unit(benchmark::kMicrosecond);

void BM_UserInfoPushThroughTheHub(benchmark::State& state) {
    Project project;
    project.Installer->BindStorage(SampleStore());
    // Built once, so the cost of making the tree is not timed. Each iteration sends the same
    // values again, and from the second on they replace equal ones.
    const Amf push = FullPush();
    auto user = project.Container.Resolve<ORV::Data::UserInfo>();
    for (auto _ : state) {
        Streams::Raise(SyncEvent::UpdateUserInfo, push);
        benchmark::DoNotOptimize(user->AvailCards.data());
    }
    // These counters show how many cards and decks the user data holds at the end, which tells
    // whether the push arrived.
    state.counters["cards"] = static_cast<double>(user->AvailCards.size());
    state.counters["decks"] = static_cast<double>(user->Decks.size());
}
BENCHMARK(BM_UserInfoPushThroughTheHub)->Unit(benchmark::kMicrosecond);

void BM_BindStorage(benchmark::State& state) {
    Project project;
    const auto store = SampleStore();
    // The same store is bound to one running project each time, so all passes after the first
    // measure binding again, not a first start.
    for (auto _ : state) project.Installer->BindStorage(store);
}
BENCHMARK(BM_BindStorage)->Unit(benchmark::kMicrosecond);

}  // namespace
