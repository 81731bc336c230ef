// The client: composes every layer (tools/client/composition.h), then runs headless at 60 frames
// per second until stopped (SIGINT/SIGTERM) or for --frames N, with a status line every few
// seconds and a summary at the end.

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <thread>

#include "core/env/build_config.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/ads/rewarded_video_sdk.h"
#include "platform/log/log.h"
#include "platform/publisher/notification_center.h"
#include "platform/publisher/store_bank.h"
#include "platform/publisher/publisher_sdk.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tickable.h"
#include "platform/social/social_sdk.h"
#include "platform/time/clock.h"
#include "tools/cli/command_line.h"
#include "tools/client/composition.h"
#include "tools/client/store_notice.h"
#include "tools/client/upgrade_on_base.h"

namespace {

// Set from the signal handler and polled by the driver through RunOptions::StopRequested, so it
// has to be atomic and live outside main().
std::atomic<bool> g_stop{false};

// Does nothing but set the flag: printing, locking or allocating is not allowed in a signal
// handler. The teardown is left to main() once Run returns.
void OnSignal(int) { g_stop = true; }

// A line every few seconds of what the client is doing, so that a long run is visibly alive.
class StatusLine final : public Platform::Engine::ITickable {
public:
    // The first line is due one whole interval after construction. The driver and the clock are
    // held by reference, so both must outlive the last tick.
    StatusLine(Platform::Engine::FrameDriver& driver, const Platform::SteadyClock& clock, std::string server)
        : _driver(driver), _clock(clock), _server(std::move(server)), _next(clock.Now() + Interval) {}

    void Tick() override {
        if (_clock.Now() < _next) return;
        // Steps from the due time, not from now, so the lines keep their 5 s spacing although
        // ticks land a little late. After a stall the missed lines come on successive ticks: due
        // at 5 but ticked at 17, it prints three times while the due time moves to 10, 15 and 20.
        _next += Interval;
        std::printf("client: frame %lld, scene %s, server %s\n", static_cast<long long>(_driver.FrameCount()),
                    _driver.Scenes().ActiveScene().Name().c_str(), _server.c_str());
        // Output to a pipe or a file is buffered in blocks; without the flush the line would show
        // up much later.
        std::fflush(stdout);
    }

private:
    static constexpr double Interval = 5.0;
    Platform::Engine::FrameDriver& _driver;
    const Platform::SteadyClock& _clock;
    std::string _server;
    double _next;
};

}  // namespace

