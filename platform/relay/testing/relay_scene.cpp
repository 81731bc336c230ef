/*
 * Drives several relay clients in lockstep through a rig and holds the table of scripted cases
 * with the lines each client must record. A frame services the clients and then lets the rig pass
 * time; the waits for a join, a line or a stretch of time all run frames through Until, so none
 * can outlast the rig's frame ceiling. The scripts ignore what those waits return: a wait that
 * times out lets the script go on, and shows up as a transcript that differs from the expected
 * one.
 */
#include "platform/relay/testing/relay_scene.h"

#include <atomic>

namespace Platform::Relay::Testing {
namespace {

// Shared by the scenes of the process and raised once for each, so ids start at 1 and stay
// distinct even when scenes are made on several threads.
std::atomic<int> g_scenes{0};

}  // namespace

// Keeps only a reference to the rig and the pointer to the faults, so both must outlive the scene.
RelayScene::RelayScene(IRelayRig& rig, const RelayFaultPlan* faults) : _rig(rig), _faults(faults), _id(++g_scenes) {}

RelayScene::~RelayScene() {
    // Each transcript unregisters from its client as it is destroyed, so the transcripts have to
    // go while the clients still live. Going before the disconnects, they also record none of
    // them.
    _transcripts.clear();
    for (auto& client : _clients) client->Disconnect();
}

// Returns the client even when the wait for its first line hits the ceiling. The reference stays
// good as more clients are added, because the vector holds pointers.
RelayRoomClient& RelayScene::Add(int disconnectTimeoutMs) {
    RelayClientOptions options;
    options.Faults = _faults;
    _clients.push_back(_rig.NewClient(options));
    RelayRoomClient& client = *_clients.back();
    // Read after the push, so the first client is "u1", matching Client(1) and Transcript(1).
    client.SetUserId("u" + std::to_string(_clients.size()));
    client.SetDisconnectTimeout(disconnectTimeoutMs);
    // Listens before the connection is started, so that "connected" can't be missed.
    _transcripts.push_back(std::make_unique<RelayTranscript>(client));
    RelayTranscript& transcript = *_transcripts.back();
    client.ConnectToRegion(_rig.Region());
    // Whatever line comes first ends the wait, a failure or a disconnect as well as "connected".
    Until([&] { return !transcript.Lines().empty(); });
    return client;
}

std::string RelayScene::Room(const std::string& base) const {
    // In the scene with id 3, "duel" becomes "duel #3 (a.b*>)". The same base gives the same name
    // again within a scene, which is how its clients meet in one room.
    return base + " #" + std::to_string(_id) + " (a.b*>)";
}

void RelayScene::Frame() {
    for (auto& client : _clients) client->Service();
    _rig.Pass();
}

// Tests before each frame and once more after the last: with a ceiling of 3 that is up to 3 frames
// and 4 tests. A condition that already holds costs no frame.
bool RelayScene::Until(const std::function<bool()>& test) {
    for (int frame = 0; frame < _rig.FrameCeiling(); ++frame) {
        if (test()) return true;
        Frame();
    }
    return test();
}

void RelayScene::Settle(int ms) {
    const std::int64_t end = _rig.NowMs() + ms;
    // The frame ceiling still applies, so a clock that moves too little per frame ends this early
    // without notice.
    Until([&] { return _rig.NowMs() >= end; });
}

// True means that an answer came, not that the room was joined: a "join failed" line also ends the
// wait with true. False means that the request wasn't started or that no answer came in time.
bool RelayScene::Join(int n, const std::string& room, int limit, bool create) {
    RelayTranscript& transcript = Transcript(n);
    // Counted before the request, so lines from an earlier join don't end the wait, while one
    // added during the request itself still counts.
    const std::size_t before = transcript.Lines().size();
    // The create flag alone picks the call; the limit is used only when creating.
    const bool started = create ? Client(n).JoinOrCreateRoom(room, RoomOptions{limit, true}) : Client(n).JoinRoom(room);
    if (!started) return false;
    return Until([&] {
        for (std::size_t i = before; i < transcript.Lines().size(); ++i) {
            const std::string& line = transcript.Lines()[i];
            if (line.rfind("joined", 0) == 0 || line.find("failed") != std::string::npos) return true;
        }
        return false;
    });
}

bool RelayScene::Sees(int n, const std::string& line) {
    // Searches the whole transcript for an exact match, so a line recorded earlier satisfies it at
    // once. To wait for a repeat, count the lines with Starting instead.
    return Until([&] { return Transcript(n).Has(line); });
}

// Copies the lines, client 1 first, in the same shape as ConformanceCase::Expected.
std::vector<std::vector<std::string>> RelayScene::Transcripts() const {
    std::vector<std::vector<std::string>> all;
    for (const auto& transcript : _transcripts) all.push_back(transcript->Lines());
    return all;
}

std::vector<ConformanceCase> ConformanceCases() {
    // These are locals and the scripts outlive this call, so the scripts that use them capture by
    // copy.
    const RaiseEventOptions toAll{ReceiverGroup::All, EventCaching::DoNotCache, 0};
    const RaiseEventOptions toOthers{ReceiverGroup::Others, EventCaching::DoNotCache, 0};
    const RaiseEventOptions toMaster{ReceiverGroup::MasterClient, EventCaching::DoNotCache, 0};
    const RaiseEventOptions toGroup5{ReceiverGroup::All, EventCaching::DoNotCache, 5};
    return {
        {"Create",
         [](RelayScene& s) {
             s.Add();
             s.Join(1, s.Room("duel"), 2);
         },
         {{"connected", "created", "joined 1 of 1"}}},
        {"Join",
         [](RelayScene& s) {
             s.Add();
             s.Add();
             const std::string room = s.Room("duel");
             s.Join(1, room, 2);
             s.Join(2, room, 2);
             // Join waits only for the joiner's own line. Without this wait the script could end
             // before client 1 has heard of the newcomer.
             s.Sees(1, "entered 2 u2");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2"}, {"connected", "joined 2 of 2"}}},
        {"FullRoomRefusesAJoin",
         [](RelayScene& s) {
             for (int i = 0; i < 3; ++i) s.Add();
             const std::string room = s.Room("duel");
             s.Join(1, room, 2);
             s.Join(2, room, 2);
             // The room exists and already holds 2 of 2, so even a join that may create is
             // refused.
             s.Join(3, room, 2);
             s.Sees(1, "entered 2 u2");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2"},
          {"connected", "joined 2 of 2"},
          {"connected", "join failed 32765 Game full"}}},
        {"ClosedRoomRefusesAJoin",
         [](RelayScene& s) {
             for (int i = 0; i < 3; ++i) s.Add();
             const std::string room = s.Room("coop");
             s.Join(1, room, 3);
             s.Join(2, room, 3);
             // The refusal comes from the cap: lowered to 1 with two players inside, it makes the
             // next join fail as full. No line is expected for the change itself.
             s.Client(2).SetMaxPlayers(1);
             s.Join(3, room, 0, false);
             s.Sees(1, "entered 2 u2");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2"},
          {"connected", "joined 2 of 2"},
          {"connected", "join failed 32765 Game full"}}},
        {"JoinOfAMissingRoomFails",
         [](RelayScene& s) {
             s.Add();
             s.Join(1, s.Room("nowhere"), 0, false);
         },
         {{"connected", "join failed 32758 Game does not exist"}}},
        {"Leave",
         [](RelayScene& s) {
             s.Add();
             s.Add();
             const std::string room = s.Room("duel");
             s.Join(1, room, 2);
             s.Join(2, room, 2);
             s.Sees(1, "entered 2 u2");
             s.Client(2).LeaveRoom();
             // Only the player who stays gets a line; the leaver's own transcript ends at "joined
             // 2 of 2".
             s.Sees(1, "left 2");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2", "left 2"}, {"connected", "joined 2 of 2"}}},
        {"MasterLeavingSwitchesToTheLowestActor",
         [](RelayScene& s) {
             for (int i = 0; i < 3; ++i) s.Add();
             const std::string room = s.Room("coop");
             s.Join(1, room, 3);
             s.Join(2, room, 3);
             s.Join(3, room, 3);
             // Both remaining clients must know actor 3 before the master leaves, or their
             // "entered" and "left" lines could come in another order.
             s.Sees(1, "entered 3 u3");
             s.Sees(2, "entered 3 u3");
             s.Client(1).LeaveRoom();
             s.Sees(2, "master 2");
             s.Sees(3, "master 2");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2", "entered 3 u3"},
          {"connected", "joined 2 of 2", "entered 3 u3", "left 1", "master 2"},
          {"connected", "joined 3 of 3", "left 1", "master 2"}}},
        {"PlayerAndRoomProperties",
         [](RelayScene& s) {
             s.Add();
             s.Add();
             const std::string room = s.Room("coop");
             // Set before joining, so it isn't reported as a change: no line with 41 is expected.
             // The later change to 42 is, to its sender as well.
             s.Client(2).SetLocalPlayerProperties({{"esrvUserId", std::int64_t{41}}});
             s.Join(1, room, 2);
             s.Join(2, room, 2);
             s.Sees(1, "entered 2 u2");
             s.Client(1).SetRoomProperties({{"mode", std::string("coop")}});
             s.Client(2).SetLocalPlayerProperties({{"esrvUserId", std::int64_t{42}}});
             s.Sees(1, "player 2 esrvUserId=42");
             s.Sees(2, "player 2 esrvUserId=42");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2", "room mode=coop", "player 2 esrvUserId=42"},
          {"connected", "joined 2 of 2", "room mode=coop", "player 2 esrvUserId=42"}}},
        {"EventsToAllOthersTheMasterAndAGroup",
         [=](RelayScene& s) {
             for (int i = 0; i < 3; ++i) s.Add();
             const std::string room = s.Room("coop");
             for (int i = 1; i <= 3; ++i) s.Join(i, room, 3);
             s.Sees(1, "entered 3 u3");
             s.Sees(2, "entered 3 u3");
             const std::uint8_t group5[] = {5};
             // Only client 2 takes group 5, so event 100 is expected in its transcript alone,
             // although it is sent to all.
             s.Client(2).ChangeGroups({}, group5);
             s.Client(1).RaiseEvent(150, std::int32_t{1}, toAll, {});
             s.Client(1).RaiseEvent(151, std::int32_t{2}, toOthers, {});
             s.Client(2).RaiseEvent(10, std::int32_t{3}, toMaster, {});
             s.Client(1).RaiseEvent(100, std::int32_t{4}, toGroup5, {});
             // Sent last and to everyone, so its line closes each transcript and gives a wrongly
             // delivered earlier event the chance to show before it.
             s.Client(3).RaiseEvent(152, std::int32_t{5}, toAll, {});
             for (int i = 1; i <= 3; ++i) s.Sees(i, "event 152 from 3: 5");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2", "entered 3 u3", "event 150 from 1: 1",
           "event 10 from 2: 3", "event 152 from 3: 5"},
          {"connected", "joined 2 of 2", "entered 3 u3", "event 150 from 1: 1", "event 151 from 1: 2",
           "event 100 from 1: 4", "event 152 from 3: 5"},
          {"connected", "joined 3 of 3", "event 150 from 1: 1", "event 151 from 1: 2", "event 152 from 3: 5"}}},
        {"MasterLoadsASceneForTheRoom",
         [](RelayScene& s) {
             s.Add();
             s.Add();
             const std::string room = s.Room("duel");
             for (int i = 1; i <= 2; ++i) {
                 s.Client(i).SetAutomaticallySyncScene(true);
                 // Puts the load among the callbacks, so the table also checks that it follows the
                 // room's currentScene change. The index is captured by copy because the loop
                 // variable is gone by then.
                 s.Client(i).SetSceneLoader([&s, i](const std::string& scene) { s.Transcript(i).Add("load " + scene); });
             }
             s.Join(1, room, 2);
             s.Join(2, room, 2);
             s.Sees(1, "entered 2 u2");
             s.Client(2).LoadLevel("Base");  // not the master: refused
             s.Client(1).LoadLevel("CoreGameplay");
             s.Sees(2, "load CoreGameplay");
             s.Sees(1, "load CoreGameplay");
         },
         {{"connected", "created", "joined 1 of 1", "entered 2 u2", "room currentScene=CoreGameplay", "load CoreGameplay"},
          {"connected", "joined 2 of 2", "room currentScene=CoreGameplay", "load CoreGameplay"}}},
        {"OfflineModeIsARoomOfOne",
         [=](RelayScene& s) {
             s.Add();
             s.Client(1).Disconnect();
             s.Frame();
             s.Client(1).SetOfflineMode(true);
             // The online connection already left one "connected", so Sees would return at once;
             // the second one is the offline connection. "disconnected" doesn't start with the
             // prefix and isn't counted.
             s.Until([&] { return s.Transcript(1).Starting("connected").size() == 2; });
             s.Client(1).JoinRandomRoom();
             s.Sees(1, "joined 1 of 1");
             // No callback reports this, so the script writes the line itself to have it compared.
             if (s.Client(1).IsMasterClient()) s.Transcript(1).Add("is master");
             s.Client(1).RaiseEvent(10, std::int32_t{7}, toMaster, {});
             // A room of one has no others, so no line is expected for this event.
             s.Client(1).RaiseEvent(151, std::int32_t{8}, toOthers, {});
             s.Client(1).RaiseEvent(150, std::int32_t{9}, toAll, {});
             s.Sees(1, "event 150 from 1: 9");
             s.Client(1).Disconnect();
             s.Until([&] { return s.Transcript(1).Starting("disconnected").size() == 2; });
         },
         {{"connected", "disconnected DisconnectByClientLogic", "connected", "created", "joined 1 of 1", "is master",
           "event 10 from 1: 7", "event 150 from 1: 9", "disconnected DisconnectByClientLogic"}}},
    };
}

}  // namespace Platform::Relay::Testing
