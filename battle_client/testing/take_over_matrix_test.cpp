/*
 * Plays whole battles in which one or two clients leave at a chosen moment, and checks that the
 * survivors finish with the same result and never more than one authority. Rows builds the
 * combinations of mode, leaver, moment and switch order, and PlayRow runs one of them on either
 * relay. There, shared-state callbacks of a staying client fill the counters, a per-frame check
 * decides from them when the leave is due, and the results are compared after the end. A separate
 * test does the same with sample battles and compares the digests of each round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/payloads/shared_state.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/session_rig.h"
#include "platform/log/log_capture.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"
#include "platform/relay/relay_fault_plan.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

using Logic::Team;
using Logic::WinnerType;

enum class Relay { InProcess, Nats };
enum class Who { Master, Other, BothOpponents };
enum class When { BeforeFirstRound, Preparation, PickTurn, Fight, Pause, LastPause };

const char* Name(Who who) {
    switch (who) {
        case Who::Master: return "the master";
        case Who::Other: return "a non-master";
        default: return "both opponents";
    }
}

const char* Name(When when) {
    switch (when) {
        case When::BeforeFirstRound: return "before the first round";
        case When::Preparation: return "in a preparation";
        case When::PickTurn: return "in its own pick turn";
        case When::Fight: return "in a fight";
        case When::Pause: return "in the pause after a round";
        default: return "in the pause after the last round";
    }
}

// The moments the client that stays saw, counted.
struct Moments {
    // Counted per seat, not per round: IsTime takes as many starts as there are seats for one full
    // round.
    int Starts = 0;
    int Prepared = 0;
    int Finished = 0;
    // Raised by the per-frame check in PlayRow, not by a shared-state moment, so it runs on before
    // any round has started.
    int Frames = 0;
};

// Client 0 (seat 1, Blue) is the master; in co-op seat 2 is its teammate, seats 3 and 4 the
// opponents (clients 2 and 3, seat 3 picking first in round 0 like seat 1).
std::vector<std::size_t> Leavers(Logic::FightMode mode, Who who) {
    // These are zero-based client indices, one less than the seat ids. The default pair exists
    // only among the four clients of co-op, so Rows must not combine BothOpponents with a duel.
    switch (who) {
        case Who::Master: return {0};
        case Who::Other: return {mode == Logic::FightMode::Duel ? std::size_t{1} : std::size_t{2}};
        default: return {2, 3};
    }
}

// The moment of the leave, seen by the client that stays: a leave in round 1's preparation
// finds the round-0 pickers out of their turn (the pick order swapped).
bool IsTime(When when, Logic::FightMode mode, const Moments& m, int& fightFrames) {
    // In co-op a pick turn is reached at 4 starts, all of round 0, and the preparation at 8, when
    // round 1 has started too. A duel's preparation needs only the 2 starts of round 0.
    const int seats = mode == Logic::FightMode::Duel ? 2 : 4;
    switch (when) {
        // Holds only while no start has been seen. If the first one came before the second frame,
        // the leave would never be due and PlayRow would fail on its check that somebody left.
        case When::BeforeFirstRound: return m.Frames >= 2 && m.Starts == 0;
        case When::Preparation: return mode == Logic::FightMode::Duel ? m.Starts >= seats : m.Starts >= 2 * seats;
        case When::PickTurn: return m.Starts >= seats;
        case When::Fight:
            if (m.Prepared == 0) return false;
            // Counts calls, not time: the leave falls on the 20th check after the first prepared
            // moment. The counter belongs to the caller, so this must be asked only once a frame.
            return ++fightFrames >= 20;
        case When::Pause: return m.Finished >= 1;
        default: return m.Finished >= 2;
    }
}

struct Row {
    Logic::FightMode Mode;
    Who Leaves;
    When At;
    // The relay tells the master's switch before the leaver's leave (else after it).
    bool SwitchFirst = false;
};

// Gives 39 rows: a duel has 5 moments, doubled for the master, plus 5 for the other client, 15 in
// all; co-op has 6 moments, doubled for the master, plus 6 for each of the other two choices, 24
// in all.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
        for (auto who : {Who::Master, Who::Other, Who::BothOpponents}) {
            if (who == Who::BothOpponents && mode == Logic::FightMode::Duel) continue;
            for (auto when : {When::BeforeFirstRound, When::Preparation, When::PickTurn, When::Fight, When::Pause,
                              When::LastPause}) {
                // A duel's preparation is every seat's turn at once.
                if (when == When::PickTurn && mode == Logic::FightMode::Duel) continue;
                rows.push_back({mode, who, when});
                // Only a master's leave switches the master.
                if (who == Who::Master) rows.push_back({mode, who, when, true});
            }
        }
    }
    return rows;
}

RigOptions OptionsOf(Logic::FightMode mode) {
    if (mode == Logic::FightMode::Duel) return {mode, {{1, Team::Blue, 0}, {2, Team::Red, 0}}};
    return {mode, {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1}}};
}

// Each ASSERT here ends only this function, which is enough because the tests that call it do
// nothing afterwards.
void PlayRow(const Row& row, Relay relay) {
    SCOPED_TRACE(std::string(row.Mode == Logic::FightMode::Duel ? "duel, " : "co-op, ") + Name(row.Leaves) +
                 " leaves " + Name(row.At) + (row.SwitchFirst ? ", switch first" : "") +
                 (relay == Relay::Nats ? ", nats" : ", in-process"));
    Platform::LogCapture log;
    RigOptions options = OptionsOf(row.Mode);
    Platform::Relay::RelayFaultPlan faults;
    if (row.SwitchFirst) faults.Set("relay.switch_first", 1);
    options.Relay.Faults = &faults;
    const std::vector<std::size_t> leavers = Leavers(row.Mode, row.Leaves);
    const std::size_t clients = options.Seats.size();
    // The lowest client that stays: client 1 when the master leaves, otherwise client 0. Its
    // moments time the leave and its result is the one the others are compared with.
    std::size_t observer = 0;
    while (std::find(leavers.begin(), leavers.end(), observer) != leavers.end()) ++observer;
    auto moments = std::make_shared<Moments>();
    options.OnSharedState = [moments, observer](std::size_t client, const std::string& moment,
                                                const Payloads::SharedState&) {
        if (client != observer) return;
        // Matches by prefix, so any moment whose text begins with "start" counts, whatever
        // follows; the other two must match in full.
        if (moment.rfind("start", 0) == 0) ++moments->Starts;
        if (moment == "prepared") ++moments->Prepared;
        if (moment == "finished") ++moments->Finished;
    };
    // Declared before the rig, like the fault plan, because the client factory below holds both by
    // reference and they must outlive the clients it makes.
    Platform::ManualClock clock{500.0};
    if (relay == Relay::Nats) {
        Platform::Relay::RelaySettings settings;
        settings.Regions = {{"local", Platform::Relay::Testing::SharedNatsServer().Url()}};
        options.Relay.NewClient = [settings, &clock, &faults] {
            return Platform::Relay::MakeNatsRelayClient(settings, clock, {&faults});
        };
        options.Relay.Region = "local";
        static int rooms = 0;
        // The counter is static, so rows played in one process on the shared server never meet in
        // the same room.
        options.Relay.Room = "take-over-" + std::to_string(++rooms);
        options.Relay.Clock = &clock;
    }
    SessionRig rig(options);
    int fightFrames = 0;
    bool left = false;
    int authorities = 0;
    int mostAuthorities = 0;
    // The check returns false every time and serves only as a hook for each frame, so a true
    // result can come only from the rig and not from the check.
    const bool finished = rig.RunUntil(
        [&] {
            ++moments->Frames;
            if (!left && IsTime(row.At, row.Mode, *moments, fightFrames)) {
                for (std::size_t c : leavers) rig.Leave(c);
                left = true;
            }
            // Counted after the leave in the same frame, so a client that has just left no longer
            // counts and a successor that took over at once is not taken for a second authority.
            authorities = 0;
            for (std::size_t c = 0; c < clients; ++c) {
                if (!rig.HasLeft(c) && rig.HasAuthority(c)) ++authorities;
            }
            mostAuthorities = std::max(mostAuthorities, authorities);
            return false;
        },
        1200.0);
    ASSERT_TRUE(left);
    ASSERT_TRUE(finished);
    // An upper bound only: frames with no authority, as between a leave and the take-over, are
    // allowed.
    EXPECT_LE(mostAuthorities, 1);
    const auto results = rig.Results();
    const RigClientResult& first = results[observer];
    for (std::size_t c = 0; c < clients; ++c) {
        if (rig.HasLeft(c)) continue;
        SCOPED_TRACE("client " + std::to_string(c));
        const RigClientResult& result = results[c];
        ASSERT_TRUE(result.Finished);
        // Full castles: two drawn rounds, none played twice or skipped.
        EXPECT_EQ(result.History, (std::vector<WinnerType>{WinnerType::Nobody, WinnerType::Nobody}));
        EXPECT_EQ(result.Winner, first.Winner);
        EXPECT_EQ(result.RoundsStarted, 2);
        // A second finish command would mean that the old and the new authority had both ended the
        // battle.
        EXPECT_EQ(std::count(result.Commands.begin(), result.Commands.end(), "fightFinish"), 1);
        for (std::size_t leaver : leavers) {
            const std::int32_t seat = options.Seats[leaver].Id;
            EXPECT_NE(std::find(result.Bots.begin(), result.Bots.end(), seat), result.Bots.end()) << "seat " << seat;
        }
        // Authority ends with the battle, while the relay's mastership checked below outlasts it.
        EXPECT_FALSE(rig.HasAuthority(c));
    }
    // Exactly one survivor is the relay's master.
    int masters = 0;
    for (std::size_t c = 0; c < clients; ++c) {
        if (!rig.HasLeft(c) && rig.IsRelayMaster(c)) ++masters;
    }
    EXPECT_EQ(masters, 1);
}

// One test per row, so that ctest plays the rows side by side: on nats-server each takes seconds.
class TakeOverMatrixRow : public ::testing::TestWithParam<Row> {};

TEST_P(TakeOverMatrixRow, LeavesOneAuthorityAndOneResultOnTheInProcessRelay) { PlayRow(GetParam(), Relay::InProcess); }

TEST_P(TakeOverMatrixRow, LeavesOneAuthorityAndOneResultOnNats) { PlayRow(GetParam(), Relay::Nats); }

// GoogleTest takes only letters, digits and underscores in a parameter name and needs each to be
// unique. Every field of the row goes into the text, so "coop a non-master leaves in a fight"
// becomes "coop_a_non_master_leaves_in_a_fight".
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = std::string(info.param.Mode == Logic::FightMode::Duel ? "duel " : "coop ") +
                       Name(info.param.Leaves) + " leaves " + Name(info.param.At) +
                       (info.param.SwitchFirst ? " switch first" : "");
    for (char& c : name) {
        // The cast keeps the argument in the range isalnum accepts, since a plain char may be
        // negative.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(TakeOverMatrix, TakeOverMatrixRow, ::testing::ValuesIn(Rows()), RowName);

// The sample pack's battles, whose fights the clients compute: a master that leaves mid-fight
// leaves the survivors to go on simulating the round from their copy and to finish it alike.
TEST(TakeOverMatrix, ASampleBattleGoesOnFromAMasterThatLeftInAFight) {
    namespace Headless = ORV::Battle::Testing;
    const std::filesystem::path assets = CB_ASSETS_DIR;
    const std::filesystem::path battles = assets.parent_path() / "tools/battle_sim/battles";
    Headless::SimPack& pack = SharedPack(assets / "Storage/en", assets / "Content/Facts");
    for (const char* file : {"duel.json", "coop.json"}) {
        SCOPED_TRACE(file);
        Platform::LogCapture log;
        RigOptions options = RigOf(pack, Headless::ParseSquads(Headless::ReadTextFile(battles / file)), 1);
        auto prepared = std::make_shared<int>(0);
        // The fight's start each round's end found in the survivor's copy of the round's state.
        auto fightStarts = std::make_shared<std::vector<std::int32_t>>();
        options.OnSharedState = [prepared, fightStarts](std::size_t client, const std::string& moment,
                                                        const Payloads::SharedState& state) {
            if (client == 1 && moment == "prepared") ++*prepared;
            if (client == 1 && moment == "finished") fightStarts->push_back(state.StartRoundFightTime);
        };
        SessionRig rig(options);
        int frames = 0;
        // Frames are counted only once client 1 has seen a prepared moment, because the left side
        // of the condition is tested first; the run then stops at the 201st such check. Client 0
        // leaves there and Run carries the same battle on.
        ASSERT_TRUE(rig.RunUntil([&] { return *prepared > 0 && ++frames > 200; }, 600.0));
        rig.Leave(0);
        ASSERT_TRUE(rig.Run(1200.0));
        // Without this, the loop over the starts would pass with nothing to look at.
        ASSERT_FALSE(fightStarts->empty());
        for (const std::int32_t start : *fightStarts) EXPECT_NE(start, 0);
        const auto results = rig.Results();
        for (std::size_t c = 1; c < results.size(); ++c) {
            SCOPED_TRACE("client " + std::to_string(c));
            EXPECT_TRUE(results[c].Finished);
            // Client 1 is the yardstick. Equal histories alone could hide fights that went
            // differently to the same winner, so the digests of each round are compared as well.
            EXPECT_EQ(results[c].History, results[1].History);
            ASSERT_EQ(results[c].Rounds.size(), results[1].Rounds.size());
            for (std::size_t r = 0; r < results[1].Rounds.size(); ++r) {
                EXPECT_EQ(results[c].Rounds[r].Digests, results[1].Rounds[r].Digests) << "round " << r;
            }
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
