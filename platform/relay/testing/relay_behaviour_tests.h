/*
 * Plays scripted rooms of several clients over a relay rig and compares the callbacks each
 * client's transcript recorded. A test builds a scene on the fixture's rig, joins its clients one
 * after another, and waits for a transcript line that shows they have met before it sets fault
 * knobs or raises events. The central check is agreement: clients must see the same records in the
 * same order, whatever delay, loss, freeze or forged input the test adds. Where nothing should
 * happen, a test lets time pass and then compares whole transcripts.
 */
#pragma once
// The behaviour tests every relay must pass, written once as a typed suite: a test executable
// instantiates it with its rig type (default-constructible, an IRelayRig).
//   INSTANTIATE_TYPED_TEST_SUITE_P(InProcess, RelayBehaviour, InProcessRig);

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/log_capture.h"
#include "platform/relay/envelope.h"
#include "platform/relay/room_entry.h"
#include "platform/relay/testing/relay_scene.h"

namespace Platform::Relay::Testing {

// Googletest builds a new fixture for each test, so the rig and the fault plan start fresh. The
// base class depends on the template parameter, which is why the tests reach these members through
// this->.
template <class Rig>
class RelayBehaviour : public ::testing::Test {
protected:
    Rig rig;
    RelayFaultPlan faults;

    // Keeps the lines that begin with one of the prefixes, in their original order. With the
    // prefixes left and master, the line "left 1" stays and "event 150 from 1: 2" goes.
    static std::vector<std::string> Only(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes) {
        std::vector<std::string> kept;
        for (const std::string& line : lines)
            for (const std::string& prefix : prefixes)
                if (line.rfind(prefix, 0) == 0) {
                    kept.push_back(line);
                    // A line that matches two prefixes is still kept only once.
                    break;
                }
        return kept;
    }
};

TYPED_TEST_SUITE_P(RelayBehaviour);

TYPED_TEST_P(RelayBehaviour, EveryClientSeesTheConformanceTablesCallbacks) {
    for (const ConformanceCase& c : ConformanceCases()) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own rig instead of the fixture's, so no rig state carries over to the
        // next case.
        TypeParam rig;
        RelayScene scene(rig);
        c.Script(scene);
        // The transcripts are compared whole, so time must pass first for late or surplus
        // callbacks to show up.
        scene.Settle();
        EXPECT_EQ(scene.Transcripts(), c.Expected);
    }
}

