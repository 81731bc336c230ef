// Four clients in one process, each on its own thread with its own client context: frames,
// hub traffic, preferences, the shared generator and singletons never cross between them.
#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/pools/singleton.h"
#include "platform/context/client_context.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preferences.h"
#include "platform/engine/tickable.h"
#include "platform/engine/time.h"
#include "platform/random/generator.h"
#include "platform/random/random.h"
#include "platform/time/clock.h"

namespace {

using Modules::Streams::Core::Streams;
using Platform::ClientContext;
using Platform::Engine::FrameDriver;
using Platform::Engine::FramePhase;
using Platform::Engine::Preferences;

constexpr int Clients = 4;
constexpr int Frames = 50;

// Has no members of its own; it is there to show that Instance() gives each client a separate
// object.
struct Dispatcher final : ORV::Project::Singleton<Dispatcher> {};

// The hub's queued channels are delivered once per frame, as the event pump does.
struct Pump final : Platform::Engine::ITickable {
    // Goes on until the queue reports empty, so Tick returns with nothing pending; a handler that
    // queued a new event each time would hold the frame here.
    void Tick() override {
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
};

// What one client saw. Only its own thread writes it, and the test reads it after the threads are
// joined, so it needs no lock.
struct Seen {
    std::vector<std::string> Notifications;
    std::vector<int> ServerPayloads;
    std::vector<int> Draws;
    std::int64_t Updates = 0;
    std::int64_t FrameCount = 0;
    // Kept for comparing addresses only: RunClient's driver and context are gone when the test
    // looks at it.
    Dispatcher* Singleton = nullptr;
    bool SingletonInOwnScenes = false;
    std::filesystem::path PreferencesFile;
};

// Gives 1000, 1007, 1014 and 1021, so each client has its own draws and the test can rebuild them
// from the same seed.
std::uint32_t SeedOf(int client) { return 1000u + static_cast<std::uint32_t>(client) * 7u; }

void RunClient(int client, const std::filesystem::path& dataFolder, std::barrier<>& frameStart, Seen& seen) {
    ClientContext context;
    // Must come before the static services below, which work on the thread's current context.
    // Being declared early, it also ends after the driver and the subscriptions, as locals are
    // destroyed in reverse order.
    ClientContext::Scope current(context);
    Platform::ManualClock clock;
    FrameDriver driver(clock);
    Pump pump;
    driver.AddTickable(pump);

    // Set before the first Preferences::Default() call, as the preferences file is expected inside
    // this folder.
    Platform::Engine::Application::SetPersistentDataPath(dataFolder / ("client-" + std::to_string(client)));
    Platform::Random::Random::InitState(SeedOf(client));

    auto notifications = Streams::Subscribe<std::string>(
        UiEvent::ShowNotification, [&](const std::string& text) { seen.Notifications.push_back(text); });
    auto server = Streams::Subscribe<int>(ServerEvent::ClientBecomeMaster,
                                          [&](const int& value) { seen.ServerPayloads.push_back(value); });
    auto updates = driver.Phase(FramePhase::Update).Subscribe([&](const std::int64_t&) {
        ++seen.Updates;
        seen.Draws.push_back(Platform::Random::Random::Range(0, 1'000'000));
    });

    for (int frame = 0; frame < Frames; ++frame) {
        // All four run each frame at the same time.
        frameStart.arrive_and_wait();
        // Asked for just after the barrier, so that the four threads create their instances at
        // about the same moment.
        if (frame == 0) {
            seen.Singleton = Dispatcher::Instance();
            seen.SingletonInOwnScenes = seen.Singleton != nullptr &&
                                        seen.Singleton->GetGameObject().GetScene() == &driver.Scenes().SurvivorScene();
        }
        Streams::Raise(UiEvent::ShowNotification, "client " + std::to_string(client) + " frame " + std::to_string(frame));
        // The payload names its sender: client 2 in frame 7 sends 2007. With 50 frames the ranges
        // of two clients can't overlap.
        Streams::Raise(ServerEvent::ClientBecomeMaster, client * 1000 + frame);
        Preferences::Default().SetInt("frame", frame);
        clock.Advance(1.0 / 60.0);
        driver.RunFrame();
    }
    Preferences::Default().SetString("client", std::to_string(client));
    Preferences::Default().Save();
    seen.PreferencesFile = Preferences::Default().File();
    seen.FrameCount = Platform::Engine::Time::FrameCount();
}

TEST(ClientContextThreads, FourClientsOnFourThreadsSeeOnlyTheirOwnFramesEventsPreferencesAndDraws) {
    const auto dataFolder = std::filesystem::temp_directory_path() /
                            ("client-context-threads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataFolder);

    std::vector<Seen> seen(Clients);
    std::barrier frameStart(Clients);
    {
        // The block is the join: each jthread waits for its thread when the vector is destroyed,
        // and only then is seen read.
        std::vector<std::jthread> threads;
        for (int client = 0; client < Clients; ++client) {
            threads.emplace_back(RunClient, client, std::cref(dataFolder), std::ref(frameStart),
                                 std::ref(seen[static_cast<std::size_t>(client)]));
        }
    }

    for (int client = 0; client < Clients; ++client) {
        const Seen& s = seen[static_cast<std::size_t>(client)];
        std::vector<std::string> notifications;
        std::vector<int> payloads;
        std::vector<int> draws;
        // One draw per frame from the same seed must give the same list; a draw taken by another
        // client would shift it.
        Platform::Random::Generator expected(SeedOf(client));
        for (int frame = 0; frame < Frames; ++frame) {
            notifications.push_back("client " + std::to_string(client) + " frame " + std::to_string(frame));
            payloads.push_back(client * 1000 + frame);
            draws.push_back(expected.Range(0, 1'000'000));
        }
        EXPECT_EQ(s.Notifications, notifications) << "client " << client;
        EXPECT_EQ(s.ServerPayloads, payloads) << "client " << client;
        EXPECT_EQ(s.Draws, draws) << "client " << client;
        EXPECT_EQ(s.Updates, Frames) << "client " << client;
        EXPECT_EQ(s.FrameCount, Frames) << "client " << client;
        EXPECT_TRUE(s.SingletonInOwnScenes) << "client " << client;
        for (int other = 0; other < client; ++other) {
            // The instances are made in frame 0, and no thread can finish before all four reach
            // the last frame, so two clients are compared that ran side by side.
            EXPECT_NE(s.Singleton, seen[static_cast<std::size_t>(other)].Singleton) << client << " and " << other;
        }

        EXPECT_EQ(s.PreferencesFile, dataFolder / ("client-" + std::to_string(client)) / Preferences::FileName);
        // A second object opened on the file shows that the values reached the disk. The default
        // -1 is no valid frame, so a missing key fails.
        Preferences stored(s.PreferencesFile);
        EXPECT_EQ(stored.GetString("client"), std::to_string(client));
        EXPECT_EQ(stored.GetInt("frame", -1), Frames - 1);
    }
    // The test's own context saw none of it.
    EXPECT_EQ(FrameDriver::Current(), nullptr);
    std::filesystem::remove_all(dataFolder);
}

}  // namespace
