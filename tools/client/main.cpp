// The client's composition root: creates the frame driver and the services that exist, then
// runs headless at 60 frames per second until stopped (SIGINT/SIGTERM) or for --frames N.

#include <atomic>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "core/events/streams_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

bool ParseFrames(int argc, char** argv, long long& frames) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        if (arg == "--frames" && i + 1 < argc) {
            value = argv[++i];
        } else if (arg.starts_with("--frames=")) {
            value = arg.substr(9);
        } else {
            std::fprintf(stderr, "unknown argument: %s\nusage: client [--frames N]\n", argv[i]);
            return false;
        }
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
        if (ec != std::errc() || end != value.data() + value.size() || frames < 0) {
            std::fprintf(stderr, "--frames takes a whole number >= 0\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long long frames = 0;
    if (!ParseFrames(argc, argv, frames)) return 2;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Platform::SteadyClock clock;
    Platform::Engine::FrameDriver driver(clock);

    // The event hub's pump lives as long as the process and ticks every frame.
    Modules::Streams::Core::StreamsController streamsController(clock);
    driver.AddTickable(streamsController);

    Platform::Engine::FrameDriver::RunOptions options;
    options.TargetFrameRate = 60;
    options.Frames = frames;
    options.StopRequested = &g_stop;
    options.WaitUntil = [&clock](double until) {
        std::this_thread::sleep_for(std::chrono::duration<double>(until - clock.Now()));
    };
    Platform::Log::Info("#app# client started");
    driver.Run(options);
    // As the engine does on quit: singletons stop answering, preferences reach the disk.
    Platform::Engine::Application::Quit();
    Platform::Engine::Preferences::Default().Save();
    Platform::Log::Info("#app# client stopped after " + std::to_string(driver.FrameCount()) + " frames");
    return 0;
}
