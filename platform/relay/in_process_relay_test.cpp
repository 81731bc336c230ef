/*
 * Runs the shared relay behaviour suite on the in-process rig and adds cases that need the relay
 * object itself, such as servers made unreachable, entries put in by hand and creates made to
 * fail. Most cases build a RelayScene, add clients numbered from 1, join them to a room and
 * compare transcripts of the callbacks they received. Callbacks arrive while the clients are
 * serviced, so a test has to step or settle the scene before it reads what they reported.
 */
#include "platform/relay/in_process_relay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/engine/preferences.h"
#include "platform/log/log_capture.h"
#include "platform/relay/envelope.h"
#include "platform/relay/room_records.h"
#include "platform/relay/testing/in_process_rig.h"
#include "platform/relay/testing/relay_behaviour_tests.h"

namespace Platform::Relay::Testing {

INSTANTIATE_TYPED_TEST_SUITE_P(InProcess, RelayBehaviour, InProcessRig);

namespace {

// Each test gets a new rig, so a ping, refusal or entry changed in one does not reach the next.
class InProcessRelayTest : public ::testing::Test {
protected:
    InProcessRig rig;
    RelayFaultPlan faults;

    // Counts warning lines that contain the part, so a test can demand an exact number of them and
    // not merely that one exists.
    int Warnings(const LogCapture& log, const std::string& part) {
        int count = 0;
        for (const std::string& line : log.Texts(LogLevel::Warning))
            if (line.find(part) != std::string::npos) ++count;
        return count;
    }
};

TEST_F(InProcessRelayTest, ConnectWithDefaultSettingsTakesTheBestRegionAndKeepsIt) {
    // The process id keeps test processes running at the same time from sharing a preferences
    // file.
    const auto folder = std::filesystem::temp_directory_path() / ("relay_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::Preferences preferences(folder / "preferences.json");
    RelayClientOptions options;
    options.Preferences = &preferences;
    auto client = rig.relay.NewClient(options);
    RelayTranscript transcript(*client);
    // The regions are measured off the main thread; a later step connects to the best.
    auto connect = [&] {
        ASSERT_TRUE(client->ConnectUsingSettings());
        // While the first connect is under way, both ways of starting another must be refused.
        EXPECT_FALSE(client->ConnectUsingSettings());
        EXPECT_FALSE(client->ConnectToRegion("eu"));
        // The short real sleep gives the measuring thread time to finish, and the frame ceiling
        // makes a connect that never completes fail the test instead of hanging it.
        for (int frame = 0; frame < rig.FrameCeiling() && !client->IsConnected(); ++frame) {
            client->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(client->IsConnected());
    };

    connect();
    client->Service();
    EXPECT_EQ(transcript.Lines(), (std::vector<std::string>{"connected"}));
    EXPECT_EQ(client->RegionCode(), "eu");
    EXPECT_EQ(preferences.GetString(RelayRoomClient::BestRegionKey), "eu");
    const auto regions = client->EnabledRegions();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].Code, "eu");
    EXPECT_EQ(regions[0].Ping, 30);
    EXPECT_TRUE(regions[1].WasPinged);
    client->Disconnect();

    // The kept region is taken again even when another one became better ...
    rig.relay.SetPing("us", 5);
    // At 5 against 30 a new measurement would choose us, so getting eu shows that the kept
    // preference was used.
    connect();
    EXPECT_EQ(client->RegionCode(), "eu");
    client->Disconnect();
    // ... until the preference is deleted, which makes a full measurement.
    client->DeleteBestRegionPreference();
    connect();
    EXPECT_EQ(client->RegionCode(), "us");
    client->Disconnect();

    // A connect given up while the regions are measured ends as a disconnect the client asked for.
    client->Service();
    // The step before this lets the previous disconnect be reported, so that only lines caused by
    // the abandoned connect are compared below.
    const std::size_t before = transcript.Lines().size();
    ASSERT_TRUE(client->ConnectUsingSettings());
    client->Disconnect();
    // Gives a measurement that finishes late the chance to connect after all. The transcript must
    // gain the one disconnect line and no connected line.
    for (int frame = 0; frame < 20; ++frame) client->Service();
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(std::vector<std::string>(transcript.Lines().begin() + static_cast<std::ptrdiff_t>(before), transcript.Lines().end()),
              (std::vector<std::string>{"disconnected DisconnectByClientLogic"}));
    std::filesystem::remove_all(folder);
}

TEST_F(InProcessRelayTest, APingerReportsOnALaterServiceOnTheMainThreadAndARegionThatDoesNotAnswerIsNotPinged) {
    auto client = rig.relay.NewClient();
    rig.relay.SetReachable("us", false);
    std::map<std::string, Region> done;
    const std::thread::id main = std::this_thread::get_id();
    bool offMain = false;
    // Covers a region that answers, a known one that is unreachable and one that does not exist.
    // All three must report, or the loop below runs to its ceiling and the size check fails.
    for (const char* code : {"eu", "us", "nowhere"})
        client->PingRegion(code, [&](const Region& region) {
            // Accumulated over the calls, so one callback on a wrong thread is not hidden by a
            // later correct one.
            offMain = offMain || std::this_thread::get_id() != main;
            done[region.Code] = region;
        });
    // Nothing may be reported from inside PingRegion itself.
    EXPECT_TRUE(done.empty());
    for (int frame = 0; frame < rig.FrameCeiling() && done.size() < 3; ++frame) {
        client->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Checked before the lookups below, because indexing the map with a missing code would insert
    // a default Region.
    ASSERT_EQ(done.size(), 3u);
    EXPECT_FALSE(offMain);
    EXPECT_TRUE(done["eu"].WasPinged);
    EXPECT_EQ(done["eu"].Ping, 30);
    EXPECT_FALSE(done["us"].WasPinged);
    EXPECT_FALSE(done["nowhere"].WasPinged);
    EXPECT_TRUE(client->EnabledRegions()[0].WasPinged);
}

TEST_F(InProcessRelayTest, AServerThatChecksCredentialsAnswersBeforeTheConnectionOrRefusesAndDisconnects) {
    LogCapture log;
    rig.relay.SetAuthenticationAnswer("eu", {{"Token", "t1"}});
    rig.relay.SetAuthenticationRefusal("us", "bad credentials");
    auto client = rig.relay.NewClient();
    RelayTranscript transcript(*client);
    ASSERT_TRUE(client->ConnectToRegion("eu"));
    client->Service();
    client->Disconnect();
    client->Service();
    // The call returns true although the server will refuse: it says only that the attempt began,
    // and the outcome comes through the callbacks.
    ASSERT_TRUE(client->ConnectToRegion("us"));
    client->Service();
    // The answer must come before the connected line. The refusal must end in a disconnect with
    // reason Other, without a connected line in between.
    EXPECT_EQ(transcript.Lines(), (std::vector<std::string>{"authenticated Token=t1", "connected", "disconnected DisconnectByClientLogic",
                                                            "authentication failed: bad credentials", "disconnected Other"}));
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(Warnings(log, "region us refused the credentials: bad credentials"), 1);
}

TEST_F(InProcessRelayTest, ARegionThatDoesNotAnswerOrIsLostDisconnectsWithClientTimeout) {
    LogCapture log;
    RelayScene s(rig);
    rig.relay.SetReachable("eu", false);
    // The client is added while its region is unreachable, so its connection is never made. The
    // second client below connects first and loses the server afterwards; both must report the
    // same reason.
    s.Add();
    EXPECT_EQ(s.Transcript(1).Lines(), (std::vector<std::string>{"disconnected ClientTimeout"}));
    EXPECT_FALSE(s.Client(1).IsConnected());

    rig.relay.SetReachable("eu", true);
    s.Add();
    ASSERT_TRUE(s.Join(2, s.Room("lost"), 2));
    rig.relay.SetReachable("eu", false);
    ASSERT_TRUE(s.Sees(2, "disconnected ClientTimeout"));
    EXPECT_FALSE(s.Client(2).InRoom());
}

TEST_F(InProcessRelayTest, BadRoomEntriesRefuseTheJoinWithTheReason) {
    struct Case {
        std::string Entry;
        std::string Reason;
    };
    // 64 hex digits make the 32 bytes a seat's key needs, so the cases that use it fail only for
    // the reason they name.
    const std::string key(64, 'a');
    // Each entry breaks one rule and leaves the rest acceptable. For the seat limit, maxPlayers is
    // 1 while two seats with different actors are listed, which gives "2 seats above the limit 1".
    const std::vector<Case> cases = {
        {"not json", "not a JSON object"},
        {R"({"nextActor":2,"publishUserId":true,"seats":[]})", "missing maxPlayers"},
        {R"({"maxPlayers":2,"nextActor":2,"publishUserId":true})", "missing seats"},
        {R"({"maxPlayers":1,"nextActor":4,"publishUserId":true,"seats":[{"actor":1,"userId":"a","key":")" + key +
             R"("},{"actor":2,"userId":"b","key":")" + key + R"("}]})",
         "2 seats above the limit 1"},
        {R"({"maxPlayers":3,"nextActor":4,"publishUserId":true,"seats":[{"actor":1,"userId":"a","key":")" + key +
             R"("},{"actor":1,"userId":"b","key":")" + key + R"("}]})",
         "duplicate actor 1"},
        {R"({"maxPlayers":3,"nextActor":2,"publishUserId":true,"seats":[{"actor":1,"userId":"a","key":"zz"}]})",
         "a seat's key is not 32 hex bytes"},
        {R"({"maxPlayers":3,"nextActor":2,"publishUserId":true,"seats":[],"properties":{"a":{"b":1}}})", "bad room properties"},
        {R"({"maxPlayers":3,"nextActor":2,"publishUserId":true,"seats":[],"properties":[1]})", "bad room properties"},
        {R"({"maxPlayers":3,"nextActor":2,"publishUserId":true,"seats":[{"actor":1,"userId":"a","key":")" + key +
             R"(","properties":{"x":null}}]})",
         "bad properties of seat 1"},
    };
    RelayScene s(rig);
    s.Add();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry);
        const std::string room = s.Room("bad " + c.Reason);
        // Putting the entry in first makes the join read an existing room instead of creating one.
        rig.relay.PutEntryText("eu", room, c.Entry);
        // Join returns true here although the client is refused, so the outcome has to be read
        // from the transcript and InRoom.
        ASSERT_TRUE(s.Join(1, room, 2));
        EXPECT_EQ(s.Transcript(1).Lines().back(), "join failed 32752 bad room entry: " + c.Reason);
        EXPECT_FALSE(s.Client(1).InRoom());
    }
}