TYPED_TEST_P(RelayBehaviour, ClientsRaisingAtOnceUnderDelayAndJitterSeeOneOrder) {
    LogCapture log;
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("order");
    for (int i = 1; i <= 5; ++i) s.Add();
    // Client 5 is added but not joined here; it enters in the middle of the events below.
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(s.Join(i, room, 5));
    ASSERT_TRUE(s.Sees(1, "entered 4 u4"));
    // Set only after the four have met, so delay and jitter fall on the events and not on the
    // set-up.
    this->faults.Set("relay.delay_ms", 20);
    this->faults.Set("relay.jitter_ms", 40);
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    for (int round = 0; round < 10; ++round) {
        // Not waited for, so the join competes with the events for its place in the order.
        if (round == 5) s.Client(5).JoinOrCreateRoom(room, RoomOptions{5, true});
        // A single event with its own code, sent just before this sender's regular one in the same
        // frame.
        if (round == 7) s.Client(4).RaiseEvent(160, std::int32_t{-1}, toAll, {});
        // The values are unique and show sender and round: client 3 sends 3 in round 0 and 93 in
        // round 9, so 90 + sender is each sender's last.
        for (int i = 1; i <= 4; ++i) s.Client(i).RaiseEvent(150, std::int32_t{round * 10 + i}, toAll, {});
        s.Frame();
    }
    // Each sender's last event read means all of its events are in the order.
    for (int i = 1; i <= 4; ++i)
        for (int sender = 1; sender <= 4; ++sender)
            ASSERT_TRUE(s.Sees(i, "event 150 from " + std::to_string(sender) + ": " + std::to_string(90 + sender)))
                << "client " << i;
    // The newcomer's join may land anywhere among the late events, or after them.
    ASSERT_TRUE(s.Until([&] { return s.Client(5).InRoom(); }));
    // The leave comes only after clients 1 to 4 have read every sender's last event, so none of
    // the events can fall behind it.
    s.Client(4).LeaveRoom();
    for (int i : {1, 2, 3, 5}) ASSERT_TRUE(s.Sees(i, "left 4"));
    // The leaver's own leave record came, not the silence of a lost one.
    for (const std::string& line : log.Texts(LogLevel::Info)) EXPECT_EQ(line.find("declared gone"), std::string::npos) << line;
    const std::vector<std::string> kinds = {"event", "entered 5", "left"};
    const auto first = this->Only(s.Transcript(1).Lines(), kinds);
    // Four senders times ten rounds make 40 events, and the single event 160 makes 41.
    EXPECT_EQ(first.size(), 41u + 1u + 1u);  // the events, one entry, one leave
    for (int i = 2; i <= 3; ++i) EXPECT_EQ(this->Only(s.Transcript(i).Lines(), kinds), first) << "client " << i;
    // The leaver saw the same order up to where it left.
    auto fourth = this->Only(s.Transcript(4).Lines(), kinds);
    // Its own leave is missing from its list, so the list must be shorter. This also keeps the
    // iterator range below inside first.
    ASSERT_LT(fourth.size(), first.size());
    EXPECT_EQ(fourth, std::vector<std::string>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(fourth.size())));
    // The newcomer sees the same order from its own entry on.
    auto fifth = this->Only(s.Transcript(5).Lines(), kinds);
    ASSERT_FALSE(fifth.empty());
    const auto entry = std::find(first.begin(), first.end(), "entered 5 u5");
    // Needed before entry + 1 is formed, which would be out of range at the end.
    ASSERT_NE(entry, first.end());
    // Starts one past the entry, because a client's own transcript has no "entered" line for
    // itself.
    EXPECT_EQ(fifth, std::vector<std::string>(entry + 1, first.end()));
}

TYPED_TEST_P(RelayBehaviour, AKilledMasterIsDeclaredGoneOnceAndEverySurvivorSwitchesToTheSameMaster) {
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("kill");
    for (int i = 1; i <= 3; ++i) s.Add(1000);
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(s.Join(i, room, 3));
    ASSERT_TRUE(s.Sees(2, "entered 3 u3"));
    // The knob's value names the actor to kill: client 1, who joined first and is master.
    this->faults.Set("relay.kill", 1);
    ASSERT_TRUE(s.Sees(2, "master 2"));
    ASSERT_TRUE(s.Sees(3, "master 2"));
    // Waits longer than the 1000 ms given to Add, so that a second declaration by the other
    // survivor, or a late disconnect, would show in the lists below.
    s.Settle(1500);
    for (int i = 2; i <= 3; ++i) {
        // The exact list proves that the leave and the switch came once each, although both
        // survivors could notice the silence.
        EXPECT_EQ(this->Only(s.Transcript(i).Lines(), {"left", "master", "disconnected"}),
                  (std::vector<std::string>{"left 1", "master 2"}));
        EXPECT_TRUE(s.Client(i).InRoom());
    }
    EXPECT_TRUE(s.Client(2).IsMasterClient());
    EXPECT_FALSE(s.Client(3).IsMasterClient());
}

