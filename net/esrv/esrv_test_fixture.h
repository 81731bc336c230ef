#pragma once
// The session's test bench: a scripted transport, a hand-driven clock, preferences in a
// scratch file, the waiting screen counted, the binder wired to the hub, and the log captured.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "net/commands/auth_command.h"
#include "net/esrv/testing/hub_wiring.h"
#include "net/esrv/esrv_manager.h"
#include "net/esrv/testing/scripted_transport.h"
#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

namespace ORV::Loader::Testing {

inline std::filesystem::path ScratchPreferences(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two runs of the suite (two clones, or a repeated run) apart.
    auto folder = std::filesystem::temp_directory_path() /
                  ("esrv_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + name + "_" +
                   std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder / "preferences.json";
}

struct EsrvBench : ::testing::Test {
    Platform::LogCapture Log;
    Platform::ManualClock Clock{100.0};
    std::shared_ptr<Network::MainThreadQueue> MainThread = std::make_shared<Network::MainThreadQueue>();
    Modules::ServerConnection::Testing::ScriptedServer Server{MainThread};
    std::filesystem::path PrefsFile = ScratchPreferences("prefs");
    Platform::Engine::Preferences Prefs{PrefsFile};
    EsrvConnection::Factory Factory{Environment()};
    WaitingScreen Waiting;
    int WaitingOpens = 0;
    int WaitingCloses = 0;
    std::unique_ptr<EsrvManager> Manager = std::make_unique<EsrvManager>(Factory, Clock, Prefs, &Waiting);
    std::unique_ptr<Testing::HubWiring> Binder = std::make_unique<Testing::HubWiring>(*Manager);

    ~EsrvBench() override {
        std::error_code ignored;
        std::filesystem::remove_all(PrefsFile.parent_path(), ignored);
    }
    ServerApi::Session Session = DefaultSession();
    int NetworkErrors = 0;
    Platform::Reactive::Disposable NetworkErrorSubscription = Modules::Streams::Core::Streams::Subscribe(
        UiEvent::NetworkError, [this] { ++NetworkErrors; });

    EsrvBench() {
        Waiting.Open = [this] { ++WaitingOpens; };
        Waiting.Close = [this] { ++WaitingCloses; };
    }

    EsrvEnvironment Environment() {
        EsrvEnvironment environment;
        environment.MainThread = MainThread;
        environment.Preferences = &Prefs;
        environment.MakeTransport = Server.Maker();
        return environment;
    }

    static ServerApi::Session DefaultSession() {
        ServerApi::Session session;
        session.Uid = 77;
        session.Lang = "en";
        session.Esrv.Host = "esrv.test";
        session.Esrv.Port = 7000;
        session.Esrv.Http = "https://esrv.test/poll";
        session.Esrv.Key = "KEY";
        session.Esrv.Eid = 5;
        session.Esrv.Tag = "t1";
        session.Esrv.ConnectionSettings.TransportConnectionsLimit = 1;
        return session;
    }

    // One frame: what other threads posted, then the session's step; then time moves on.
    void Frame(double seconds = 1.0 / 60.0) {
        MainThread->Drain();
        Binder->Tick();
        Clock.Advance(seconds);
    }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // Connects and logs in as the loader does; returns the loader's login command.
    std::shared_ptr<Modules::ServerConnection::Commands::AuthCommand> LogIn() {
        auto login = std::make_shared<Modules::ServerConnection::Commands::AuthCommand>(Session, false, "open-id");
        Manager->Connect(Session, [login] { login->Send(); }, nullptr);
        Frames(4);
        return login;
    }
};

}  // namespace ORV::Loader::Testing
