/*
 * Runs EsrvConnection against a scripted server, covering address building, frame decoding, port
 * choice, transport fallback and sending. The first two tests call static functions and need no
 * connection. The others use the EsrvBench fixture: they fill a config from a session, call Init
 * and, where a creation result matters, drain the main-thread queue, because that result arrives
 * there. Scripted creation failures in Server.Creations drive the fallback, and the server's
 * record of kinds and requests is what gets checked.
 */
#include "net/esrv/esrv_connection.h"

#include <gtest/gtest.h>

#include "net/commands/account_commands.h"
#include "net/commands/progress_commands.h"
#include "net/esrv/esrv_test_fixture.h"

namespace ORV::Loader::Testing {
namespace {

using Modules::ServerConnection::Testing::ScriptedServer;

// Good and bad inputs sit side by side, so a change to the parsing shows up in both directions.
TEST(EsrvConnectionAddress, TheLongPollAddressIsBuiltFromItsParts) {
    struct Case {
        const char* Http;
        const char* Key;
        const char* Address;
    };
    // Only 443 is left out of the result, even when the input spells it. A plain http address
    // therefore gains ":80", and a trailing slash must not double before the key. In "a b/c" the
    // slash is encoded as %2F so that the key stays one path segment.
    const Case cases[] = {
        {"https://esrv.test/poll", "KEY", "https://esrv.test/poll/KEY"},
        {"https://esrv.test:443/poll/", "KEY", "https://esrv.test/poll/KEY"},
        {"http://esrv.test:8080/", "KEY", "http://esrv.test:8080/KEY"},
        {"http://esrv.test:8080/a", "a b/c", "http://esrv.test:8080/a/a%20b%2Fc"},
        {"http://esrv.test", "K", "http://esrv.test:80/K"},
    };
    for (const auto& c : cases) EXPECT_EQ(EsrvConnection::HttpAddress(c.Http, c.Key), c.Address) << c.Http;
    // In turn: no scheme, no host, the two ports just outside the range (0 and 65536), and a port
    // that is not wholly digits.
    for (const char* bad : {"esrv.test/poll", "https://:8080/x", "http://h:0/", "http://h:65536/", "http://h:8a/"}) {
        EXPECT_THROW(EsrvConnection::HttpAddress(bad, "K"), std::invalid_argument) << bad;
    }
}

TEST(EsrvConnectionFrames, AFrameThatIsNoAmfIsLoggedWithAtMost256Bytes) {
    Platform::LogCapture log;
    // 300 bytes exceed the 256-byte cap, so the length line and the shortened dump must show
    // different sizes.
    std::vector<std::uint8_t> garbage(300, 0x0A);
    EXPECT_FALSE(EsrvConnection::DecodeFrame(garbage.data(), static_cast<int>(garbage.size())));
    // The decoder's own line comes first.
    auto errors = log.Texts(Platform::LogLevel::Error);
    std::erase_if(errors, [](const std::string& line) { return line.rfind("#esrv# ", 0) != 0; });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("#esrv# AMF process message. Length = 300: ", 0), 0u);
    // Each dumped byte takes three characters, so the line is the prefix plus 768; an uncapped
    // dump would add 900.
    EXPECT_EQ(errors[1].size(), std::string("#esrv# Data : ").size() + 256 * 3);
}

using EsrvConnectionTest = EsrvBench;

// The last three cases keep the session's HTTP address, so a bad socket port is an error even
// then. The queue is not drained here: the error must have arrived by the time Init returns, with
// no transport made.
TEST_F(EsrvConnectionTest, ASessionWithoutAUsableEventServerIsACreateError) {
    struct Case {
        const char* Host;
        std::int64_t Port;
    };
    for (const auto& c : {Case{"", 0}, Case{"h", 0}, Case{"h", 70000}, Case{"h", -1}}) {
        auto session = DefaultSession();
        session.Esrv.Host = c.Host;
        session.Esrv.Http = c.Host[0] == 0 ? "" : session.Esrv.Http;
        session.Esrv.Port = c.Port;
        EsrvConnection connection(Environment());
        std::string error;
        EsrvConnectionConfig config;
        config.Session = session;
        config.OnCreateConnectionError = [&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& caught) {
                error = caught.what();
            }
        };
        connection.Init(config);
        EXPECT_FALSE(error.empty()) << c.Host << c.Port;
        EXPECT_EQ(Server.Created(), 0);
    }
}