TYPED_TEST_P(RelayBehaviour, AMastersLeaveAndTheSwitchComeInTheOrderTheKnobSets) {
    struct Case {
        const char* Name;
        bool SwitchFirst;
        std::vector<std::string> Seen;
    };
    const std::vector<Case> cases = {{"leave first", false, {"left 1", "master 2"}},
                                     {"switch first", true, {"master 2", "left 1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fault plan belongs to the fixture and outlives each scene, so knobs of the previous
        // case are cleared before a new scene starts.
        this->faults.Clear();
        if (c.SwitchFirst) this->faults.Set("relay.switch_first", 1);
        RelayScene s(this->rig, &this->faults);
        // Both cases run on the same rig, so each takes a room name of its own.
        const std::string room = s.Room(c.SwitchFirst ? "switch first" : "leave first");
        for (int i = 1; i <= 3; ++i) s.Add(1000);
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(s.Join(i, room, 3));
        ASSERT_TRUE(s.Sees(2, "entered 3 u3"));
        s.Client(1).LeaveRoom();
        for (int i = 2; i <= 3; ++i) {
            // Both lines are awaited before the order is compared. These waits do not test the
            // order themselves, since in the second case "master 2" is already there when "left 1"
            // is found.
            ASSERT_TRUE(s.Sees(i, "left 1"));
            ASSERT_TRUE(s.Sees(i, "master 2"));
            EXPECT_EQ(this->Only(s.Transcript(i).Lines(), {"left", "master"}), c.Seen) << "client " << i;
        }
        EXPECT_TRUE(s.Client(2).IsMasterClient());
    }
}

TYPED_TEST_P(RelayBehaviour, AFreezeShorterThanTheTimeOutChangesNothing) {
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("short freeze");
    // The 1500 ms allowed here is well above the 600 ms freeze below.
    for (int i = 1; i <= 2; ++i) s.Add(1500);
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    const auto before = s.Transcripts();
    this->faults.Set("relay.freeze_actor", 2);
    this->faults.Set("relay.freeze_ms", 600);
    // Long enough for the 600 ms freeze and a full 1500 ms time-out after it, so a late
    // declaration would still be caught.
    s.Settle(3000);
    // Compares all callbacks of both clients, so neither the frozen one nor its peer may have
    // noticed anything.
    EXPECT_EQ(s.Transcripts(), before);
    EXPECT_TRUE(s.Client(2).InRoom());
}

TYPED_TEST_P(RelayBehaviour, AFreezeLongerThanTheTimeOutDisconnectsTheFrozenClientWithServerTimeout) {
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("long freeze");
    for (int i = 1; i <= 2; ++i) s.Add(1000);
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    this->faults.Set("relay.freeze_actor", 2);
    // Two and a half times the 1000 ms time-out, so the other client gives up on client 2 during
    // the freeze.
    this->faults.Set("relay.freeze_ms", 2500);
    ASSERT_TRUE(s.Sees(1, "left 2"));
    // The frozen client has to learn its own fate once it runs again, and report a time-out
    // instead of staying in the room.
    ASSERT_TRUE(s.Sees(2, "disconnected ServerTimeout"));
    EXPECT_FALSE(s.Client(2).InRoom());
    EXPECT_FALSE(s.Client(2).IsConnected());
    // Client 1 was master before the freeze, and the departure of client 2 must not change that.
    EXPECT_TRUE(s.Client(1).IsMasterClient());
}

TYPED_TEST_P(RelayBehaviour, AKeepAliveLongerThanAFreezeKeepsTheFrozenClientInTheRoom) {
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("kept alive");
    for (int i = 1; i <= 2; ++i) s.Add(1000);
    // In seconds: 3000 ms covers the 2500 ms freeze, which would otherwise exceed the 1000 ms
    // time-out.
    s.Client(2).SetKeepAliveInBackground(3.0f);
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    const auto before = s.Transcripts();
    this->faults.Set("relay.freeze_actor", 2);
    this->faults.Set("relay.freeze_ms", 2500);
    // The freeze and one time-out after it end at 3500 ms, so 4000 ms would reveal a late
    // declaration.
    s.Settle(4000);
    EXPECT_EQ(s.Transcripts(), before);
    EXPECT_TRUE(s.Client(2).InRoom());
}

TYPED_TEST_P(RelayBehaviour, APausedApplicationIsKeptAliveForItsKeepAliveThenDeclaredGone) {
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("paused");
    for (int i = 1; i <= 2; ++i) s.Add(1000);
    s.Client(2).SetKeepAliveInBackground(1.5f);
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    // Start of the measurement. The keep-alive of 1500 ms and the time-out of 1000 ms add up to
    // 2500 ms, and the leave may come earlier than that by at most one heartbeat interval.
    const std::int64_t paused = this->rig.NowMs();
    s.Client(2).SetApplicationPaused(true);
    ASSERT_TRUE(s.Sees(1, "left 2"));
    // Its last heartbeat went at most one interval before the keep-alive ran out.
    EXPECT_GE(this->rig.NowMs() - paused, 1500 + 1000 - RelayRoomClient::HeartbeatIntervalMs);
    EXPECT_TRUE(s.Client(2).InRoom());  // it reads nothing in the background
    s.Client(2).SetApplicationPaused(false);
    // Only after it resumes does the client find out that the room has declared it gone.
    ASSERT_TRUE(s.Sees(2, "disconnected ServerTimeout"));
    EXPECT_FALSE(s.Client(2).InRoom());
}

TYPED_TEST_P(RelayBehaviour, DuplicatesAreDroppedBySequenceWithAWarning) {
    LogCapture log;
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("duplicates");
    for (int i = 1; i <= 2; ++i) s.Add();
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    // Every second envelope is sent twice from here on.
    this->faults.Set("relay.duplicate", 2);
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    for (int value = 1; value <= 6; ++value) s.Client(1).RaiseEvent(150, std::int32_t{value}, toAll, {});
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Sees(i, "event 150 from 1: 6"));
    this->faults.Unset("relay.duplicate");
    // The copy of a last event may arrive after the event itself has been seen, so some time
    // passes before the lists and warnings are read.
    s.Settle(300);
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(s.Transcript(i).Starting("event"),
                  (std::vector<std::string>{"event 150 from 1: 1", "event 150 from 1: 2", "event 150 from 1: 3",
                                            "event 150 from 1: 4", "event 150 from 1: 5", "event 150 from 1: 6"}));
    int refusals = 0;
    for (const std::string& line : log.Texts(LogLevel::Warning))
        if (line.find("refused an envelope of actor 1") != std::string::npos &&
            line.find("(a replay or a duplicate)") != std::string::npos)
            ++refusals;
    // Six events give three copies, and two readers refuse each, which makes six. More are
    // allowed, because other envelopes of actor 1 can be doubled too.
    EXPECT_GE(refusals, 2 * 3);  // every second envelope twice, by both readers
}

TYPED_TEST_P(RelayBehaviour, ADroppedMessageIsLostForEveryClientAlike) {
    RelayScene s(this->rig, &this->faults);
    const std::string room = s.Room("drops");
    for (int i = 1; i <= 3; ++i) s.Add();
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(s.Join(i, room, 3));
    ASSERT_TRUE(s.Sees(1, "entered 3 u3"));
    ASSERT_TRUE(s.Sees(2, "entered 3 u3"));
    // Drops about half of what is sent, at random, so the checks below use wide limits instead of
    // an exact count.
    this->faults.Set("relay.drop", 50);
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    // The senders take turns: value 1 comes from client 2, value 2 from client 3 and value 3 from
    // client 1.
    for (int value = 1; value <= 40; ++value) s.Client(1 + value % 3).RaiseEvent(150, std::int32_t{value}, toAll, {});
    this->faults.Unset("relay.drop");
    // Unlike the random knob, this one loses every event with the given code, so the absence of
    // event 151 can be tested exactly.
    this->faults.Set("relay.drop_code", 151);
    s.Client(1).RaiseEvent(151, std::int32_t{0}, toAll, {});
    this->faults.Unset("relay.drop_code");
    // An end marker, raised after all the others with no drop knob set. A client that has read it
    // has no earlier event still to come.
    s.Client(1).RaiseEvent(152, std::int32_t{0}, toAll, {});
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(s.Sees(i, "event 152 from 1: 0"));
    const auto first = s.Transcript(1).Starting("event");
    EXPECT_GT(first.size(), 5u);
    // Without losses there would be 41 lines, the 40 events and the marker, so this limit proves
    // that some were dropped.
    EXPECT_LT(first.size(), 36u);
    EXPECT_EQ(s.Transcript(1).Starting("event 151"), std::vector<std::string>{});
    // An event must be lost before it enters the room's order, not on the way to a single reader;
    // otherwise these lists would differ.
    for (int i = 2; i <= 3; ++i) EXPECT_EQ(s.Transcript(i).Starting("event"), first);
}

TYPED_TEST_P(RelayBehaviour, ServerTimeStaysMonotonicAcrossTheWrap) {
    RelayScene s(this->rig, &this->faults);
    s.Add();
    ASSERT_TRUE(s.Join(1, s.Room("wrap"), 1));
    s.Settle(600);  // some heartbeats: the server clock is estimated
    const std::int64_t now = s.Client(1).ServerTimestamp();
    // Puts the server clock 300 ms before the signed 32-bit limit: with now at 1000, the next
    // stamp is near 2147483348. The sum is done in 64 bits because 2^31 does not fit in an int32.
    this->faults.Set("relay.clock_offset_ms", (std::int64_t{1} << 31) - 300 - now);
    std::int32_t last = s.Client(1).ServerTimestamp();
    bool crossed = false;
    // Running for 800 ms leaves about 500 ms after the wrap.
    const std::int64_t end = s.Rig().NowMs() + 800;
    // Used as a loop over frames: the condition compares two neighbouring stamps each time and
    // turns true only when the time is up.
    s.Until([&] {
        const std::int32_t stamp = s.Client(1).ServerTimestamp();
        // Unsigned subtraction wraps, so the step from 2147483647 to -2147483648 comes out as 1;
        // subtracting the signed values would overflow.
        const auto step = static_cast<std::int32_t>(static_cast<std::uint32_t>(stamp) - static_cast<std::uint32_t>(last));
        EXPECT_GE(step, 0) << last << " then " << stamp;
        if (last > 0 && stamp < 0) crossed = true;
        last = stamp;
        return s.Rig().NowMs() >= end;
    });
    EXPECT_TRUE(crossed);
}

// A peer that writes raw bytes onto the room's order, as anyone on the network could.
TYPED_TEST_P(RelayBehaviour, HostileEnvelopesAreRefusedWithOneWarningEachAndChangeNothing) {
    RelayScene s(this->rig);
    const std::string room = s.Room("hostile");
    for (int i = 1; i <= 2; ++i) s.Add();
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 3));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    s.Client(2).RaiseEvent(150, std::int32_t{7}, toAll, {});
    ASSERT_TRUE(s.Sees(1, "event 150 from 2: 7"));
    // Both clients must have accepted the original, or the replay below could pass as new for one
    // of them.
    ASSERT_TRUE(s.Sees(2, "event 150 from 2: 7"));
    // A recorded event of actor 2, to be replayed and altered.
    StoredRecord recorded;
    for (const StoredRecord& record : this->rig.Records(room)) {
        std::string error;
        const auto decoded = DecodeEnvelope(record.Bytes, error);
        // The room has seen a single event, the one from client 2, so this picks that record out
        // from among joins and heartbeats.
        if (decoded && decoded->Value.Kind == EnvelopeKind::Event) recorded = record;
    }
    ASSERT_FALSE(recorded.Bytes.empty());
    // Taken once for all cases, so a change made by one forged envelope would also fail every case
    // after it.
    const auto before = s.Transcripts();

    // Copies the genuine record and alters the copy, so each forged case differs from an accepted
    // envelope in one place only.
    auto forged = [&](auto change) {
        std::vector<std::uint8_t> bytes = recorded.Bytes;
        change(bytes);
        return bytes;
    };
    struct Case {
        std::string Name;
        int Subject;
        std::vector<std::uint8_t> Bytes;
        std::string Warning;
    };
    // The expected texts also fix the order of the checks. An altered body still carries its old
    // sequence but must be refused for its signature, so the signature is checked before the
    // sequence. A claimed actor that differs from the subject, or is not present, is refused
    // before the signature is looked at.
    const std::vector<Case> cases = {
        {"a replay", 2, recorded.Bytes, "refused an envelope of actor 2 in room " + room + ": sequence"},
        {"another actor's subject", 1, recorded.Bytes, "refused an envelope of actor 1 in room " + room + ": claims actor 2"},
        {"another claimed actor", 2, forged([](auto& b) { b[2] = 1; }), "claims actor 1"},
        {"a bad signature", 2, forged([](auto& b) { b[6] += 10; }), "bad signature"},
        {"an altered body", 2, forged([](auto& b) { b[EnvelopeHeaderSize + 3] ^= 1; }), "bad signature"},
        {"an actor not present", 9, forged([](auto& b) { b[2] = 9; }), "refused an envelope of actor 9 in room " + room + ": not present"},
        {"truncated", 2, std::vector<std::uint8_t>(recorded.Bytes.begin(), recorded.Bytes.begin() + 20), "truncated (20 bytes)"},
        {"oversized", 2, std::vector<std::uint8_t>(MaxEnvelopeSize + 1, 1), "oversized (65537 bytes)"},
        {"an unknown kind", 2, forged([](auto& b) { b[1] = 99; }), "unknown kind 99"},
        {"an unknown version", 2, forged([](auto& b) { b[0] = 2; }), "unknown version 2"},
        {"a wrong body length", 2, forged([](auto& b) { b[14] += 1; }), "body length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new capture for each case, so the warnings are counted from zero.
        LogCapture log;
        ASSERT_TRUE(this->rig.PublishRaw(room, c.Subject, c.Bytes));
        // Stops as soon as both clients have warned; the time that follows lets a surplus warning
        // appear.
        s.Until([&] { return log.Texts(LogLevel::Warning).size() >= 2; });
        s.Settle(50);
        int refusals = 0;
        for (const std::string& line : log.Texts(LogLevel::Warning))
            if (line.find(c.Warning) != std::string::npos) ++refusals;
        EXPECT_EQ(refusals, 2) << "one refusal by each client";
        // Together with the count above, this shows that both warnings were the expected one and
        // that nothing else was logged.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
        EXPECT_EQ(s.Transcripts(), before);
    }
}

