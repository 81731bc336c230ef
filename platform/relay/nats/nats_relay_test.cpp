/*
 * Drives the NATS transport against real server processes and checks what a client reports when a
 * region is down, a token is refused, a server dies or a room is deleted under it. Calls on a
 * client only start things: results appear once Service has run, so the tests pump it in bounded
 * loops and then read the callbacks back as text lines from a transcript. Tests that stop a server
 * or need a token start one of their own; the others use the shared server.
 */
#include "platform/relay/nats/nats_relay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/log/log_capture.h"
#include "platform/relay/nats/testing/nats_rig.h"
#include "platform/relay/testing/relay_behaviour_tests.h"

namespace Platform::Relay::Testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Nats, RelayBehaviour, NatsRig);

namespace {

TEST(NatsRelay, RoomNamesOfAnyTextBecomeHexKeys) {
    // Each byte becomes two hex digits: 'a' is 61, '.' is 2e and the space 20. The characters with
    // a meaning in NATS subjects ('.', '*', '>') therefore never reach a name.
    EXPECT_EQ(RoomKey("a.b *>"), "612e62202a3e");
    EXPECT_EQ(RoomKey(""), "00");
}

TEST(NatsRelay, ARegionThatDoesNotAnswerIsNotPingedAndItsConnectTimesOut) {
    LogCapture log;
    SteadyClock clock;
    RelaySettings settings;
    settings.Regions = {{"eu", SharedNatsServer().Url()}, {"gone", "nats://127.0.0.1:1"}};
    // Time-outs of 300 ms and a single publish attempt, against the defaults of 2000 ms and three,
    // keep the wait for the dead region short.
    auto client = MakeNatsRelayClient(settings, clock, {}, NatsRelayOptions{300, 300, 1});
    RelayTranscript transcript(*client);
    std::map<std::string, Region> pinged;
    const std::thread::id main = std::this_thread::get_id();
    bool offMain = false;
    for (const char* code : {"gone", "eu"})
        client->PingRegion(code, [&](const Region& r) {
            // Accumulates with ||, so one answer on another thread is remembered even if the next
            // comes on the main one.
            offMain = offMain || std::this_thread::get_id() != main;
            pinged[r.Code] = r;
        });
    // The measurements run off the main thread; their answers come from a later step.
    for (auto start = std::chrono::steady_clock::now();
         pinged.size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30);)
        client->Service();
    // Has to stop the test here: operator[] below would insert a default Region for a missing
    // code, whose WasPinged is false, and the check on "gone" would pass without any answer.
    ASSERT_EQ(pinged.size(), 2u);
    EXPECT_FALSE(offMain);
    EXPECT_FALSE(pinged["gone"].WasPinged);
    EXPECT_TRUE(pinged["eu"].WasPinged);
    // The request is accepted although nothing answers there; the failure shows only as a callback
    // after Service.
    ASSERT_TRUE(client->ConnectToRegion("gone"));
    client->Service();
    EXPECT_EQ(transcript.Lines(), (std::vector<std::string>{"disconnected ClientTimeout"}));
}

TEST(NatsRelay, AServerThatChecksATokenAnswersBeforeTheConnectionOrRefusesAndDisconnects) {
    LogCapture log;
    NatsServer own;
    own.Start("s3cret");
    SteadyClock clock;
    RelaySettings settings;
    // Both codes lead to the same server and differ only in the token, so the second connect can
    // fail on nothing but the credentials.
    settings.Regions = {{"eu", own.Url("s3cret")}, {"us", own.Url("wrong")}};
    auto client = MakeNatsRelayClient(settings, clock);
    RelayTranscript transcript(*client);
    ASSERT_TRUE(client->ConnectToRegion("eu"));
    client->Service();
    client->Disconnect();
    client->Service();
    ASSERT_TRUE(client->ConnectToRegion("us"));
    client->Service();
    // Five lines are expected: two from the accepted connect, one from the client's own Disconnect
    // (index 2, counted but not compared) and two from the refusal. rfind(text, 0) == 0 means
    // "starts with", since the rest of the server id differs from server to server.
    const auto lines = transcript.Lines();
    ASSERT_EQ(lines.size(), 5u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("authenticated Region=eu ServerId=N", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "connected");
    EXPECT_EQ(lines[3].rfind("authentication failed: ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("Authorization"), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4], "disconnected Other");
}

TEST(NatsRelay, ALostServerDisconnectsWithClientTimeout) {
    LogCapture log;
    // A server of its own, because stopping the shared one would take it from the other tests.
    NatsServer own;
    own.Start();
    SteadyClock clock;
    RelaySettings settings;
    settings.Regions = {{"eu", own.Url()}};
    auto client = MakeNatsRelayClient(settings, clock);
    RelayTranscript transcript(*client);
    client->ConnectToRegion("eu");
    client->JoinOrCreateRoom("lost", RoomOptions{2, true});
    // 3000 rounds of at least 2 ms give the join 6 s or more before the assertion below fails.
    for (int i = 0; i < 3000 && !client->InRoom(); ++i) {
        client->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(client->InRoom());
    own.Stop();
    for (int i = 0; i < 3000 && !transcript.Has("disconnected ClientTimeout"); ++i) {
        client->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(transcript.Has("disconnected ClientTimeout"));
    EXPECT_FALSE(client->InRoom());
}

TEST(NatsRelay, TheServerTimeIsTheRelaysClockFromTheJoinOn) {
    NatsRig rig;
    RelayScene s(rig);
    s.Add();
    s.Add();
    const std::string room = s.Room("time");
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(s.Join(i, room, 2));
        // The relay stamps its records with the wall clock; the local clock is another one.
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
        // The subtraction is done unsigned, modulo 2^32, and only its result is read as signed, so
        // the gap stays right when the 32-bit milliseconds wrap: 5 minus 4294967290 gives 11.
        const auto gap = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.Client(i).ServerTimestamp()) -
                                                   static_cast<std::uint32_t>(wall));
        EXPECT_LT(std::abs(gap), 1000) << "client " << i;
    }
    // The two clients must agree with each other ten times more closely than each must with the
    // wall clock.
    const auto between = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.Client(1).ServerTimestamp()) -
                                                   static_cast<std::uint32_t>(s.Client(2).ServerTimestamp()));
    EXPECT_LT(std::abs(between), 100);
}

TEST(NatsRelay, ARoomDeletedWhileInUseDisconnectsWithException) {
    LogCapture log;
    NatsRig rig;
    RelayScene s(rig);
    s.Add();
    const std::string room = s.Room("deleted");
    ASSERT_TRUE(s.Join(1, room, 2));
    // A bare backend beside the client deletes the room, so the client under test can learn of it
    // only from the relay. The server itself stays up, which is why the cause differs from that of
    // a lost server.
    auto peer = MakeNatsBackend(rig.settings);
    std::string error;
    ASSERT_TRUE(peer->Connect("eu", error)) << error;
    peer->DeleteRoom(room);
    ASSERT_TRUE(s.Sees(1, "disconnected Exception"));
    EXPECT_FALSE(s.Client(1).InRoom());
    EXPECT_FALSE(s.Client(1).IsConnected());
}

}  // namespace
}  // namespace Platform::Relay::Testing
