// The sample duel and co-op battle on the session rig, on the in-process relay and over a
// nats-server, both on a hand-driven relay clock: every client keeps the same shared round state
// at each round start, preparation end and round end, also when the relay holds envelopes back;
// and a master that stops reading for a while is waited for by every other client, whose battle
// stands still and then catches up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/payloads/shared_state.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_rig.h"
#include "core/battle_net/network_writer.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "platform/log/log_capture.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"
#include "platform/relay/relay_fault_plan.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

namespace Headless = ORV::Battle::Testing;
using Platform::Relay::RelayFaultPlan;

const std::filesystem::path Assets = CB_ASSETS_DIR;
const std::filesystem::path Battles = std::filesystem::path(CB_ASSETS_DIR).parent_path() / "tools/battle_sim/battles";

Headless::SimPack& Pack() { return SharedPack(Assets / "Storage/en", Assets / "Content/Facts"); }

enum class Relay { InProcess, Nats };

// The rig of a sample battle with the fault knobs given to every client; over NATS in a room
// of its own, the clients on the test's hand-driven clock.
struct LinkRig {
    LinkRig(Relay relay, const std::string& file, const std::string& room) {
        const auto input = Headless::ParseSquads(Headless::ReadTextFile(Battles / file));
        Options = RigOf(Pack(), input, 1);
        if (relay == Relay::InProcess) {
            Options.Relay.Faults = &Faults;
        } else {
            Platform::Relay::RelaySettings settings;
            settings.Regions = {{"local", Platform::Relay::Testing::SharedNatsServer().Url()}};
            Options.Relay.NewClient = [this, settings] {
                return Platform::Relay::MakeNatsRelayClient(settings, Clock, {&Faults});
            };
            Options.Relay.Region = "local";
            Options.Relay.Room = room;
            Options.Relay.Clock = &Clock;
        }
    }

    RelayFaultPlan Faults;
    Platform::ManualClock Clock{500.0};
    RigOptions Options;
};

std::string Name(Relay relay) { return relay == Relay::InProcess ? "in-process" : "nats"; }

std::vector<std::uint8_t> Bytes(const Payloads::SharedState& state) {
    Modules::Network::NetworkWriter writer;
    state.Serialize(writer);
    const auto bytes = writer.AsArraySegment().Bytes();
    return {bytes.begin(), bytes.end()};
}

// Every client's rounds digested alike, frame by frame.
void ExpectSameFrames(const std::vector<RigClientResult>& results) {
    ASSERT_FALSE(results.empty());
    for (std::size_t c = 1; c < results.size(); ++c) {
        ASSERT_EQ(results[c].Rounds.size(), results[0].Rounds.size()) << "client " << c;
        for (std::size_t r = 0; r < results[0].Rounds.size(); ++r) {
            EXPECT_EQ(results[c].Rounds[r].Digests, results[0].Rounds[r].Digests) << "client " << c << " round " << r;
        }
    }
}

struct Battle {
    std::string Name;
    std::string File;
};
const std::vector<Battle> SampleBattles = {{"duel", "duel.json"}, {"co-op", "coop.json"}};

TEST(SharedStateAgreement, EveryClientKeepsTheSameStateAtEveryRoundsTurningPoints) {
    struct Knobs {
        std::string Name;
        std::vector<std::pair<std::string, long long>> Set;
    };
    const std::vector<Knobs> knobs = {
        {"no faults", {}},
        {"relay.delay_ms", {{"relay.delay_ms", 120}}},
        {"relay.jitter_ms", {{"relay.jitter_ms", 90}}},
    };
    int room = 0;
    for (const Relay relay : {Relay::InProcess, Relay::Nats}) {
        for (const Battle& battle : SampleBattles) {
            for (const Knobs& knob : knobs) {
                SCOPED_TRACE(Name(relay) + ", " + battle.Name + ", " + knob.Name);
                Platform::LogCapture log;
                LinkRig link(relay, battle.File, "agreement " + std::to_string(++room));
                for (const auto& [name, value] : knob.Set) link.Faults.Set(name, value);
                std::map<std::size_t, std::vector<std::pair<std::string, std::vector<std::uint8_t>>>> moments;
                // A round's start is whole once every player's start came, each client's own
                // among them: the run of starts counts as one, as its last one left it.
                link.Options.OnSharedState = [&moments](std::size_t client, const std::string& moment,
                                                        const Payloads::SharedState& state) {
                    auto& kept = moments[client];
                    const bool start = moment.rfind("start", 0) == 0;
                    if (start && !kept.empty() && kept.back().first == "start") {
                        kept.back().second = Bytes(state);
                        return;
                    }
                    kept.emplace_back(start ? "start" : moment, Bytes(state));
                };
                SessionRig rig(link.Options);
                ASSERT_TRUE(rig.Run(1200.0));
                const auto results = rig.Results();
                ASSERT_GT(results.size(), 1u);
                ASSERT_EQ(moments.size(), results.size());
                const auto& first = moments[0];
                // Every round started, was prepared and finished, and the states carried players.
                const auto count = [&first](const std::string& what) {
                    return std::count_if(first.begin(), first.end(), [&](const auto& m) { return m.first == what; });
                };
                EXPECT_EQ(count("prepared"), static_cast<long>(results[0].History.size()));
                EXPECT_EQ(count("finished"), static_cast<long>(results[0].History.size()));
                EXPECT_EQ(count("start"), static_cast<long>(results[0].History.size()));
                for (std::size_t c = 1; c < results.size(); ++c) {
                    ASSERT_EQ(moments[c].size(), first.size()) << "client " << c;
                    for (std::size_t m = 0; m < first.size(); ++m) {
                        EXPECT_EQ(moments[c][m].first, first[m].first) << "client " << c << " moment " << m;
                        EXPECT_EQ(moments[c][m].second, first[m].second)
                            << "client " << c << " at " << first[m].first << " (moment " << m << ")";
                    }
                }
                for (const auto& client : results) EXPECT_EQ(client.Refused, 0u);
            }
        }
    }
}

