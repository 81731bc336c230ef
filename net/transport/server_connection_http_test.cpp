/*
 * Drives ServerConnectionHttp against local test peers and checks what reaches its user: confirmed
 * sends, messages, error texts and log lines. A test sets its fault knobs, starts a transport,
 * then pumps until the outcome shows up in `reports` or in the captured log. Knobs, reports and
 * the curl client belong to the fixture, so transports opened one after another in a test share
 * them. That is why the tests that open several clear the lists or close the earlier transport
 * first.
 */
#include "net/transport/server_connection_http.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/http/curl_utils.h"
#include "net/transport/transport_test_support.h"
#include "platform/log/log_capture.h"

namespace Modules::ServerConnection {
namespace {

using namespace std::chrono_literals;
using TestSupport::CommandBody;

struct HttpTest : TestSupport::PeerTest {
    HttpTest() { ServerSide::CurlUtils::GlobalInit(); }

    // The send timeout is fixed at 2000 ms; only the connect and listen timeouts vary. An empty
    // `caInfo` means the bundle that matches the peers' own certificates, so a test has to pass
    // another one to make verification fail.
    std::unique_ptr<ServerConnectionHttp> Open(const std::string& base, int connectTimeout = 2000, int listenTimeout = 3000,
                                               std::string caInfo = {}) {
        HttpOptions options;
        options.MainThread = MainThread;
        options.Curl = &curl;
        options.Settings.CaInfo = caInfo.empty() ? Peers.Certificates.CaPath : caInfo;
        options.Pause = 10ms;
        // The counter is raised before use, so the first transport of a test polls under
        // "s3cr3tkey1" and the second under "s3cr3tkey2".
        auto transport = std::make_unique<ServerConnectionHttp>(
            base + "/" + SessionKey + std::to_string(++opened), connectTimeout, listenTimeout, 2000, [this] { connected = true; },
            [this](std::exception_ptr) { failed = true; }, options);
        reports.Attach(*transport);
        return transport;
    }
    // Gives an http address on the TCP peer's port after switching that peer to its blackhole
    // fault. The knob stays set afterwards, so the TCP peer is unusable for the rest of the test.
    std::string DeadAddress() {
        Peers.Faults.Set("tcp.blackhole", 1);
        return "http://127.0.0.1:" + std::to_string(Peers.Esrv.Port());
    }

    static constexpr const char* SessionKey = "s3cr3tkey";
    ServerSide::CurlUtils curl{MainThread, {}};
    bool connected = false;
    bool failed = false;
    // Each transport polls under a key of its own, as each login has.
    int opened = 0;
    TestSupport::Reports reports;
};

TEST_F(HttpTest, ASendIsConfirmedAndItsReplyArrivesOnAPoll) {
    for (const bool packed : {false, true}) {
        SCOPED_TRACE(packed);
        Peers.Faults.Set("https.pack_above", packed ? 0 : -1);
        reports.Messages.clear();
        auto transport = Open(Peers.Https.BaseUrl());
        // Checked without pumping first: the success callback has already run when the constructor
        // returns.
        EXPECT_TRUE(connected);
        transport->Send(CommandBody("auth", 1));
        ASSERT_TRUE(PumpUntil([&] { return reports.SuccessesNow() >= 1 && !reports.MessagesNow().empty(); }));
        EXPECT_EQ(reports.MessagesNow(), std::vector<std::string>{"auth;1"});
        EXPECT_TRUE(reports.ErrorsNow().empty());
    }
}

TEST_F(HttpTest, NoTimeoutSettingsMeanTheDefaultsNotAnInstantFailure) {
    Peers.Faults.Set("http.hold_ms", 50);
    // Both zeros are replaced, the connect timeout by 10000 ms and the listen timeout by 30000 ms.
    // Handed on as they are, they would leave the 50 ms hold no time to pass.
    auto transport = Open(Peers.Http.BaseUrl(), 0, 0);
    transport->Send(CommandBody("auth", 1));
    ASSERT_TRUE(PumpUntil([&] { return !reports.MessagesNow().empty() && reports.SuccessesNow() == 1; }));
    EXPECT_TRUE(reports.ErrorsNow().empty());
}

TEST_F(HttpTest, PollFaultsGiveOneErrorNamingTheCause) {
    // In the two status rows the transfer itself succeeds, hence "OK", and the HTTP status makes
    // the error. The size row is one byte over the limit: (1 << 20) + 13 is 1048589 against
    // 1048588. The truncated row also needs a body to cut, so `Body` sets "http.huge" to 100; its
    // status is 200 because the headers had arrived before the body broke off.
    const struct Case {
        const char* Knob;
        long long Value;
        const char* Error;
        long long Body = 0;
    } cases[] = {
        {"http.status", 502, "can't send request: OK status: 502"},
        {"http.status", 500, "can't send request: OK status: 500"},
        {"http.huge", 2, "poll body shorter than 4 bytes"},
        {"http.huge", (1 << 20) + 13, "frame too large: the answer is over the limit of 1048588 bytes"},
        {"http.truncate", 1, "can't send request: PARTIAL_FILE status: 200", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Knob) + "=" + std::to_string(c.Value));
        // Knobs outlive a row, so without this the 502 of the first row would still be set in the
        // later ones.
        Peers.Faults.Clear();
        Peers.Faults.Set("http.hold_ms", 0);
        Peers.Faults.Set(c.Knob, c.Value);
        if (c.Body > 0) Peers.Faults.Set("http.huge", c.Body);
        reports.Errors.clear();
        auto transport = Open(Peers.Http.BaseUrl());
        ASSERT_TRUE(PumpUntil([&] { return !reports.ErrorsNow().empty(); }));
        transport->Close();
        // Only the first error is compared, because a transport may poll and fail again before it
        // is closed.
        EXPECT_EQ(reports.ErrorsNow().front(), c.Error);
    }
}

TEST_F(HttpTest, APollHeldToItsTimeoutIsNoDataButADeadServerIsAnError) {
    Peers.Faults.Set("http.silence", 1);
    // Capturing starts before the transport does, so the line of its first poll can't be missed.
    Platform::LogCapture log;
    auto held = Open(Peers.Http.BaseUrl(), 2000, 300);
    // Waiting for this line proves that a poll really ran into its 300 ms limit; without it the
    // empty error list below would prove nothing.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& line : log.Texts(Platform::LogLevel::Info))
            if (line.rfind("[http] polling OPERATION_TIMEDOUT", 0) == 0) return true;
        return false;
    }));
    held->Close();
    EXPECT_TRUE(reports.ErrorsNow().empty());

    // curl reports the same OPERATION_TIMEDOUT as for the held poll, but here the 300 ms connect
    // timeout ran out. Status 0 shows that no response was received.
    auto dead = Open(DeadAddress(), 300, 3000);
    ASSERT_TRUE(PumpUntil([&] { return !reports.ErrorsNow().empty(); }));
    EXPECT_EQ(reports.ErrorsNow().front(), "can't send request: OPERATION_TIMEDOUT status: 0");
}