TYPED_TEST_P(RelayBehaviour, TheRoomsEntryKeepsTheRoomsAndEachSeatsProperties) {
    RelayScene s(this->rig);
    const std::string room = s.Room("entry");
    for (int i = 1; i <= 2; ++i) s.Add();
    // Set before joining, so the value has to reach the seat with the join itself.
    s.Client(1).SetLocalPlayerProperties({{"esrvUserId", std::int64_t{11}}});
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Client(1).SetRoomProperties({{"mode", std::string("duel")}, {"round", std::int64_t{1}}}));
    ASSERT_TRUE(s.Client(2).SetLocalPlayerProperties({{"esrvUserId", std::int64_t{22}}, {"ready", true}}));
    // The empty text removes "round", while "mode" is not named and must survive.
    ASSERT_TRUE(s.Client(1).SetRoomProperties({{"round", std::string()}, {"speed", 1.5}}));
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(s.Sees(i, "room round="));
        ASSERT_TRUE(s.Sees(i, "player 2 ready=true"));
    }
    std::string error;
    const std::optional<RoomEntry> entry = DecodeRoomEntry(this->rig.EntryText(room), error);
    ASSERT_TRUE(entry.has_value()) << error;
    // Traced through both changes: mode and round are set, then round goes and speed arrives,
    // which leaves mode and speed.
    EXPECT_EQ(entry->CustomProperties, (Properties{{"mode", std::string("duel")}, {"speed", 1.5}}));
    ASSERT_EQ(entry->Seats.size(), 2u);
    EXPECT_EQ(entry->Seats[0].CustomProperties, (Properties{{"esrvUserId", std::int64_t{11}}}));
    // The later change named only ready in addition to the id, and the seat holds both. Seats
    // stand in the order of joining.
    EXPECT_EQ(entry->Seats[1].CustomProperties, (Properties{{"esrvUserId", std::int64_t{22}}, {"ready", true}}));
    // What the entry holds is what the clients read from the order.
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(s.Client(i).CurrentRoom()->CustomProperties, entry->CustomProperties);
}

