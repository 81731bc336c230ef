// The sample duel and co-op battle played over a nats-server twice: once by the seats alone and
// once with a hostile peer in the room and a guest seat that forges, replays and floods. Every
// hostile message is refused with its line, and the battle is the same frame by frame.

#include "battle_client/testing/hostile_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle_client/testing/hostile_messages.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_rig.h"
#include "platform/log/log_capture.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

namespace Headless = ORV::Battle::Testing;
using Platform::Relay::RelaySettings;
using Platform::Relay::Testing::SharedNatsServer;

const std::filesystem::path Assets = CB_ASSETS_DIR;
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

Headless::SimPack& Pack() { return SharedPack(Assets / "Storage/en", Assets / "Content/Facts"); }

const Platform::SteadyClock& Clock() {
    static const Platform::SteadyClock clock;
    return clock;
}

RelaySettings Settings() {
    RelaySettings settings;
    settings.Regions = {{"local", SharedNatsServer().Url()}};
    return settings;
}

// The rig of the sample battle, its clients over the test server in a room of their own.
RigOptions RigIn(const Headless::HeadlessInput& input, const std::string& room) {
    RigOptions options = RigOf(Pack(), input, 1);
    options.Relay = {[] { return Platform::Relay::MakeNatsRelayClient(Settings(), Clock()); }, "local", room};
    return options;
}

struct Played {
    std::vector<RigClientResult> Results;
    std::vector<std::uint64_t> Kept;  // each client's kept state at the end
    std::vector<std::string> Warnings;
    // What each hostile message must leave in the warnings: a part of its line and how many
    // clients write it.
    std::map<std::string, int> Refusals;
    int Seats = 0;
    int HostileActor = 0;
};

// How many seconds of the first preparation pass before the hostile messages come.
constexpr double HostileAt = 3.0;
constexpr std::uint8_t FloodCode = 98;
constexpr int FloodCount = 300;

Played Play(const std::string& file, const std::string& room, bool hostile) {
    Platform::LogCapture log;
    const auto input = Headless::ParseSquads(Headless::ReadTextFile(Battles / file));
    SessionRig rig(RigIn(input, room));
    Played played;
    played.Seats = static_cast<int>(input.Seats.size());
    std::unique_ptr<HostilePeer> peer;
    if (hostile) {
        peer = std::make_unique<HostilePeer>(Platform::Relay::MakeNatsRelayClient(Settings(), Clock()),
                                             Platform::Relay::MakeNatsBackend(Settings()), "local", room);
        peer->Join();
        rig.AddPeer(*peer);
        played.HostileActor = peer->Actor();
    }
    EXPECT_FALSE(rig.Run(HostileAt));
    rig.Deliver();
    if (hostile) {
        const int seats = played.Seats;
        const std::string h = std::to_string(peer->Actor());
        const std::string relay = "relay: refused an envelope of actor ";
        const std::string in = " in room " + room + ": ";
        // Forged senders and a replay, as raw envelopes: every reader refuses each, the peer too.
        peer->PublishOnSubjectOf(1);
        peer->ClaimToBe(1);
        peer->SignAs(1);
        EXPECT_TRUE(peer->Replay(1));
        rig.Deliver();
        played.Refusals[relay + "1" + in + "claims actor " + h] += seats + 1;
        played.Refusals[relay + h + in + "claims actor 1"] += seats + 1;
        played.Refusals[relay + "1" + in + "bad signature"] += seats + 1;
        played.Refusals[relay + "1" + in + "sequence "] += seats + 1;

        const auto& guest = input.Seats[1];
        const HostileSender sender{guest.PlayerId, guest.Team, guest.Order, SessionRig::UserIdOf(guest.PlayerId),
                                   input.Seats[0].PlayerId, input.Seats[0].Rounds[0][0].Card};
        auto gate = [](std::uint8_t code, const std::string& actor, const std::string& reason) {
            return "] refused " + std::to_string(code) + " from actor " + actor + ": " + reason;
        };
        // The peer as the actor it is: every seat's gate refuses it (the master's alone for what
        // goes to the master).
        for (const HostileMessage& m : HostileStrangerMessages(sender)) {
            using Platform::Relay::ReceiverGroup;
            peer->Raise(m.Code, m.Content, m.ToMaster ? ReceiverGroup::MasterClient : ReceiverGroup::All);
            rig.Deliver();
            played.Refusals[gate(m.Code, h, m.Reason)] += m.ToMaster ? 1 : seats;
        }
        // The guest's own client, to the master or to every client, itself included.
        for (const HostileMessage& m : HostileSeatMessages(sender)) {
            if (m.ToMaster) rig.RaiseToMaster(1, m.Code, m.Content);
            else rig.RaiseToAll(1, m.Code, m.Content);
            rig.Deliver();
            played.Refusals[gate(m.Code, "2", m.Reason)] += m.ToMaster ? 1 : seats;
        }
        // A flood inside one second of the relay's clock (the server's, on this machine), then the
        // next second, whose first record of the peer brings the summary line.
        auto msInSecond = [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
        };
        while (msInSecond() < 50 || msInSecond() > 150) rig.Deliver();
        peer->Flood(FloodCode, std::any{}, FloodCount);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < until) {
            rig.Deliver();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        rig.Deliver();
    }
    rig.Deliver();
    EXPECT_TRUE(rig.Run(1200.0));
    played.Results = rig.Results();
    played.Kept = rig.Digests();
    played.Warnings = log.Texts(Platform::LogLevel::Warning);
    if (peer) rig.RemovePeer(*peer);
    return played;
}