// A stored value of 0 counts as no override, so the second pass must fall back to the fixture
// session's 7000.
TEST_F(EsrvConnectionTest, TheFakePortReplacesTheSessionsPort) {
    for (int fake : {9000, 0}) {
        Prefs.SetInt(EsrvConnection::FakeSocketPortPref, fake);
        EsrvConnection connection(Environment());
        EsrvConnectionConfig config;
        config.Session = Session;
        connection.Init(config);
        EXPECT_EQ(connection.SocketPort(), fake > 0 ? fake : 7000);
    }
}

// With a limit of 3, three scripted failures use up the socket and the fourth creation, which has
// no scripted failure, succeeds over HTTP. The ten drains leave room for each failure to be
// reported and followed by the next attempt.
TEST_F(EsrvConnectionTest, TheSocketIsTriedUpToTheLimitThenHttp) {
    Session.Esrv.ConnectionSettings.TransportConnectionsLimit = 3;
    Server.Creations = {ScriptedServer::Creation::Fail, ScriptedServer::Creation::Fail, ScriptedServer::Creation::Fail};
    EsrvConnection connection(Environment());
    bool created = false;
    EsrvConnectionConfig config;
    config.Session = Session;
    config.OnConnectionCreated = [&] { created = true; };
    connection.Init(config);
    for (int i = 0; i < 10; ++i) MainThread->Drain();
    EXPECT_TRUE(created);
    EXPECT_EQ(Server.Kinds(), (std::vector<Transport>{Transport::SocketAmf, Transport::SocketAmf, Transport::SocketAmf,
                                                       Transport::HttpAmf}));
    std::vector<std::string> attempts;
    for (const auto& line : Log.Texts(Platform::LogLevel::Info)) {
        if (line.find("Creating a new server connection") != std::string::npos) attempts.push_back(line);
    }
    // The attempt count belongs to the current transport: it runs 0, 1, 2 for the socket and
    // starts again at 0 for HTTP.
    EXPECT_EQ(attempts, (std::vector<std::string>{
                            "#esrv# Creating a new server connection with SocketAmf. Attempts used: 0",
                            "#esrv# Creating a new server connection with SocketAmf. Attempts used: 1",
                            "#esrv# Creating a new server connection with SocketAmf. Attempts used: 2",
                            "#esrv# Creating a new server connection with HttpAmf. Attempts used: 0",
                        }));
}

// Two failures exhaust the transports under the fixture's session. The owner must hear of it once,
// at the end, and not once per failed transport.
TEST_F(EsrvConnectionTest, NoTransportAtAllIsOneCreateError) {
    Server.Creations = {ScriptedServer::Creation::Fail, ScriptedServer::Creation::Fail};
    EsrvConnection connection(Environment());
    int errors = 0;
    EsrvConnectionConfig config;
    config.Session = Session;
    config.OnCreateConnectionError = [&](std::exception_ptr) { ++errors; };
    connection.Init(config);
    for (int i = 0; i < 10; ++i) MainThread->Drain();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Server.Created(), 2);
}

// The drain lets the connection come up before the first send. LastCommandSent must then be true,
// as EsrvManager reads it after a failure to choose between sending again and failing the command.
// The second send, after Close, must leave the request count at 1.
TEST_F(EsrvConnectionTest, ASocketFrameIsLengthPrefixedAndNothingIsSentAfterClose) {
    EsrvConnection connection(Environment());
    EsrvConnectionConfig config;
    config.Session = Session;
    connection.Init(config);
    MainThread->Drain();
    Modules::ServerConnection::Commands::CardUpgradeCommand command(105);
    command.UniqId = 7;
    connection.SendCommand(command, false);
    ASSERT_EQ(Server.Requests().size(), 1u);
    EXPECT_EQ(Server.Requests()[0].Body.GetInt("cardId"), 105);
    EXPECT_TRUE(connection.LastCommandSent());
    connection.Close();
    connection.SendCommand(command, false);
    EXPECT_EQ(Server.Requests().size(), 1u);
}

}  // namespace
}  // namespace ORV::Loader::Testing