TEST(DeadMaster, EveryOtherClientWaitsForAFrozenMasterAndCatchesUpWhenItComesBack) {
    const auto* game = Pack().Storage.GameSettings();
    ASSERT_NE(game, nullptr);
    const float interval = game->MasterPingInterval;
    ASSERT_GT(interval, 0.0f);
    // Shorter than the relay's disconnect time-out: the master is frozen, not gone.
    constexpr long long FreezeMs = 7000;
    int room = 0;
    for (const Relay relay : {Relay::InProcess, Relay::Nats}) {
        for (const Battle& battle : SampleBattles) {
            SCOPED_TRACE(Name(relay) + ", " + battle.Name);
            LinkRig link(relay, battle.File, "dead master " + std::to_string(++room));
            // The last frame each client simulated.
            std::map<std::size_t, std::int32_t> simulated;
            link.Options.Watch = [&simulated](std::size_t client, std::int32_t, std::int32_t frame,
                                              const Logic::FieldSnapshot&) { simulated[client] = frame; };
            SessionRig rig(link.Options);
            const std::size_t clients = rig.ClientCount();
            ASSERT_GT(clients, 1u);
            // Into the first fight.
            for (int guard = 0; simulated[clients - 1] < 60; ++guard) {
                ASSERT_LT(guard, 60 * 120);
                ASSERT_FALSE(rig.Run(1.0 / 60.0));
            }
            link.Faults.Set("relay.freeze_actor", 1);
            link.Faults.Set("relay.freeze_ms", FreezeMs);

            std::vector<std::int32_t> accepted(clients, 0);
            std::vector<int> answeredAt(clients, 0);
            std::vector<int> waitedAt(clients, -1);
            std::vector<int> resumedAt(clients, -1);
            std::vector<std::int32_t> heldFrame(clients, 0);
            const int frames = static_cast<int>(FreezeMs * 60 / 1000) + 5 * 60;
            for (int frame = 1; frame <= frames; ++frame) {
                ASSERT_FALSE(rig.Run(1.0 / 60.0));
                for (std::size_t c = 1; c < clients; ++c) {
                    SCOPED_TRACE("client " + std::to_string(c));
                    if (rig.LastAcceptedPingId(c) != accepted[c]) {
                        accepted[c] = rig.LastAcceptedPingId(c);
                        if (waitedAt[c] < 0) answeredAt[c] = frame;
                    }
                    const bool waiting = rig.WaitingForMaster(c);
                    if (waiting && waitedAt[c] < 0) {
                        waitedAt[c] = frame;
                        heldFrame[c] = simulated[c];
                    }
                    // While it waits its battle stands still.
                    if (waiting) {
                        EXPECT_EQ(simulated[c], heldFrame[c]) << "frame " << frame;
                    }
                    if (!waiting && waitedAt[c] >= 0 && resumedAt[c] < 0) resumedAt[c] = frame;
                }
            }
            for (std::size_t c = 1; c < clients; ++c) {
                SCOPED_TRACE("client " + std::to_string(c));
                ASSERT_GE(waitedAt[c], 0);
                // Within two ping intervals of the last answer (and the frame that sees it).
                EXPECT_LE(waitedAt[c] - answeredAt[c], static_cast<int>(2 * interval * 60) + 2);
                // It waits until the master is back, and no longer.
                ASSERT_GE(resumedAt[c], 0);
                EXPECT_GE(resumedAt[c], static_cast<int>(FreezeMs * 60 / 1000) - 2);
                EXPECT_LE(resumedAt[c], static_cast<int>((FreezeMs / 1000.0 + interval) * 60) + 2);
            }
            link.Faults.Clear();
            ASSERT_TRUE(rig.Run(1200.0));
            const auto results = rig.Results();
            for (const auto& client : results) {
                EXPECT_TRUE(client.Finished);
                EXPECT_EQ(client.History, results[0].History);
                EXPECT_EQ(client.Refused, 0u);
            }
            // The loop caught up: every frame of every round digested alike.
            ExpectSameFrames(results);
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
