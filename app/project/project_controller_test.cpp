/*
 * Tests scene changes, focus and pause events, asset release, frame-rate samples and the
 * network-error fallback of the controller. The fixture tests run the whole project in a rig,
 * raise events on the streams and read the loaded scene and the log after a frame. The other two
 * build a controller by hand on a frame driver of their own, with their own assets or frame times,
 * and never call Initialize, so they rely on what the constructor and Tick do alone. Cases in a
 * loop share one rig, and some depend on what the case before them left.
 */
#include "app/project/project_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/project/testing/project_rig.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/promise/promise.h"

namespace ORV::Project {
namespace {

// Initialised at namespace scope so that the installation is done before a test of this file runs;
// the value itself is never read.
[[maybe_unused]] const bool installed = ::Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using ::Platform::Promises::Promise;

struct ProjectControllerTest : ::testing::Test {
    ProjectControllerTest() {
        Rig.Start();
        Rig.Frame();  // "Untitled" is replaced by nothing: the rig loads no scene of its own.
    }
    Testing::ProjectRig Rig;
};

// Each case: a script of raises and frames, and the scene that is loaded afterwards.
TEST_F(ProjectControllerTest, SceneChangesWaitForEveryDelayRaisedBeforeThemAndReloadsCutThemOff) {
    struct Case {
        const char* Name;
        std::function<void(std::vector<Promise<>>& delays)> Script;
        std::string Scene;
    };
    // Raises a new pending promise and keeps it in the list. The script settles that entry later,
    // and the chain, which was given the same promise, goes on.
    const auto delay = [](std::vector<Promise<>>& delays) {
        delays.emplace_back();
        Streams::Raise(UiEvent::DelaySceneChanging, delays.back());
    };
    const Case cases[] = {
        {"no delay: the load starts in the delivery", [](auto&) { Streams::Raise(UiEvent::LoadBase); }, "Base"},
        {"a pending delay holds the load",
         [&](auto& delays) {
             delay(delays);
             Streams::Raise(UiEvent::LoadBase);
         },
         "Loader"},
        {"two delays, both resolved in order",
         [&](auto& delays) {
             delay(delays);
             delay(delays);
             Streams::Raise(UiEvent::LoadBase);
             delays[0].Resolve();
             delays[1].Resolve();
         },
         "Base"},
        {"two delays, only the first resolved",
         [&](auto& delays) {
             delay(delays);
             delay(delays);
             Streams::Raise(UiEvent::LoadBase);
             // The chain moves on to the second delay and stops there, so the load behind it has
             // not run.
             delays[0].Resolve();
         },
         "Loader"},
        {"a failed delay: later changes still run",
         [&](auto& delays) {
             delay(delays);
             Streams::Raise(UiEvent::LoadBase);
             // The rejection is caught and logged inside the chain, and the load queued behind it
             // runs as if the delay had ended well.
             delays[0].Reject(std::runtime_error("cache broke"));
         },
         "Base"},
        {"a reload while a delay is pending, then the delay resolves: no base over the loader",
         [&](auto& delays) {
             delay(delays);
             Streams::Raise(UiEvent::LoadBase);
             Streams::Raise(SyncEvent::ReloadApp);
             // The load remembers the generation before the reload. The resolve brings it due one
             // generation later, so it is dropped and the loader stays.
             delays[0].Resolve();
         },
         "Loader"},
        {"a base load asked after the reload still runs",
         [&](auto& delays) {
             delay(delays);
             Streams::Raise(UiEvent::LoadBase);
             Streams::Raise(SyncEvent::ReloadApp);
             // Both loads come due on the one resolve below. The first is stale and dropped, the
             // second was asked in the new generation and loads Base.
             Streams::Raise(UiEvent::LoadBase);
             delays[0].Resolve();
         },
         "Base"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Brings each case back to the loader, whatever scene the last one ended in. It also makes
        // loads that are still queued stale.
        Rig.Installer->Container().Resolve<ProjectController>()->ReloadApp();
        Rig.Frame();
        ASSERT_EQ(Rig.Scene(), "Loader");
        std::vector<Promise<>> delays;
        delays.reserve(4);
        c.Script(delays);
        // A requested load takes effect in a frame, so the scene is read only after this one.
        Rig.Frame();
        EXPECT_EQ(Rig.Scene(), c.Scene);
        // Whatever a case left pending is settled so the next starts from a free chain.
        for (auto& d : delays)
            if (!d.IsResolved() && !d.IsRejected()) d.Resolve();
        // Settling the delays can let a held load run after all: the case with one pending delay
        // gets its Base here, after its check. The reload at the top of the loop undoes that.
        Rig.Frame();
    }
    // The log collects over all the cases, so it is searched once at the end. The error comes from
    // the failed delay, the dropped load from the cases with a reload.
    const auto errors = Rig.Log.Texts(::Platform::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "#app# a scene-change delay failed: cache broke"), errors.end());
    const auto infos = Rig.Log.Texts(::Platform::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "#app# the load of Base was asked before a reload: dropped"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "#app# OnSceneLoaded Base, LoadSceneMode Single"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "#app# OnSceneUnloaded Loader"), infos.end());
}

TEST_F(ProjectControllerTest, FocusReachesTheBattleOnlyInBattleAndPauseIsPassedOn) {
    std::vector<std::string> raised;
    auto app = Streams::Subscribe<bool>(UiEvent::AppFocusChanged, [&](const bool& v) { raised.push_back("app " + std::to_string(v)); });
    auto battle =
        Streams::Subscribe<bool>(UiEvent::BattleFocusChanged, [&](const bool& v) { raised.push_back("battle " + std::to_string(v)); });
    auto pause =
        Streams::Subscribe<bool>(UiEvent::AppPausedChanged, [&](const bool& v) { raised.push_back("pause " + std::to_string(v)); });
    // The same phase value that the controller reads, so setting it here decides where the next
    // focus change goes.
    auto& phase = Rig.Installer->AppPhase();
    EXPECT_EQ(phase.Value(), AppPhase::Loading);
    phase.SetValue(AppPhase::Base);
    Rig.Driver->NotifyFocus(false);
    phase.SetValue(AppPhase::Battle);
    Rig.Driver->NotifyFocus(false);
    Rig.Driver->NotifyPause(true);
    // The first focus loss happens in Base and gives only the app event; the second, in Battle,
    // gives both, app first. The flags read 0 and 1 because std::to_string takes a bool as an
    // integer.
    EXPECT_EQ(raised, (std::vector<std::string>{"app 0", "app 0", "battle 0", "pause 1"}));
}

TEST(ProjectControllerSceneUnload, ReleasesTheAssetsNobodyHoldsBeforeTheScreenManagersHearOfIt) {
    struct Sprite {};
    // The process id in the name keeps test runs going on side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("app_unload_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Icon.png") << "png";
    ::Platform::Engine::Resources assets;
    assets.SetRoot(folder);
    int loads = 0;
    // Counts the reads: a load answered from the cache does not get here, so the counter shows
    // whether the asset was still kept.
    assets.RegisterLoader<Sprite>({".png"}, [&](const std::filesystem::path&) {
        ++loads;
        return std::make_shared<Sprite>();
    });
    ::Platform::ManualClock clock;
    ::Platform::Engine::FrameDriver driver(clock);
    driver.Scenes().Register("Loader", [](::Platform::Engine::Scene&) {});
    driver.Scenes().Register("Base", [](::Platform::Engine::Scene&) {});
    ProjectController controller(driver.Scenes(), std::make_shared<AppContext>(), {}, {}, &assets);
    driver.Scenes().LoadScene("Loader");
    driver.RunFrame();
    // The result is not held, which leaves the cache as the only holder and the asset free to be
    // released.
    assets.Load<Sprite>("Icon");
    ASSERT_EQ(loads, 1);
    // When the unload is announced the unused asset is gone already: a load reads the file again.
    int loadsSeen = -1;
    auto heard = Streams::Subscribe(SyncEvent::SceneUnloaded, [&] {
        assets.Load<Sprite>("Icon");
        loadsSeen = loads;
    });
    driver.Scenes().LoadScene("Base");
    driver.RunFrame();
    driver.RunFrame();
    EXPECT_EQ(loadsSeen, 2);
    std::filesystem::remove_all(folder);
}

TEST(ProjectControllerFrameRate, TheFirstSampleIsTenOverTheFrameTimeAndAZeroFrameGivesNone) {
    struct Case {
        std::vector<float> FrameTimes;
        std::vector<float> Samples;
    };
    // The average moves by a tenth of the difference from 0. A frame of 0.02 s gives 0.002 and a
    // sample of 500; two zero frames leave it at 0 and give none; a zero frame followed by 0.1 s
    // gives 0.01 and the single sample 100.
    const Case cases[] = {
        {{0.02f}, {10.0f / 0.02f}},
        {{0.0f, 0.0f}, {}},
        {{0.0f, 0.1f}, {100.0f}},
    };
    for (const auto& c : cases) {
        ::Platform::ManualClock clock;
        ::Platform::Engine::FrameDriver driver(clock);
        auto app = std::make_shared<AppContext>();
        std::size_t next = 0;
        // Hands out one frame time per call. Tick asks once each time, and the loop below ticks as
        // often as there are times, so the index stays in range.
        ProjectController controller(driver.Scenes(), app, {}, [&] { return c.FrameTimes[next++]; });
        for (std::size_t i = 0; i < c.FrameTimes.size(); ++i) controller.Tick();
        std::vector<float> samples;
        for (const float s : app->Fps.Queue) samples.push_back(s);
        ASSERT_EQ(samples.size(), c.Samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_FLOAT_EQ(samples[i], c.Samples[i]);
    }
}

TEST_F(ProjectControllerTest, ANetworkErrorThatNoPopupCanShowReloadsAtOnce) {
    struct Case {
        const char* Name;
        std::string Warning;
    };
    // First before any scene (no screen manager), then on the loader, whose screen list has no
    // popup yet.
    const Case cases[] = {
        {"no screen manager", "#app# network error with no screen manager to show it: reloading"},
        {"no popup in the screen list",
         "#app# the network-error popup could not be opened (#ui# Screen PopupNetworkError not found in _screens): "
         "reloading"},
    };
    // The order of the cases matters: the first reload loads the loader scene, and with it comes
    // the screen manager that the second case needs to get as far as opening the popup.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Rig.Log.Clear();
        Streams::Raise(UiEvent::NetworkError);
        Rig.Frame();
        EXPECT_EQ(Rig.Scene(), "Loader");
        // Compares the whole list, so a second warning, such as one from a further fallback, would
        // fail the case too. The log is cleared at the start of each case for that reason.
        EXPECT_EQ(Rig.Log.Texts(::Platform::LogLevel::Warning), std::vector<std::string>{c.Warning});
    }
}

}  // namespace
}  // namespace ORV::Project
