/*
 * Runs the maintenance watch against a hand-driven clock and compares the moments of ReloadApp
 * with a table. Each case builds its own Watch, which parses a login answer with the wanted window
 * and listens for the event. The controller is checked right after Initialize, then the case's own
 * step runs, then 200 seconds of frames pass. Times are read from the server clock, so a jump of
 * that clock counts as elapsed time.
 */
#include "app/meta/maintenance_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/utils/time_utils.h"
#include "net/api/auth.h"
#include "net/api/session_manager.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;

constexpr long long LoginTime = 1'800'000'000;

// A login at LoginTime announcing the window (seconds from the login), then half-second frames.
struct Watch {
    // Offsets become absolute server times: a window of {90, 3600} is sent as 1800000090 to
    // 1800003600. With no window the three maintenance fields are left out.
    explicit Watch(std::optional<std::pair<long long, long long>> window) {
        std::string json = R"({"content":{"content_url":"u"},"settings":{},"currentTime":)" + std::to_string(LoginTime);
        if (window)
            json += R"(,"isMaintenance":true,"maintenanceStartTime":)" + std::to_string(LoginTime + window->first) +
                    R"(,"maintenanceEndTime":)" + std::to_string(LoginTime + window->second);
        Sessions->Parse(json + "}");
        Reloads = Streams::Subscribe(SyncEvent::ReloadApp, [this] { ReloadedAt.push_back(Seconds()); });
    }
    double Seconds() const { return (ServerTime::UtcNow() - Utils::CreateFromUnixTime(LoginTime)).TotalSeconds(); }
    void RunFor(double seconds) {
        // Two frames a second: RunFor(200) makes 400 frames, and a rest below half a second is cut
        // off.
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
            Clock.Advance(0.5);
            Driver.RunFrame();
        }
    }

    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    // Declared in order of use: Sessions is built from Auth, and Controller from Sessions.
    Loader::Auth Auth;
    std::shared_ptr<ServerApi::SessionManager> Sessions = std::make_shared<ServerApi::SessionManager>(Auth);
    MaintenanceController Controller{Sessions};
    ::Platform::Reactive::Disposable Reloads;
    std::vector<double> ReloadedAt;
};

TEST(MaintenanceController, ReloadsOnceWhenAWindowAheadStartsByTheServerClock) {
    struct Case {
        std::string Name;
        std::optional<std::pair<long long, long long>> Window;
        std::function<void(Watch&)> During;
        bool Watching;
        // Server-clock seconds after the login, within a frame; empty: no reload.
        std::vector<double> Reloads;
    };
    const std::vector<Case> cases = {
        {"no window announced", std::nullopt, {}, false, {}},
        {"a window that started before the login", std::pair{-10LL, 3600LL}, {}, false, {}},
        {"a window 90 s ahead", std::pair{90LL, 3600LL}, {}, true, {90.5}},
        {"an end before the start: the start still counts", std::pair{90LL, -10LL}, {}, true, {90.5}},
        {"the server's clock jumps past the start", std::pair{90LL, 3600LL},
         [](Watch& w) {
             w.RunFor(10);
             // Ten seconds in, the clock moves to 100, past the start at 90, so the next frame
             // reads 100.5 and reloads there.
             ServerTime::SetServerTimestamp(Utils::CreateFromUnixTime(LoginTime + 100));
         },
         true, {100.5}},
        {"in battle when the window starts",
         std::pair{90LL, 3600LL},
         [](Watch& w) {
             w.Driver.Scenes().Register("CoreGameplay", [](::Platform::Engine::Scene&) {});
             w.Driver.Scenes().LoadScene("CoreGameplay");
             w.RunFor(1);
             // Proves the scene did change; without it the case could pass outside battle.
             ASSERT_EQ(w.Driver.Scenes().ActiveScene().Name(), "CoreGameplay");
         },
         true, {90.5}},
        {"the main context goes first", std::pair{90LL, 3600LL}, [](Watch& w) { w.Controller.Dispose(); }, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Watch watch(c.Window);
        watch.Controller.Initialize();
        EXPECT_EQ(watch.Controller.Watching(), c.Watching);
        if (c.During) c.During(watch);
        watch.RunFor(200);
        ASSERT_EQ(watch.ReloadedAt.size(), c.Reloads.size());
        // The margin is one half-second frame and a little more, so a start seen at 90.0 or at
        // 90.5 fits.
        for (std::size_t i = 0; i < c.Reloads.size(); ++i) EXPECT_NEAR(watch.ReloadedAt[i], c.Reloads[i], 0.51);
        // Holds in every case: no watch began, the reload ended it, or Dispose did.
        EXPECT_FALSE(watch.Controller.Watching());
    }
}

}  // namespace
}  // namespace ORV::Project