int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

struct Battle {
    std::string Name;
    std::string File;
};

TEST(HostilePeer, EveryHostileMessageIsRefusedWithItsLineAndTheBattleIsTheOneWithoutIt) {
    for (const Battle& battle : std::vector<Battle>{{"duel", "duel.json"}, {"co-op", "coop.json"}}) {
        SCOPED_TRACE(battle.Name);
        const Played clean = Play(battle.File, battle.Name + " clean", false);
        const Played hostile = Play(battle.File, battle.Name + " hostile", true);

        // The seats alone refuse nothing.
        EXPECT_EQ(Count(clean.Warnings, "refused"), 0);
        for (const auto& [part, count] : hostile.Refusals) EXPECT_EQ(Count(hostile.Warnings, part), count) << part;
        // The flood: what passes the relay's cut reaches the gates and is refused there; every
        // reader writes one summary of what it cut.
        const std::string h = std::to_string(hostile.HostileActor);
        const std::string flood = "] refused " + std::to_string(FloodCode) + " from actor " + h;
        const int flooded = Count(hostile.Warnings, flood + ": unknown code");
        EXPECT_GT(flooded, 0);
        EXPECT_LE(flooded, hostile.Seats * 200);
        EXPECT_EQ(Count(hostile.Warnings, "envelopes of actor " + h + " above 200 per second"), hostile.Seats + 1);
        // Nothing else: every warning is one of those or one the clean battle wrote too.
        for (const std::string& line : hostile.Warnings) {
            bool known = std::find(clean.Warnings.begin(), clean.Warnings.end(), line) != clean.Warnings.end() ||
                         line.find(flood) != std::string::npos ||
                         line.find("envelopes of actor " + h + " above 200") != std::string::npos;
            for (const auto& [part, count] : hostile.Refusals) known = known || line.find(part) != std::string::npos;
            EXPECT_TRUE(known) << line;
        }

        ASSERT_EQ(hostile.Results.size(), clean.Results.size());
        EXPECT_EQ(hostile.Kept, clean.Kept);
        for (std::size_t k = 0; k < clean.Results.size(); ++k) {
            SCOPED_TRACE("client " + std::to_string(k));
            const auto& want = clean.Results[k];
            const auto& got = hostile.Results[k];
            EXPECT_TRUE(got.Finished);
            EXPECT_EQ(got.Winner, want.Winner);
            EXPECT_EQ(got.History, want.History);
            EXPECT_EQ(got.Commands, want.Commands);
            EXPECT_EQ(got.Squads, want.Squads);
            ASSERT_EQ(got.Rounds.size(), want.Rounds.size());
            ASSERT_FALSE(want.Rounds.empty());
            for (std::size_t r = 0; r < want.Rounds.size(); ++r) {
                EXPECT_GT(want.Rounds[r].Digests.size(), 2u);
                EXPECT_EQ(got.Rounds[r].Digests, want.Rounds[r].Digests) << "round " << r;
                EXPECT_EQ(got.Rounds[r].LastFrame, want.Rounds[r].LastFrame);
                EXPECT_EQ(got.Rounds[r].Winner, want.Rounds[r].Winner);
                EXPECT_EQ(got.Rounds[r].BlueCastle, want.Rounds[r].BlueCastle);
                EXPECT_EQ(got.Rounds[r].RedCastle, want.Rounds[r].RedCastle);
            }
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
