// A server frame as it may arrive: decoded as the connection does, then processed by the
// session with a command in flight; any bytes must be dropped or applied, never crash.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/esrv/esrv_controller.h"
#include "net/commands/auth_command.h"
#include "net/commands/progress_commands.h"
#include "net/esrv/esrv_manager.h"
#include "net/esrv/testing/scripted_transport.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    auto mainThread = std::make_shared<Network::MainThreadQueue>();
    Modules::ServerConnection::Testing::ScriptedServer server(mainThread);
    ORV::Loader::EsrvEnvironment environment;
    environment.MainThread = mainThread;
    environment.MakeTransport = server.Maker();
    ORV::Loader::EsrvConnection::Factory factory(environment);
    Platform::ManualClock clock(10.0);
    Platform::Engine::Preferences prefs("/nonexistent/fuzz-preferences.json");
    ORV::Loader::EsrvManager manager(factory, clock, prefs);
    // Not owned: the manager lives on this frame.
    ORV::Project::EsrvController binder(std::shared_ptr<ORV::Loader::EsrvManager>(std::shared_ptr<void>(), &manager));
    ServerApi::Session session;
    session.Esrv.Host = "fuzz";
    session.Esrv.Port = 1;
    auto login = std::make_shared<Modules::ServerConnection::Commands::AuthCommand>(session, false, "id");
    manager.Connect(session, [login] { login->Send(); }, nullptr);
    for (int i = 0; i < 3; ++i) {
        mainThread->Drain();
        binder.Tick();
    }
    auto command = std::make_shared<Modules::ServerConnection::Commands::CardUpgradeCommand>(1);
    command->Send();
    binder.Tick();
    if (auto amf = ORV::Loader::EsrvConnection::DecodeFrame(data, static_cast<int>(size))) {
        manager.ProcessDataFromAmf(*amf);
    }
    manager.Disconnect();
    return 0;
}