TEST_F(HttpTest, ASendThatFailsIsReportedWhetherSyncOrNot) {
    Peers.Faults.Set("http.hold_ms", 20000);
    auto transport = Open(Peers.Http.BaseUrl());
    // Set only after the transport is open, so both sends below meet the 500.
    Peers.Faults.Set("http.status", 500);
    transport->Send(CommandBody("auth", 1));
    transport->SendSync(CommandBody("auth", 2));
    // The polls fail too ("... status: 500"); the two sends say so without a status.
    auto sendErrors = [&] {
        const auto errors = reports.ErrorsNow();
        return std::count(errors.begin(), errors.end(), "can't send request: OK");
    };
    // One error must come from Send and one from SendSync, so two matches show that neither path
    // loses its failure.
    ASSERT_TRUE(PumpUntil([&] { return sendErrors() == 2; }));
    EXPECT_EQ(reports.SuccessesNow(), 0);
}

TEST_F(HttpTest, CloseDuringAHeldPollReturnsAtOnce) {
    Peers.Faults.Set("http.silence", 1);
    Peers.Faults.Set("http.hold_ms", TestSupport::BlockedCallTimeout.count());
    // The listen timeout is as long as the hold, so a Close that waited for the poll to end could
    // not return in the time allowed below.
    auto transport = Open(Peers.Http.BaseUrl(), 2000, static_cast<int>(TestSupport::BlockedCallTimeout.count()));
    // Close must meet a poll in progress, so the test first waits until the peer has recorded the
    // request. The "1" is the counter that Open adds to the key.
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& entry : Peers.Record.Entries())
            if (entry.Kind == "request" && entry.Text == std::string("POST /") + SessionKey + "1") return true;
        return false;
    }));
    EXPECT_TRUE(TestSupport::ReturnsWithin([&] { transport->Close(); }));
    // Gives an error posted by the aborted poll time to arrive before the list is checked.
    PumpFor(30ms);
    EXPECT_TRUE(reports.ErrorsNow().empty());
}

TEST_F(HttpTest, AForeignCertificateFailsThePoll) {
    const auto other = Testing::TestCertificates::Make(Peers.Scratch.Path() + "/other", "Other CA");
    // The transport trusts only the other authority, so the TLS handshake fails before any HTTP
    // response and the status stays 0.
    auto transport = Open(Peers.Https.BaseUrl(), 2000, 3000, other.CaPath);
    ASSERT_TRUE(PumpUntil([&] { return !reports.ErrorsNow().empty(); }));
    EXPECT_EQ(reports.ErrorsNow().front(), "can't send request: PEER_FAILED_VERIFICATION status: 0");
}

TEST_F(HttpTest, VerboseLinesNeverCarryTheSessionKey) {
    Peers.Faults.Set("http.hold_ms", 0);
    Platform::LogCapture log;
    HttpOptions options;
    options.MainThread = MainThread;
    options.Curl = &curl;
    options.Settings.Verbose = true;
    options.Pause = 10ms;
    {
        // Built directly and not through Open, because Open leaves verbosity off. Both callbacks
        // are null, which the constructor has to accept.
        ServerConnectionHttp transport(Peers.Http.BaseUrl() + "/" + SessionKey, 2000, 2000, 2000, nullptr, nullptr, options);
        // Seeing a masked request line first makes the final check meaningful: verbose lines were
        // logged, and the address was among them.
        ASSERT_TRUE(PumpUntil([&] {
            for (const auto& line : log.Texts())
                if (line.rfind("[curl] POST /***", 0) == 0) return true;
            return false;
        }));
    }
    // Scanned after the transport is destroyed, so lines logged while it closes are covered too.
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find(SessionKey), std::string::npos) << line;
}

}  // namespace
}  // namespace Modules::ServerConnection
