// The client's composition root: creates the frame driver and the services that exist, then
// runs headless at 60 frames per second until stopped (SIGINT/SIGTERM) or for --frames N, with a
// status line every few seconds and a summary at the end.

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <thread>

#include "core/events/streams_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tickable.h"
#include "platform/time/clock.h"
#include "tools/cli/command_line.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

// A line every few seconds of what the client is doing, so that a long run is visibly alive.
class StatusLine final : public Platform::Engine::ITickable {
public:
    StatusLine(Platform::Engine::FrameDriver& driver, const Platform::SteadyClock& clock)
        : _driver(driver), _clock(clock), _next(clock.Now() + Interval) {}

    void Tick() override {
        if (_clock.Now() < _next) return;
        _next += Interval;
        std::printf("client: frame %lld, scene %s, connection none (no server is configured)\n",
                    static_cast<long long>(_driver.FrameCount()), _driver.Scenes().ActiveScene().Name().c_str());
        std::fflush(stdout);
    }

private:
    static constexpr double Interval = 5.0;
    Platform::Engine::FrameDriver& _driver;
    const Platform::SteadyClock& _clock;
    double _next;
};

}  // namespace

int main(int argc, char** argv) {
    std::int32_t frames = 0;
    Tools::Cli::CommandLine line("client", "[--frames N]",
                                 "Runs the client headless at 60 frames per second until Ctrl-C (or SIGTERM), printing a\n"
                                 "status line every 5 s and a summary when it stops.");
    line.Option("--frames", "N", "stop after N frames; 0: run until stopped", "0",
                Tools::Cli::Int(frames, 0, std::numeric_limits<std::int32_t>::max()));
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    Platform::SteadyClock clock;
    Platform::Engine::FrameDriver driver(clock);

    // The event hub's pump lives as long as the process and ticks every frame.
    Modules::Streams::Core::StreamsController streamsController(clock);
    driver.AddTickable(streamsController);
    StatusLine status(driver, clock);
    driver.AddTickable(status);

    Platform::Engine::FrameDriver::RunOptions options;
    options.TargetFrameRate = 60;
    options.Frames = frames;
    options.StopRequested = &g_stop;
    options.WaitUntil = [&clock](double until) {
        std::this_thread::sleep_for(std::chrono::duration<double>(until - clock.Now()));
    };
    Platform::Log::Info("#app# client started");
    const double started = clock.Now();
    driver.Run(options);
    const double seconds = clock.Now() - started;
    // As the engine does on quit: singletons stop answering, preferences reach the disk.
    Platform::Engine::Application::Quit();
    Platform::Engine::Preferences::Default().Save();
    Platform::Log::Info("#app# client stopped after " + std::to_string(driver.FrameCount()) + " frames");
    std::printf("client: stopped after %lld frames in %.1f s (%.1f frames per second)\n",
                static_cast<long long>(driver.FrameCount()), seconds,
                seconds > 0 ? static_cast<double>(driver.FrameCount()) / seconds : 0.0);
    driver.RemoveTickable(status);
    return 0;
}