TEST_F(InProcessRelayTest, AServerFailingCreatesFailsThatManyNewRoomsAndNoJoinOfAnExistingOne) {
    RelayScene s(rig);
    s.Add();
    s.Add();
    const std::string room = s.Room("failing creates");
    // With a count of 2, the two attempts in the loop use it up and the third join creates the
    // room.
    rig.relay.FailCreates("eu", 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(s.Join(1, room, 2));
        EXPECT_EQ(s.Transcript(1).Lines().back(), "create failed 32752 the relay did not store the room's entry");
        // HasRoom also sees a room without an entry, so this proves that the failed create left
        // nothing behind.
        EXPECT_FALSE(rig.relay.HasRoom("eu", room));
    }
    ASSERT_TRUE(s.Join(1, room, 2));
    EXPECT_TRUE(s.Client(1).InRoom());
    // This count is not spent: a write fails this way only when the room has no entry yet, and
    // here the first client already stored one.
    rig.relay.FailCreates("eu", 1);
    ASSERT_TRUE(s.Join(2, room, 2));
    EXPECT_TRUE(s.Client(2).InRoom());
}

TEST_F(InProcessRelayTest, AFloodAbove200PerSecondIsCutWithOneSummaryLinePerSecond) {
    RelayScene s(rig);
    const std::string room = s.Room("flood");
    for (int i = 1; i <= 2; ++i) s.Add();
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    // Made after the joins, so that only warnings from the flood are counted.
    LogCapture log;
    // The limit counts per second, and a flood that straddled two seconds could pass more than
    // 200. At 12340 ms this settles 660 ms, up to 13000.
    s.Settle(1000 - rig.NowMs() % 1000);  // a fresh second of the relay's clock
    const RaiseEventOptions toOthers{ReceiverGroup::Others, EventCaching::DoNotCache, 0};
    for (int value = 0; value < 300; ++value) s.Client(2).RaiseEvent(150, std::int32_t{value}, toOthers, {});
    // Runs past the end of the flooded second, so the summary line for it can be written.
    s.Settle(1500);
    const auto events = s.Transcript(1).Starting("event");
    // Of the 300 events raised, at most 200 may pass; the lower bound allows up to ten fewer, but
    // not a reader that drops the whole burst.
    EXPECT_GE(events.size(), 190u);
    EXPECT_LE(events.size(), 200u);
    EXPECT_EQ(Warnings(log, "envelopes of actor 2 above 200 per second"), 2);  // one per reader
}

