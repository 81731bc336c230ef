/*
 * Measures how many commands a logged-in session answers in a second, one at a time, against a
 * peer in the same process. Setup starts the peer, connects the manager to its port and sends the
 * login from the connect callback. Both the login wait and the measured loop make progress by
 * draining the main thread queue and ticking the binder in turn, so neither call can be left out.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/esrv/esrv_controller.h"
#include "net/commands/auth_command.h"
#include "net/commands/progress_commands.h"
#include "net/dispatch/main_thread_queue.h"
#include "net/esrv/esrv_manager.h"
#include "net/testing/esrv_peer.h"
#include "net/testing/fault_plan.h"
#include "net/testing/recorder.h"
#include "net/testing/reply_script.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

namespace {

using namespace Modules::ServerConnection;

// Commands through the whole session against the loopback event server, one sent per frame
// and each frame draining the main thread, loop pauses 0 (target: 5,000 commands/s or more,
// the items_per_second counter).
void BM_EsrvCommandsPerSecond(benchmark::State& state) {
    Platform::NullLogSink sink;
    // The log holds a bare pointer to this local sink, so it is reset before the function returns.
    Platform::Log::SetSink(&sink);
    Testing::FaultPlan faults;
    Testing::Recorder recorder;
    Testing::ReplyScript script;
    Testing::EsrvPeer peer(faults, recorder, script);
    auto mainThread = std::make_shared<Network::MainThreadQueue>();
    ORV::Loader::EsrvEnvironment environment;
    environment.MainThread = mainThread;
    environment.Pause = std::chrono::milliseconds(0);
    ORV::Loader::EsrvConnection::Factory factory(environment);
    Platform::SteadyClock clock;
    Platform::Engine::Preferences prefs("/nonexistent/bench-preferences.json");
    ORV::Loader::EsrvManager manager(factory, clock, prefs);
    // Not owned: the manager lives on this frame.
    ORV::Project::EsrvController binder(std::shared_ptr<ORV::Loader::EsrvManager>(std::shared_ptr<void>(), &manager));
    ServerApi::Session session;
    session.Esrv.Host = "127.0.0.1";
    session.Esrv.Port = peer.Port();
    session.Esrv.ConnectionSettings.SocketTimeout = 3000;
    auto login = std::make_shared<Commands::AuthCommand>(session, false, "bench");
    manager.Connect(session, [login] { login->Send(); }, nullptr);
    // No command is measured until the session reports the login as done.
    while (!manager.LoggedIn()) {
        mainThread->Drain();
        binder.Tick();
        std::this_thread::yield();
    }
    for (auto _ : state) {
        bool answered = false;
        auto command = std::make_shared<Commands::CardUpgradeCommand>(105);
        // The handler is attached before sending so that the answer cannot be missed. It writes to
        // a local by reference, which holds because the loop below does not end until it has run.
        command->OnSuccess.Add([&](const Amf&) { answered = true; });
        command->Send();
        while (!answered) {
            mainThread->Drain();
            binder.Tick();
        }
    }
    state.SetItemsProcessed(state.iterations());
    manager.Disconnect();
    Platform::Log::SetSink(nullptr);
}
// The rate is taken from wall time, since waiting for the peer uses little of this thread's CPU
// time.
BENCHMARK(BM_EsrvCommandsPerSecond)->UseRealTime();

}  // namespace
