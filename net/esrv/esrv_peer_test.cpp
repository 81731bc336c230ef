// The session over the real transports against the loopback peers: the socket and its
// fall-back to long-polling, pushes, and a crash with a cached command in flight.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "core/events/streams.h"
#include "net/commands/auth_command.h"
#include "net/commands/fight_commands.h"
#include "net/commands/progress_commands.h"
#include "net/esrv/testing/hub_wiring.h"
#include "net/esrv/esrv_manager.h"
#include "net/http/curl_utils.h"
#include "net/testing/peer_test.h"
#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"

// The system headers need not declare this variable, so the program does; the crash test copies
// its child's environment from it.
extern char** environ;

namespace ORV::Loader {
namespace {

using Modules::ServerConnection::CommandBase;
using Modules::ServerConnection::Commands::AuthCommand;
using Modules::ServerConnection::Commands::CardUpgradeCommand;
using Modules::ServerConnection::Commands::FightFinishCommand;
using Modules::Streams::Core::Streams;

// The process id in the folder name keeps test processes that run at the same time apart. Just the
// folder is created; the file appears when preferences are saved.
std::filesystem::path Scratch(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("esrv_peer_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "preferences.json";
}

// One client of the peers: its own session, manager and binder over the real transports.
struct Client {
    // The preferences and the curl object are passed on by address or reference and are not owned,
    // so both must outlive the client.
    Client(const std::shared_ptr<Network::MainThreadQueue>& mainThread, Platform::Engine::Preferences& prefs,
           ServerSide::CurlUtils* curl)
        : Factory(Environment(mainThread, prefs, curl)), Manager(Factory, Clock, prefs), Binder(Manager) {}

    static EsrvEnvironment Environment(const std::shared_ptr<Network::MainThreadQueue>& mainThread,
                                       Platform::Engine::Preferences& prefs, ServerSide::CurlUtils* curl) {
        EsrvEnvironment environment;
        environment.MainThread = mainThread;
        environment.Preferences = &prefs;
        environment.Curl = curl;
        environment.Pause = std::chrono::milliseconds(5);
        return environment;
    }

    // A limit of 1 allows a single socket attempt before the fall-back to long-polling; a test
    // that needs other limits changes the returned session.
    static ServerApi::Session SessionFor(int socketPort, int httpPort) {
        ServerApi::Session session;
        session.Uid = 5;
        session.Lang = "en";
        session.Esrv.Host = "127.0.0.1";
        session.Esrv.Port = socketPort;
        session.Esrv.Http = "http://127.0.0.1:" + std::to_string(httpPort);
        session.Esrv.Key = "KEY";
        session.Esrv.ConnectionSettings.TransportConnectionsLimit = 1;
        session.Esrv.ConnectionSettings.SocketTimeout = 2000;
        return session;
    }

    // The login is told at its creation whether a cached command is waiting, so the preferences
    // must be loaded by then. It is sent once the connection is up, and its callback captures this
    // client, which must not move.
    std::shared_ptr<AuthCommand> LogIn(const ServerApi::Session& session) {
        auto login = std::make_shared<AuthCommand>(session, Manager.HasCachedCommand(), "open-id");
        login->OnSuccess.Add([this](const Amf&) { LoggedIn = true; });
        Manager.Connect(session, [login] { login->Send(); }, nullptr);
        return login;
    }

    // The order of these members matters: the manager keeps references to the clock and the
    // factory, and the binder is built on the manager. Destruction runs in reverse, so nothing
    // outlives what it uses.
    Platform::SteadyClock Clock;
    EsrvConnection::Factory Factory;
    EsrvManager Manager;
    Testing::HubWiring Binder;
    bool LoggedIn = false;
};

struct EsrvPeerTest : Modules::ServerConnection::TestSupport::PeerTest {
    EsrvPeerTest() { ServerSide::CurlUtils::GlobalInit(); }

    // Ticks the client before testing the condition, so a change made by that tick is seen in the
    // same round. Without the ticks the queue and the timeouts would stand still.
    bool Run(Client& client, const std::function<bool()>& condition) {
        return PumpUntil([&] {
            client.Binder.Tick();
            return condition();
        });
    }
    // Counts the frames the peer received whose text holds the name in quotes, so a longer name
    // that merely contains it does not match. A frame counts once however often the name occurs.
    std::size_t Count(const std::string& channel, const std::string& rc) {
        std::size_t n = 0;
        for (const auto& frame : Peers.Record.Frames(channel, "in")) n += frame.find("\"" + rc + "\"") != std::string::npos;
        return n;
    }

    // Named after the running test, so that tests do not share preferences. It has to stay above
    // Prefs, which is built from it.
    std::filesystem::path PrefsFile = Scratch(::testing::UnitTest::GetInstance()->current_test_info()->name());
    Platform::Engine::Preferences Prefs{PrefsFile};
    ServerSide::CurlUtils Curl{MainThread, {}};
};

TEST_F(EsrvPeerTest, ACommandRoundTripsOverTheSocketWithItsPushFirst) {
    Client client(MainThread, Prefs, &Curl);
    auto session = Client::SessionFor(Peers.Esrv.Port(), Peers.Http.Port());
    client.LogIn(session);
    ASSERT_TRUE(Run(client, [&] { return client.LoggedIn; }));
    // The push and the answer travel in one message, so the order checked below is the order in
    // which the manager handles its parts.
    Peers.Script.On("cardUpgrade", [this](const Amf& request) -> std::optional<Amf> {
        Amf reply = Peers.Script.Push("userInfo", Amf("cards"));
        reply["sq"] = request["sq"];
        return reply;
    });
    std::vector<std::string> order;
    auto push = Streams::Subscribe<Amf>(SyncEvent::UpdateUserInfo, [&](const Amf&) { order.push_back("push"); });
    auto command = std::make_shared<CardUpgradeCommand>(105);
    command->OnSuccess.Add([&](const Amf&) { order.push_back("success"); });
    command->Send();
    ASSERT_TRUE(Run(client, [&] { return !order.empty() && order.back() == "success"; }));
    EXPECT_EQ(order, (std::vector<std::string>{"push", "success"}));
    EXPECT_EQ(client.Manager.Connection()->CurrentTransport(), Transport::SocketAmf);
}

TEST_F(EsrvPeerTest, AnUnreachableSocketFallsBackToLongPollingAfterTheLimit) {
    Platform::LogCapture log;
    // Makes the socket attempts run into the short timeout set below instead of connecting.
    Peers.Faults.Set("tcp.blackhole", 1);
    Client client(MainThread, Prefs, &Curl);
    auto session = Client::SessionFor(Peers.Esrv.Port(), Peers.Http.Port());
    session.Esrv.ConnectionSettings.TransportConnectionsLimit = 3;
    session.Esrv.ConnectionSettings.SocketTimeout = 150;
    client.LogIn(session);
    ASSERT_TRUE(Run(client, [&] { return client.LoggedIn; }));
    std::vector<std::string> attempts;
    for (const auto& line : log.Texts(Platform::LogLevel::Info)) {
        // Keeps what follows " with ", which is six characters long: a line ending in "with
        // SocketAmf. Attempts used: 0" leaves "SocketAmf. Attempts used: 0".
        if (line.rfind("#esrv# Creating", 0) == 0) attempts.push_back(line.substr(line.find(" with ") + 6));
    }
    // A limit of 3 gives three socket attempts, counted from 0, and the count starts again for
    // long-polling.
    EXPECT_EQ(attempts, (std::vector<std::string>{"SocketAmf. Attempts used: 0", "SocketAmf. Attempts used: 1",
                                                   "SocketAmf. Attempts used: 2", "HttpAmf. Attempts used: 0"}));
    // The login was queued through the failed attempts and must reach the HTTP peer once, not once
    // for each attempt.
    EXPECT_EQ(Count("http", "auth"), 1u);
}

// The child of the crash test: logs in, queues a fight report that the peer never answers,
// says so on stdout and waits to be killed. Skipped unless the parent started it.
TEST_F(EsrvPeerTest, CrashChild) {
    const char* port = std::getenv("ESRV_CRASH_PORT");
    const char* prefs = std::getenv("ESRV_CRASH_PREFS");
    if (port == nullptr || prefs == nullptr) GTEST_SKIP() << "run by the crash test";
    Platform::Engine::Preferences childPrefs{prefs};
    Client client(MainThread, childPrefs, &Curl);
    client.LogIn(Client::SessionFor(std::atoi(port), 1));
    ASSERT_TRUE(Run(client, [&] { return client.LoggedIn; }));
    std::make_shared<FightFinishCommand>()->Send();
    // Waits until the report has left the queue, since a crash before that would not test a report
    // in flight.
    ASSERT_TRUE(Run(client, [&] { return client.Manager.InFlight() != nullptr; }));
    // This marker file is what the parent waits for; the child's stdout goes to /dev/null.
    std::ofstream(std::string(prefs) + ".ready") << "ready";
    // Keeps the session running until the kill, so no destructor or orderly shutdown gets to touch
    // the stored report.
    for (;;) Run(client, [] { return false; });
}

TEST_F(EsrvPeerTest, AFightReportInFlightAtACrashIsReplayedOnceOnTheNextStart) {
    // The peer's handler reads this flag while the test changes it, hence the atomic. False leaves
    // the report unanswered, true answers the replay.
    std::atomic<bool> answer{false};
    Peers.Script.On("fightFinish", [&](const Amf& request) -> std::optional<Amf> {
        if (!answer.load()) return std::nullopt;
        Amf reply;
        reply["sq"] = request["sq"];
        return reply;
    });
    const std::string prefs = Scratch("crash_child").string();
    std::filesystem::remove(prefs);
    // A marker left by an earlier run would let the parent stop waiting before this child is
    // ready.
    std::filesystem::remove(prefs + ".ready");
    // Starts this same test program again, found through Linux's /proc, with a filter that selects
    // the child's test.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=EsrvPeerTest.CrashChild";
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    // The child runs its one test whatever shard of the suite the parent runs in.
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string_view(*e).rfind("GTEST_", 0) != 0) env.emplace_back(*e);
    }
    env.push_back("ESRV_CRASH_PORT=" + std::to_string(Peers.Esrv.Port()));
    env.push_back("ESRV_CRASH_PREFS=" + prefs);
    std::vector<char*> envp;
    // The pointers are taken once the list is complete, because adding a string could move the
    // others and leave them dangling.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawn returns 0 or the error number itself; it does not report through errno.
    ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Killed once its report reached the peer, unanswered.
    const bool ready = PumpUntil([&] { return std::filesystem::exists(prefs + ".ready") && Count("tcp", "fightFinish") == 1; },
                                 std::chrono::seconds(60));
    ::kill(child, SIGKILL);
    // The child is collected before anything is asserted, so a failed wait leaves neither a
    // running child nor a zombie behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(ready) << "the child never got its report in flight";
    EXPECT_EQ(Count("tcp", "fightFinish"), 1u);

    answer = true;
    // Loads the file the killed child left behind, as the next start of the program would.
    Platform::Engine::Preferences restarted{prefs};
    ASSERT_TRUE(restarted.HasKey(EsrvManager::CachedCommands));
    Client client(MainThread, restarted, &Curl);
    auto login = client.LogIn(Client::SessionFor(Peers.Esrv.Port(), Peers.Http.Port()));
    ASSERT_TRUE(Run(client, [&] { return client.LoggedIn; }));
    // The stored report was there when the login was created, so the login carries the flag.
    EXPECT_TRUE(login->DisableLoginFines());
    auto replay = client.Manager.SendCachedCommand();
    ASSERT_TRUE(Run(client, [&] { return !replay.IsPending(); }));
    EXPECT_TRUE(replay.IsResolved());
    // One report from the child and one replay: the restart sent it again exactly once.
    EXPECT_EQ(Count("tcp", "fightFinish"), 2u);
    EXPECT_FALSE(client.Manager.HasCachedCommand());
    // Reads the file afresh, to show that the entry is gone from the disk and not just from
    // memory.
    EXPECT_FALSE(Platform::Engine::Preferences(prefs).HasKey(EsrvManager::CachedCommands));
}

}  // namespace
}  // namespace ORV::Loader
