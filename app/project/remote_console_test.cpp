#include "app/esrv/esrv_controller.h"
#include "app/project/project_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/project/testing/local_server_rig.h"
#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/seams/recording_console.h"
#include "net/esrv/esrv_manager.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;

struct RemoteConsoleTest : ::testing::Test {
    RemoteConsoleTest() {
        IConsole::Install(Console);
        Console->OnRun = [](std::string_view line) {
            if (line == "explode") throw std::runtime_error("no command explode");
        };
    }
    ~RemoteConsoleTest() override { IConsole::Install(nullptr); }

    // Pushes the request, then a marker line; once the marker ran, every line the request ran
    // is before it.
    std::vector<std::string> Run(const std::string& data) {
        const std::size_t before = Console->Lines.size();
        const std::string marker = "marker " + std::to_string(++Markers);
        EXPECT_EQ(Rig.Push(R"({"ec": "arbitraryRequest", "data": )" + data + "}"), 200);
        EXPECT_EQ(Rig.Push(R"({"ec": "arbitraryRequest", "data": {"req": "clientCommand", "params": {"command": ")" + marker +
                           R"("}}})"),
                  200);
        EXPECT_TRUE(Rig.FramesUntil([&] { return !Console->Lines.empty() && Console->Lines.back() == marker; })) << data;
        std::vector<std::string> ran(Console->Lines.begin() + static_cast<std::ptrdiff_t>(before), Console->Lines.end());
        if (!ran.empty()) ran.pop_back();
        return ran;
    }

    std::shared_ptr<RecordingConsole> Console = std::make_shared<RecordingConsole>();
    Testing::LocalServerRig Rig;
    int Markers = 0;
};

TEST_F(RemoteConsoleTest, ARemoteRequestRunsItsExactLineAndAMalformedOneRunsNothing) {
    ASSERT_TRUE(Rig.StartAndLogIn());
    const std::string longLine(EsrvController::MaxCommandLength + 1, 'x');
    const std::string fullLine(EsrvController::MaxCommandLength, 'y');
    struct Case {
        std::string Data;
        std::vector<std::string> Ran;
    };
    const Case cases[] = {
        {R"({"req": "clientCommand", "params": {"command": "send_logs"}})", {"send_logs"}},
        {R"({"req": "clientCommand", "params": {"command": "say \"héllo\" {x}"}})", {"say \"héllo\" {x}"}},
        {R"({"req": "clientCommand", "params": {"command": ")" + fullLine + R"("}})", {fullLine}},
        {R"({"req": "clientCommand", "params": {"command": "explode"}})", {"explode"}},
        {R"({"req": "other", "params": {"command": "send_logs"}})", {}},
        {R"({"params": {"command": "send_logs"}})", {}},
        {R"({"req": 5, "params": {"command": "send_logs"}})", {}},
        {R"({"req": "clientCommand"})", {}},
        {R"({"req": "clientCommand", "params": "send_logs"})", {}},
        {R"({"req": "clientCommand", "params": {"other": "send_logs"}})", {}},
        {R"({"req": "clientCommand", "params": {"command": ""}})", {}},
        {R"({"req": "clientCommand", "params": {"command": 7}})", {}},
        {R"({"req": "clientCommand", "params": {"command": ")" + longLine + R"("}})", {}},
        {R"("clientCommand")", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.Data), c.Ran) << c.Data.substr(0, 120);
    const auto infos = Rig.Log.Texts(::Platform::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "#esrv# clientCommand: send_logs"), infos.end());
    const auto warnings = Rig.Log.Texts(::Platform::LogLevel::Warning);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "#esrv# clientCommand refused: no command explode"), warnings.end());
}

TEST_F(RemoteConsoleTest, AReloadDisconnectsTheEventServerEvenWithoutAConnection) {
    Rig.Start();
    auto manager = Rig.Installer->Container().Resolve<Loader::EsrvManager>();
    Streams::Raise(SyncEvent::ReloadApp);
    Rig.Frame();
    EXPECT_FALSE(manager->LoggedIn());
    ASSERT_TRUE(Rig.LogIn());
    EXPECT_TRUE(manager->LoggedIn());
    Streams::Raise(SyncEvent::ReloadApp);
    EXPECT_FALSE(manager->LoggedIn());
    // The reload loads the loader, after the disconnect.
    Rig.Frame();
    EXPECT_EQ(Rig.Scene(), "Loader");
}

}  // namespace
}  // namespace ORV::Project