// Reads the options, hands them to the SDK singletons and Compose, runs the frame loop, then takes
// everything down in order. Exits with 0 after the help or a finished run, and with 2 for a bad
// command line or when Compose throws.
int main(int argc, char** argv) {
    std::int32_t frames = 0;
    std::string authHost;
    std::string dataDir = "build/run-data";
    std::string extraCa;
    // -1 means the option was not given. 0 can't serve for that because it asks for the first card
    // held, which is why the option's own range starts at 0.
    std::int32_t upgradeCard = -1;
    constexpr bool storeBuild = ORV::Project::BuildConfig::IsStoreBuild();
    Tools::Cli::CommandLine line("client",
                                 storeBuild ? "[--frames N] [--auth-host=URL] [--data-dir=DIR]"
                                            : "[--frames N] [--auth-host=URL] [--data-dir=DIR] [--extra-ca=FILE] [--sdk KNOB=VALUE]... [--upgrade-card ID]",
                                 "Runs the client headless at 60 frames per second until Ctrl-C (or SIGTERM), printing a\n"
                                 "status line every 5 s and a summary when it stops.");
    line.Option("--frames", "N", "stop after N frames; 0: run until stopped", "0",
                Tools::Cli::Int(frames, 0, std::numeric_limits<std::int32_t>::max()));
    line.Option("--auth-host", "URL", "the client API's server (scheme, host and port)", "the build settings' address",
                Tools::Cli::Text(authHost));
    // The variable's starting value doubles as the default shown in the help, so the two can't
    // drift apart.
    line.Option("--data-dir", "DIR", "the persistent data folder (preferences, certificate bundle)", dataDir,
                Tools::Cli::Text(dataDir));
    Platform::Publisher::PublisherKnobs sdkKnobs;
    Platform::Ads::AdsKnobs adsKnobs;
    Platform::Social::SocialKnobs socialKnobs;
    Platform::Publisher::BankKnobs bankKnobs;
    Platform::Publisher::NotificationKnobs notifyKnobs;
    // A store build doesn't register these options, so the parser rejects them as unknown. The
    // code below still runs there with the defaults: default knobs, no extra authority, no
    // upgrade.
    if (!storeBuild) {
        line.Option("--extra-ca", "FILE", "an authority trusted next to the shipped bundle (a PEM file)", "none",
                    Tools::Cli::Text(extraCa));
        line.Option("--sdk", "KNOB=VALUE",
                    "how the publisher SDK stand-in answers (repeatable): consent=accepted|no_ads|error_then_accepted,\n"
                    "tracking=0|1, open_id=given|late|never|throw, open_id.value=TEXT, open_id.late_frames=N,\n"
                    "users=normal|missing|throw; the rewarded videos: ads.available=0|1, ads.change_at=SECONDS,\n"
                    "ads.capped=NAME[,NAME...], ads.outcome=rewarded|ended_then_rewarded|closed_before_reward|\n"
                    "closed_after_reward|show_failed, ads.close_ticks=N; the social network: social.init=ok|fail|late,\n"
                    "social.init.late_ticks=N; the store bank: bank.initialized=0|1, bank.available=0|1,\n"
                    "bank.products=every|some|none|missing|error, bank.products.empty_first=N, bank.products.bad=0|1,\n"
                    "bank.purchase=success|fail|pending|cancel, bank.restore=0|1; the notification center:\n"
                    "notify.permission=granted|denied",
                    "consent=accepted, tracking=0, open_id=given",
                    [&sdkKnobs, &adsKnobs, &socialKnobs, &bankKnobs, &notifyKnobs](const std::string& value) -> std::string {
                        // rfind with position 0 can match only at the very start. The substr
                        // lengths below are those of the prefixes, dot included:
                        // "bank.purchase=fail" reaches bankKnobs as "purchase=fail", while
                        // "open_id.late_frames=3" matches no prefix and goes whole to sdkKnobs.
                        const auto prefixed = [&value](const char* prefix) { return value.rfind(prefix, 0) == 0; };
                        try {
                            if (prefixed("ads.")) adsKnobs.Apply(value.substr(4));
                            else if (prefixed("social.")) socialKnobs.Apply(value.substr(7));
                            else if (prefixed("bank.")) bankKnobs.Apply(value.substr(5));
                            else if (prefixed("notify.")) notifyKnobs.Apply(value.substr(7));
                            else sdkKnobs.Apply(value);
                        } catch (const std::invalid_argument& error) {
                            // A knob's std::invalid_argument becomes the fault text a Reader
                            // returns, so it is reported like any other bad option value.
                            return error.what();
                        }
                        return {};
                    });
        line.Option("--upgrade-card", "ID",
                    "on the base scene, upgrade this card as its screen would (0: the first card held), and\n"
                    "print whether the upgrade stands or was undone",
                    "none", Tools::Cli::Int(upgradeCard, 0, std::numeric_limits<std::int32_t>::max()));
    }
    if (const int code = line.ParseMain(argc, argv); code >= 0) return code;
    // The default is not empty, so only a value given as empty ends here.
    if (dataDir.empty()) return line.Fail("--data-dir: an empty folder name");

    // Installed before Compose, so that a Ctrl-C during startup sets the flag instead of killing
    // the process halfway.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // Declared before the composition, whose services keep references to it, so it is destroyed
    // after them.
    Platform::SteadyClock clock;
    Tools::Client::ClientOptions client;
    // Auth reads its option from the command line as given.
    for (int i = 1; i < argc; ++i) client.Arguments.emplace_back(argv[i]);
    // Adds the one-word form the services look for. "--auth-host URL" arrives as two words, and
    // the loop above copies them just so.
    if (!authHost.empty()) client.Arguments.push_back("--auth-host=" + authHost);
    client.DataDir = dataDir;
    client.ExtraCa = extraCa;
    client.AssetsDir = CB_ASSETS_DIR;
    // The knobs are in place before Compose, so whatever startup asks of these SDKs already gets
    // the chosen answers.
    Platform::Publisher::PublisherSdk::Instance().Knobs = sdkKnobs;
    Platform::Ads::RewardedVideoSdk::Instance().Knobs = adsKnobs;
    Platform::Social::SocialSdk::Instance().Knobs = socialKnobs;
    auto& bank = Platform::Publisher::StoreBank::Instance();
    bank.Knobs = bankKnobs;
    Platform::Publisher::NotificationCenter::Instance().Knobs = notifyKnobs;
    // Against a given server, the store stand-in tells it of each paid purchase, as a store would.
    if (!authHost.empty())
        bank.StoreNotice = [authHost, extraCa](const std::string& sku, const std::string& payload) {
            // Both strings are captured by value, since the bank is process-wide and may outlive
            // main()'s locals. The post blocks the thread that calls the notice for up to 2
            // seconds.
            Tools::Client::PostStoreNotice(authHost, extraCa, sku, payload);
        };
    std::unique_ptr<Tools::Client::Composition> composition;
    try {
        composition = Tools::Client::Compose(client, clock);
    } catch (const std::exception& error) {
        return line.Fail(error.what());
    }
    auto& driver = composition->Driver();
    StatusLine status(driver, clock, authHost.empty() ? std::string("of the build settings") : authHost);
    driver.AddTickable(status);
    std::unique_ptr<Tools::Client::UpgradeOnBase> upgrade;
    if (upgradeCard >= 0) {
        upgrade = std::make_unique<Tools::Client::UpgradeOnBase>(driver, composition->Installer(), upgradeCard);
        driver.AddTickable(*upgrade);
    }

    Platform::Engine::FrameDriver::RunOptions options;
    options.TargetFrameRate = 60;
    options.Frames = frames;
    options.StopRequested = &g_stop;
    // Sleeps for what is left until the frame's time, on the same clock the driver runs on. A
    // frame that is already late gives a negative duration, for which sleep_for returns at once.
    options.WaitUntil = [&clock](double until) {
        std::this_thread::sleep_for(std::chrono::duration<double>(until - clock.Now()));
    };
    Platform::Log::Info("#app# client started");
    const double started = clock.Now();
    driver.Run(options);
    const double seconds = clock.Now() - started;
    // Copied now because the driver is gone by the time the summary is printed.
    const auto frameCount = driver.FrameCount();
    // The driver refers to both tickables without owning them, so they leave it while it and they
    // still exist.
    driver.RemoveTickable(status);
    if (upgrade) driver.RemoveTickable(*upgrade);
    // As the engine does on quit: singletons stop answering, preferences reach the disk.
    Platform::Engine::Application::Quit();
    Platform::Engine::Preferences::Default().Save();
    // Torn down here and not at the end of main(), so that whatever the teardown logs comes before
    // the closing lines.
    composition.reset();
    Platform::Log::Info("#app# client stopped after " + std::to_string(frameCount) + " frames");
    // A run with no measurable time reports a rate of 0.0 instead of dividing by zero; 600 frames
    // in 10 s give 60.0.
    std::printf("client: stopped after %lld frames in %.1f s (%.1f frames per second)\n", static_cast<long long>(frameCount),
                seconds, seconds > 0 ? static_cast<double>(frameCount) / seconds : 0.0);
    return 0;
}