TYPED_TEST_P(RelayBehaviour, AReadLimitHoldsEveryLaterRecordUntilItIsRaised) {
    RelayScene s(this->rig);
    const std::string room = s.Room("limit");
    for (int i = 1; i <= 2; ++i) s.Add();
    for (int i = 1; i <= 2; ++i) ASSERT_TRUE(s.Join(i, room, 2));
    ASSERT_TRUE(s.Sees(1, "entered 2 u2"));
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    std::vector<std::uint64_t> stored;
    for (std::int32_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(s.Client(1).RaiseEvent(150, i, toAll, {}));
        // Remembers where each event was stored in the room's order, to be used as a read limit
        // below.
        stored.push_back(s.Client(1).LastPublished());
    }
    EXPECT_LT(stored[0], stored[1]);
    EXPECT_LT(stored[1], stored[2]);
    // The limit is inclusive: event 2 at this position is still read and event 3 is held. No frame
    // runs between the raises and this call, so client 2 cannot have read ahead.
    s.Client(2).SetReadLimit(stored[1]);
    ASSERT_TRUE(s.Sees(2, "event 150 from 1: 2"));
    // Gives event 3 time to slip through if the limit did not hold.
    s.Settle();
    EXPECT_EQ(s.Client(2).ReadPosition(), stored[1]);
    EXPECT_FALSE(s.Transcript(2).Has("event 150 from 1: 3"));
    // Zero lifts the limit, and the held record must then arrive instead of being lost.
    s.Client(2).SetReadLimit(0);
    ASSERT_TRUE(s.Sees(2, "event 150 from 1: 3"));
    // Not an equality, because later records such as heartbeats may already have been read as
    // well.
    EXPECT_GE(s.Client(2).ReadPosition(), stored[2]);
}

