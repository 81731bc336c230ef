/*
 * Runs ServerConnectionSocket against a local TCP peer whose fault knobs delay, cut or spoil its
 * traffic. Connecting ends in `connected` or `failure`, while later sends and messages are
 * gathered in `reports`. Both fill up as the test pumps, so a check for something that must not
 * happen is preceded by a short extra pump. Knobs meant for the exchange can be set after
 * connecting, those meant for the attempt before it.
 */
#include "net/transport/server_connection_socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <future>

#include "net/transport/transport_test_support.h"
#include "platform/log/log_capture.h"

namespace Modules::ServerConnection {
namespace {

using namespace std::chrono_literals;
using TestSupport::CommandFrame;

struct SocketTest : TestSupport::PeerTest {
    // A transport to the TCP peer; `connected` / `failure` tell how the attempt ended.
    std::unique_ptr<ServerConnectionSocket> Open(int timeout, Resolver resolve = ResolveWithSystem, int port = -1) {
        SocketOptions options;
        options.MainThread = MainThread;
        options.Resolve = std::move(resolve);
        options.Pause = 10ms;
        // A negative port stands for the shared peer's own. The host is literal, so a test steers
        // the addresses through the resolver or the port.
        auto transport = std::make_unique<ServerConnectionSocket>(
            "127.0.0.1", port < 0 ? Peers.Esrv.Port() : port, timeout, [this] { connected = true; },
            [this](std::exception_ptr error) { failure = ServerConnectionSocket::Describe(error); }, options);
        reports.Attach(*transport);
        return transport;
    }
    std::unique_ptr<ServerConnectionSocket> Connect(int timeout = 3000) {
        auto transport = Open(timeout);
        // Waits for either outcome, so a failed attempt shows its text at once. An old `connected`
        // would end the wait early, which is why looping tests reset it.
        EXPECT_TRUE(PumpUntil([&] { return connected || !failure.empty(); })) << "no outcome";
        EXPECT_TRUE(connected) << failure;
        return transport;
    }
    bool connected = false;
    std::string failure;
    TestSupport::Reports reports;
};

TEST_F(SocketTest, ACommandIsAnsweredAndConfirmed) {
    auto transport = Connect();
    transport->Send(CommandFrame("auth", 1));
    ASSERT_TRUE(PumpUntil([&] { return reports.SuccessesNow() == 1; }));
    EXPECT_EQ(reports.MessagesNow(), std::vector<std::string>{"auth;1"});
    EXPECT_TRUE(reports.ErrorsNow().empty());
    // Counts frames on the peer's side: the command must have gone out exactly once.
    EXPECT_EQ(Peers.Record.Frames("tcp", "in").size(), 1u);
}

// The 300 ms timeout lies well below the 800 ms delays, so those two rows run into the receive
// timeout. The other rows fail on what the peer sends or on its closing. All of them go through
// SendWork's handler, which writes the log line and posts the error.
TEST_F(SocketTest, FaultKnobsGiveOneSendErrorAndItsLogLine) {
    const struct Case {
        const char* Knob;
        long long Value;
        const char* Error;
    } cases[] = {
        {"tcp.delay_ms", 800, "Receive timed out"},
        {"tcp.slow_read_ms", 800, "Receive timed out"},
        {"tcp.drop_after", 0, "Connection closed by the server"},
        {"tcp.oversized", 1, "frame too large"},
        {"tcp.negative", 1, "frame too large"},
        {"tcp.bad_zlib", 1, "bad zlib stream: invalid stored block lengths"},
        {"tcp.wrong_u", 1, "bad zlib stream: ends before the unpacked length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Knob);
        Peers.Faults.Clear();
        connected = false;
        reports.Errors.clear();
        auto transport = Connect(300);
        // Set after connecting, so the fault hits the exchange and not the attempt.
        Peers.Faults.Set(c.Knob, c.Value);
        Platform::LogCapture log;
        transport->Send(CommandFrame("auth", 1));
        ASSERT_TRUE(PumpUntil([&] { return !reports.ErrorsNow().empty(); }));
        // Leaves time for a second error to show up; the comparison with a one-element list then
        // rules it out.
        PumpFor(50ms);
        EXPECT_EQ(reports.ErrorsNow(), std::vector<std::string>{c.Error});
        EXPECT_EQ(log.Texts(Platform::LogLevel::Info).front(), std::string("Socket send error ") + c.Error);
    }
}

TEST_F(SocketTest, AReplySplitIntoSmallWritesArrivesAsOneMessage) {
    // The split size doubles as the command number, so the expected text, such as "auth;3", can
    // only come from the current round.
    for (int split = 1; split <= 7; ++split) {
        SCOPED_TRACE(split);
        Peers.Faults.Set("tcp.split", split);
        connected = false;
        reports.Messages.clear();
        auto transport = Connect();
        transport->Send(CommandFrame("auth", split));
        // Waits for the message and not for the success, since a send is confirmed by the first
        // bytes, when the frame may still be incomplete.
        ASSERT_TRUE(PumpUntil([&] { return !reports.MessagesNow().empty(); }));
        PumpFor(30ms);
        EXPECT_EQ(reports.MessagesNow(), std::vector<std::string>{"auth;" + std::to_string(split)});
        EXPECT_TRUE(reports.ErrorsNow().empty());
    }
}

TEST_F(SocketTest, PushesAndPackedRepliesReachTheListenThread) {
    Peers.Faults.Set("tcp.pack_above", 0);
    auto transport = Connect();
    transport->Send(CommandFrame("auth", 1));
    ASSERT_TRUE(PumpUntil([&] { return reports.SuccessesNow() == 1; }));
    Amf push = Peers.Script.Push("userInfo", Amf(7));
    push["sq"] = Amf("push;1");
    // Pushed after the send was confirmed and with no other frame pending, so only ReceiveWork can
    // pick it up.
    Peers.Esrv.Push(push);
    ASSERT_TRUE(PumpUntil([&] { return reports.MessagesNow().size() == 2; }));
    EXPECT_EQ(reports.MessagesNow(), (std::vector<std::string>{"auth;1", "push;1"}));
}

TEST_F(SocketTest, AnUnansweredConnectFailsWithConnectSocket) {
    Peers.Faults.Set("tcp.blackhole", 1);
    auto transport = Open(300);
    ASSERT_TRUE(PumpUntil([&] { return connected || !failure.empty(); }));
    // The bare text is that of TimeoutError; a refused connection would have the system's message
    // after it.
    EXPECT_EQ(failure, "Connect socket");
}

// The resolver blocks until released, far past the 200 ms, so the wait has to give up on its own.
// The lambda holds its own copy of the future because its thread goes on after the attempt has
// failed.
TEST_F(SocketTest, AResolutionThatHangsFailsWithGetHostAddress) {
    auto release = std::make_shared<std::promise<void>>();
    auto released = release->get_future().share();
    auto transport = Open(200, [released](const std::string&, int) -> std::vector<SocketAddress> {
        released.wait();
        return {};
    });
    ASSERT_TRUE(PumpUntil([&] { return connected || !failure.empty(); }));
    EXPECT_EQ(failure, "Get host address");
    // Lets the detached resolver thread finish; its empty result is read by nobody.
    release->set_value();
}

TEST_F(SocketTest, EveryAddressIsTriedWithASocketOfItsOwnFamily) {
    const int port = Peers.Esrv.Port();
    // The peer listens on IPv4 only: the IPv6 address is refused, the next one connects.
    auto transport = Open(3000, [port](const std::string&, int) {
        SocketAddress six;
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&six.Storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(static_cast<std::uint16_t>(port));
        in6->sin6_addr = in6addr_loopback;
        six.Length = sizeof(sockaddr_in6);
        auto four = ResolveWithSystem("127.0.0.1", port);
        // The refused address comes first, so connecting proves both that the loop goes on after a
        // failure and that the second socket is made for IPv4.
        return std::vector<SocketAddress>{six, four.front()};
    });
    ASSERT_TRUE(PumpUntil([&] { return connected || !failure.empty(); }));
    EXPECT_TRUE(connected) << failure;
}

TEST_F(SocketTest, NoTimeoutSettingMeansTheDefaultNotAnInstantFailure) {
    // The 0 is replaced by 10000 ms. Used as it is, the deadline would already have passed when
    // the resolution starts waiting.
    auto transport = Connect(0);
    transport->Send(CommandFrame("auth", 1));
    ASSERT_TRUE(PumpUntil([&] { return reports.SuccessesNow() == 1; }));
}

TEST_F(SocketTest, AServerCloseWhileIdleIsReportedAtTheNextSend) {
    Testing::FaultPlan faults;
    Testing::Recorder recorder;
    // A peer of its own, because the test destroys it to close the connection while the fixture's
    // peers live on.
    auto own = std::make_unique<Testing::EsrvPeer>(faults, recorder, Peers.Script);
    auto transport = Open(3000, ResolveWithSystem, own->Port());
    ASSERT_TRUE(PumpUntil([&] { return connected; }));
    own.reset();
    // Time for the listen thread to see the close and drop the socket, which by itself must report
    // nothing.
    PumpFor(100ms);
    EXPECT_TRUE(reports.ErrorsNow().empty());
    transport->Send(CommandFrame("auth", 1));
    ASSERT_TRUE(PumpUntil([&] { return !reports.ErrorsNow().empty(); }));
    // This text comes from the check for a missing descriptor in SendWork, so the listen thread
    // had closed the socket before the send.
    EXPECT_EQ(reports.ErrorsNow(), std::vector<std::string>{"Socket is closed"});
}

TEST_F(SocketTest, CloseDuringABlockedReceiveReturnsAtOnceAndReportsNothing) {
    Peers.Faults.Set("tcp.silence", 1);
    // The receive timeout is the long BlockedCallTimeout, so a quick return can't be due to the
    // timeout running out.
    auto transport = Connect(static_cast<int>(TestSupport::BlockedCallTimeout.count()));
    transport->Send(CommandFrame("auth", 1));
    // Once the peer has the frame, the send thread has only the answer left to wait for.
    ASSERT_TRUE(PumpUntil([&] { return Peers.Record.Frames("tcp", "in").size() == 1; }));
    EXPECT_TRUE(TestSupport::ReturnsWithin([&] { transport->Close(); }));
    PumpFor(50ms);
    EXPECT_TRUE(reports.ErrorsNow().empty());
    EXPECT_EQ(reports.SuccessesNow(), 0);
}

TEST_F(SocketTest, CloseWhileConnectingReportsNothingLater) {
    Peers.Faults.Set("tcp.blackhole", 1);
    auto transport = Open(300);
    transport->Close();
    // Pumps past the attempt's 300 ms timeout, so a late outcome would have had time to arrive.
    PumpFor(500ms);
    EXPECT_FALSE(connected);
    EXPECT_TRUE(failure.empty());
}

}  // namespace
}  // namespace Modules::ServerConnection