TEST_F(InProcessRelayTest, TheLastLeaverTakesTheRoomAway) {
    RelayScene s(rig);
    const std::string room = s.Room("last");
    for (int i = 1; i <= 2; ++i) s.Add();
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    s.Client(1).LeaveRoom();
    // Asked right after LeaveRoom with no step in between, so the room must stay or go within the
    // call itself. It stays here because the second player is still in it.
    EXPECT_TRUE(rig.relay.HasRoom("eu", room));
    s.Client(2).LeaveRoom();
    EXPECT_FALSE(rig.relay.HasRoom("eu", room));
}

TEST_F(InProcessRelayTest, TheRoomViewFollowsTheOrder) {
    RelayScene s(rig);
    const std::string room = s.Room("view");
    for (int i = 1; i <= 2; ++i) s.Add();
    // Set before the join, so the properties have to reach the other client together with the new
    // player.
    s.Client(2).SetLocalPlayerProperties({{"esrvUserId", std::int64_t{5}}});
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    // The new limit is below the two players present. It must show in the view without putting
    // anyone out, so the count stays 2 while the maximum becomes 1.
    s.Client(1).SetMaxPlayers(1);
    s.Settle(50);
    // Both views are checked, as the client that did not make the change must reach the same state
    // from the records.
    for (int i = 1; i <= 2; ++i) {
        const auto view = s.Client(i).CurrentRoom();
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->Name, room);
        EXPECT_EQ(view->PlayerCount(), 2);
        EXPECT_EQ(view->MaxPlayers, 1);
        ASSERT_NE(view->Find(2), nullptr);
        EXPECT_EQ(view->Find(2)->UserId, "u2");
        EXPECT_EQ(view->Find(2)->CustomProperties.at("esrvUserId"), PropertyValue(std::int64_t{5}));
        EXPECT_TRUE(view->Find(1)->IsMasterClient);
    }
    EXPECT_EQ(s.Client(2).LocalPlayer().ActorNumber, 2);
    EXPECT_TRUE(s.Client(2).LocalPlayer().IsLocal);
}