// Googletest requires every test of this suite to be named here; one that is defined above but
// left out stops the test program with an error.
REGISTER_TYPED_TEST_SUITE_P(RelayBehaviour, HostileEnvelopesAreRefusedWithOneWarningEachAndChangeNothing,
                            AReadLimitHoldsEveryLaterRecordUntilItIsRaised,
                            TheRoomsEntryKeepsTheRoomsAndEachSeatsProperties,
                            AKeepAliveLongerThanAFreezeKeepsTheFrozenClientInTheRoom,
                            APausedApplicationIsKeptAliveForItsKeepAliveThenDeclaredGone,
                            EveryClientSeesTheConformanceTablesCallbacks,
                            ClientsRaisingAtOnceUnderDelayAndJitterSeeOneOrder,
                            AKilledMasterIsDeclaredGoneOnceAndEverySurvivorSwitchesToTheSameMaster,
                            AMastersLeaveAndTheSwitchComeInTheOrderTheKnobSets,
                            AFreezeShorterThanTheTimeOutChangesNothing,
                            AFreezeLongerThanTheTimeOutDisconnectsTheFrozenClientWithServerTimeout,
                            DuplicatesAreDroppedBySequenceWithAWarning, ADroppedMessageIsLostForEveryClientAlike,
                            ServerTimeStaysMonotonicAcrossTheWrap);

}  // namespace Platform::Relay::Testing