struct Note {
    std::string Text;
};

// Notes travel as their raw text; an empty text does not decode.
void RegisterNote(IRoomClient& client) {
    // The serializer returns a span into this string, so the text must outlive the call. Each
    // registration has its own string, and a span is valid until that client serializes its next
    // note.
    auto scratch = std::make_shared<std::string>();
    ASSERT_TRUE(client.RegisterType(
        typeid(Note), 7,
        [scratch](const std::any& content) {
            *scratch = std::any_cast<Note>(content).Text;
            return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(scratch->data()), scratch->size());
        },
        [](std::span<const std::uint8_t> bytes) -> std::any {
            if (bytes.empty()) throw std::out_of_range("no text");
            return Note{std::string(bytes.begin(), bytes.end())};
        }));
}

// Sends a good note, an empty one and another good one. The empty note encodes to no bytes and its
// decoder throws, so it must cost one warning and not stop the third from arriving.
TEST_F(InProcessRelayTest, RegisteredContentArrivesAsANewValueAndUndecodableContentIsDroppedWithAWarning) {
    RelayScene s(rig);
    const std::string room = s.Room("content");
    for (int i = 1; i <= 2; ++i) {
        s.Add();
        // Both sides need the registration: the sender to encode a note and the receiver to decode
        // it.
        RegisterNote(s.Client(i));
    }
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    std::vector<std::string> notes;
    struct Reader final : IOnEventCallback {
        std::vector<std::string>& Notes;
        explicit Reader(std::vector<std::string>& notes) : Notes(notes) {}
        void OnEvent(const EventData& event) override {
            // The pointer form of any_cast gives null for other content, so events that carry no
            // Note are skipped without an exception.
            if (const auto* note = std::any_cast<Note>(&event.CustomData)) Notes.push_back(note->Text);
        }
    } reader(notes);
    s.Client(2).AddCallbackTarget(reader);
    LogCapture log;
    const RaiseEventOptions toOthers{ReceiverGroup::Others, EventCaching::DoNotCache, 0};
    ASSERT_TRUE(s.Client(1).RaiseEvent(150, Note{"first"}, toOthers, {}));
    ASSERT_TRUE(s.Client(1).RaiseEvent(150, Note{""}, toOthers, {}));
    ASSERT_TRUE(s.Client(1).RaiseEvent(150, Note{"third"}, toOthers, {}));
    // A double has no registered type here, so the raise itself throws at the sender.
    EXPECT_THROW(s.Client(1).RaiseEvent(150, 2.5, toOthers, {}), std::invalid_argument);
    ASSERT_TRUE(s.Sees(2, "event 150 from 1: none"));
    s.Settle(100);
    EXPECT_EQ(notes, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(Warnings(log, "relay: event 150 of actor 1 dropped: payload type 7: no text"), 1);
    // The reader is destroyed before the scene, which was declared earlier, so it is removed while
    // both still exist.
    s.Client(2).RemoveCallbackTarget(reader);
}

TEST_F(InProcessRelayTest, ACallbackThatLeavesTheRoomEndsTheReadingOfItsRecords) {
    RelayScene s(rig);
    const std::string room = s.Room("leave inside");
    for (int i = 1; i <= 3; ++i) s.Add();
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(s.Join(i, room, 3));
    ASSERT_TRUE(s.Sees(3, "joined 3 of 3"));
    struct Leaver final : IInRoomCallbacks {
        IRoomClient& Client;
        explicit Leaver(IRoomClient& client) : Client(client) {}
        // Leaves from inside a callback, while the client is still working through the room's
        // records.
        void OnPlayerLeftRoom(const Player&) override { Client.LeaveRoom(); }
    } leaver(s.Client(3));
    s.Client(3).AddInRoomTarget(leaver);
    // The order now holds player 1's leaving and then an event for everyone. Client 3 leaves on
    // reading the first, so the event after it must not reach that client although it was
    // addressed.
    s.Client(1).LeaveRoom();
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    s.Client(2).RaiseEvent(150, std::int32_t{1}, toAll, {});
    ASSERT_TRUE(s.Sees(2, "left 3"));
    s.Settle(100);
    EXPECT_FALSE(s.Client(3).InRoom());
    EXPECT_TRUE(s.Client(3).IsConnected());
    EXPECT_EQ(s.Transcript(3).Starting("event"), std::vector<std::string>{});
    // Player 1 was the master and both 1 and 3 have left, which leaves only player 2.
    EXPECT_TRUE(s.Client(2).IsMasterClient());
    s.Client(3).RemoveInRoomTarget(leaver);
}

}  // namespace
}  // namespace Platform::Relay::Testing
