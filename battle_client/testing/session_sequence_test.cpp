#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/loop/testing/headless_pack.h"
#include "battle/loop/testing/squads_file.h"
#include "battle/payloads/shared_state.h"
#include "battle_client/testing/rig_content.h"
#include "battle_client/testing/room_message_recorder.h"
#include "battle_client/testing/session_rig.h"
#include "battle_client/testing/trace_rules.h"
#include "platform/log/log_capture.h"
#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"
#include "platform/relay/relay_fault_plan.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

using Logic::Team;

enum class Relay { InProcess, Nats };

struct Trace {
    std::vector<std::vector<RoomMessage>> Clients;
    // The actor that was master when each client sent (the rig's clients are actors 1..n in
    // seat order; after a leave the lowest actor left).
    std::vector<int> Masters;
    std::size_t Seats = 0;
};

TraceRules Traces(const char* name) {
    return TraceRules::Load(std::filesystem::path(CB_SOURCE_DIR) / "battle_client/testing/traces" / name);
}

void ExpectRules(const TraceRules& rules, const std::vector<RoomMessage>& messages, const TraceFacts& facts) {
    const auto broken = rules.Check(messages, facts);
    std::string text;
    for (const auto& line : broken) text += line + "\n";
    EXPECT_TRUE(broken.empty()) << text;
}

// The routes and the order the room imposes, checked on each client's own record.
void ExpectExchange(const Trace& trace, std::int32_t rounds, std::int32_t coop) {
    static const TraceRules routes = Traces("routes.trace");
    static const TraceRules battle = Traces("battle.trace");
    for (std::size_t c = 0; c < trace.Clients.size(); ++c) {
        SCOPED_TRACE("client " + std::to_string(c));
        const int actor = static_cast<int>(c) + 1;
        const TraceFacts facts = {{"seats", static_cast<long long>(trace.Seats)},
                                  {"rounds", rounds},
                                  {"clients", static_cast<long long>(trace.Clients.size())},
                                  {"coop", coop},
                                  {"master", actor == trace.Masters[c] ? 1 : 0},
                                  {"masteractor", trace.Masters[c]}};
        ExpectRules(routes, trace.Clients[c], facts);
        ExpectRules(battle, trace.Clients[c], facts);
    }
}

RigOptions Battle(Logic::FightMode mode) {
    if (mode == Logic::FightMode::Duel) return {mode, {{1, Team::Blue, 0}, {2, Team::Red, 0}}};
    return {mode, {{1, Team::Blue, 0}, {2, Team::Blue, 1}, {3, Team::Red, 0}, {4, Team::Red, 1}}};
}

// The rig's clients on the relay, with the fault knobs; over nats-server in a room of their own
// on the hand-driven clock.
void UseRelay(RigOptions& options, Relay relay, const Platform::Relay::RelayFaultPlan& faults, Platform::ManualClock& clock) {
    if (relay == Relay::InProcess) {
        options.Relay.Faults = &faults;
        return;
    }
    Platform::Relay::RelaySettings settings;
    settings.Regions = {{"local", Platform::Relay::Testing::SharedNatsServer().Url()}};
    options.Relay.NewClient = [settings, &clock, &faults] {
        return Platform::Relay::MakeNatsRelayClient(settings, clock, {&faults});
    };
    options.Relay.Region = "local";
    static int rooms = 0;
    options.Relay.Room = "sequence-" + std::to_string(++rooms);
    options.Relay.Clock = &clock;
}

struct Knobs {
    const char* Name;
    std::vector<std::pair<std::string, long long>> Values;
};

TEST(SessionSequence, DuelAndCoopExchangeTheMessagesOfTheRoomInItsOrder) {
    const std::vector<Knobs> knobs = {{"no faults", {}},
                                      {"delayed", {{"relay.delay_ms", 40}}},
                                      {"jittered", {{"relay.delay_ms", 20}, {"relay.jitter_ms", 30}}},
                                      {"duplicated", {{"relay.duplicate", 3}}}};
    for (auto relay : {Relay::InProcess, Relay::Nats}) {
        for (auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
            for (const Knobs& k : knobs) {
                SCOPED_TRACE(std::string(mode == Logic::FightMode::Duel ? "duel, " : "co-op, ") + k.Name +
                             (relay == Relay::Nats ? ", nats" : ", in-process"));
                Platform::LogCapture log;
                Platform::Relay::RelayFaultPlan faults;
                for (const auto& [knob, value] : k.Values) faults.Set(knob, value);
                Platform::ManualClock clock{500.0};
                RigOptions options = Battle(mode);
                options.RecordMessages = true;
                UseRelay(options, relay, faults, clock);
                SessionRig rig(options);
                ASSERT_TRUE(rig.Run(600.0));
                Trace trace;
                trace.Seats = options.Seats.size();
                for (const auto& result : rig.Results()) {
                    trace.Clients.push_back(result.Messages);
                    trace.Masters.push_back(1);
                }
                ExpectExchange(trace, 2, mode == Logic::FightMode::Coop ? 1 : 0);
            }
        }
    }
}

// A duel against a bot is played inside the one client in the relay's offline mode: the same
// exchange, the bot's seat addressed through its player and reaching no client.
TEST(SessionSequence, AnOfflineBotFightExchangesTheSameMessagesInsideTheClient) {
    namespace Headless = ORV::Battle::Testing;
    const std::filesystem::path assets = CB_ASSETS_DIR;
    Headless::SimPack& pack = SharedPack(assets / "Storage/en", assets / "Content/Facts");
    Platform::LogCapture log;
    auto input = Headless::ParseSquads(
        Headless::ReadTextFile(assets.parent_path() / "tools/battle_sim/battles/duel.json"));
    input.Seats.back().Bot = 1;
    input.Seats.back().Rounds.clear();
    RigOptions options = RigOf(pack, input, 3);
    options.RecordMessages = true;
    SessionRig rig(options);
    ASSERT_EQ(rig.ClientCount(), 1u);
    ASSERT_TRUE(rig.Run(1200.0));
    const auto results = rig.Results();
    ASSERT_TRUE(results[0].Finished);
    Trace trace;
    trace.Seats = options.Seats.size();
    trace.Clients.push_back(results[0].Messages);
    trace.Masters.push_back(1);
    ExpectExchange(trace, static_cast<std::int32_t>(results[0].History.size()), 0);
}

TEST(SessionSequence, AfterTheMastersLeaveOnlyTheNewMasterSpeaksForTheRoom) {
    for (auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
        SCOPED_TRACE(mode == Logic::FightMode::Duel ? "duel" : "co-op");
        Platform::LogCapture log;
        RigOptions options = Battle(mode);
        options.RecordMessages = true;
        auto finished = std::make_shared<int>(0);
        options.OnSharedState = [finished](std::size_t client, const std::string& moment, const Payloads::SharedState&) {
            if (client == 1 && moment == "finished") ++*finished;
        };
        SessionRig rig(options);
        // The master leaves in the pause after round 0.
        ASSERT_TRUE(rig.RunUntil([&] { return *finished >= 1; }, 600.0));
        rig.Leave(0);
        ASSERT_TRUE(rig.Run(600.0));
        static const TraceRules rules = Traces("master_left.trace");
        const auto results = rig.Results();
        for (std::size_t c = 1; c < results.size(); ++c) {
            SCOPED_TRACE("client " + std::to_string(c));
            // The new master: actor 2, the lowest left.
            ExpectRules(rules, results[c].Messages, {{"seats", static_cast<long long>(options.Seats.size())}, {"newmaster", 2}});
            EXPECT_TRUE(results[c].Finished);
        }
    }
}

// No client hears an announcement (every 152 lost): no round starts, and when the fallback
// time runs out each client cancels the room and, with fewer players than seats, starts a bot
// fight of its own a second later; nothing of a battle was exchanged before.
TEST(SessionSequence, WithoutAnnouncementsEveryClientFallsBackToABotFight) {
    for (auto relay : {Relay::InProcess, Relay::Nats}) {
        for (auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
            SCOPED_TRACE(std::string(mode == Logic::FightMode::Duel ? "duel" : "co-op") +
                         (relay == Relay::Nats ? ", nats" : ", in-process"));
            Platform::LogCapture log;
            Platform::Relay::RelayFaultPlan faults;
            faults.Set("relay.drop_code", 152);
            Platform::ManualClock clock{500.0};
            RigOptions options = Battle(mode);
            options.RecordMessages = true;
            options.FallbackTimer = 2.0F;
            UseRelay(options, relay, faults, clock);
            SessionRig rig(options);
            EXPECT_FALSE(rig.RunUntil([] { return false; }, 5.0));
            const auto texts = log.Texts();
            const auto count = [&](const std::string& part) {
                return std::count_if(texts.begin(), texts.end(),
                                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
            };
            EXPECT_EQ(count("Fallback timer complete!"), static_cast<long>(options.Seats.size()));
            // The bot fight's offline room, one per client.
            EXPECT_EQ(count(mode == Logic::FightMode::Duel ? "OnCreatedRoom: DuelPve" : "OnCreatedRoom: CoopPve"),
                      static_cast<long>(options.Seats.size()));
            static const TraceRules rules = Traces("no_announcement.trace");
            const auto results = rig.Results();
            for (std::size_t c = 0; c < results.size(); ++c) {
                SCOPED_TRACE("client " + std::to_string(c));
                EXPECT_FALSE(results[c].Finished);
                EXPECT_FALSE(rig.HasAuthority(c));
                ExpectRules(rules, results[c].Messages, {});
            }
        }
    }
}

// The master falls silent after every announcement reached the room and before its battle
// start: every other client has all players and no round start, so its fallback restarts the
// battle offline with itself as master and every other seat a bot. Its take-over comes once its
// offline room is joined; it starts the battle there and plays it to the end, alone.
TEST(SessionSequence, AnOfflineRestartBeforeTheBattlesStartIsPlayedToItsEndByEachSurvivorAsMaster) {
    for (auto relay : {Relay::InProcess, Relay::Nats}) {
        for (auto mode : {Logic::FightMode::Duel, Logic::FightMode::Coop}) {
            SCOPED_TRACE(std::string(mode == Logic::FightMode::Duel ? "duel" : "co-op") +
                         (relay == Relay::Nats ? ", nats" : ", in-process"));
            Platform::LogCapture log;
            Platform::Relay::RelayFaultPlan faults;
            Platform::ManualClock clock{500.0};
            RigOptions options = Battle(mode);
            options.RecordMessages = true;
            options.FallbackTimer = 3.0F;
            options.Silent = {0};
            UseRelay(options, relay, faults, clock);
            SessionRig rig(options);
            const long seats = static_cast<long>(options.Seats.size());
            const auto count = [](const std::vector<RoomMessage>& messages, bool sent, std::uint8_t code) {
                return std::count_if(messages.begin(), messages.end(),
                                     [&](const RoomMessage& m) { return m.Sent == sent && m.Code == code; });
            };
            ASSERT_TRUE(rig.RunUntil([&] {
                const auto results = rig.Results();
                return std::all_of(results.begin() + 1, results.end(),
                                   [&](const RigClientResult& r) { return count(r.Messages, false, 152) == seats; });
            }, 5.0));
            faults.Set("relay.kill", 1);
            ASSERT_TRUE(rig.Run(600.0));
            const auto texts = log.Texts();
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                    [](const std::string& t) { return t.find("Fallback timer complete!") != std::string::npos; }),
                      seats);
            static const TraceRules rules = Traces("offline_restart.trace");
            const auto results = rig.Results();
            for (std::size_t c = 1; c < results.size(); ++c) {
                SCOPED_TRACE("client " + std::to_string(c));
                const RigClientResult& result = results[c];
                ASSERT_TRUE(result.Finished);
                const auto rounds = static_cast<long>(result.History.size());
                // Every other seat plays as a bot.
                std::vector<std::int32_t> others;
                for (const RigSeat& seat : options.Seats)
                    if (seat.Id != options.Seats[c].Id) others.push_back(seat.Id);
                EXPECT_EQ(result.Bots, others);
                // A restarted duel starts only its own player's rounds; co-op starts every seat's.
                ExpectRules(rules, result.Messages,
                            {{"seats", seats}, {"rounds", rounds}, {"starts", mode == Logic::FightMode::Duel ? 1 : seats}});
                const auto start = std::find_if(result.Messages.begin(), result.Messages.end(),
                                                [](const RoomMessage& m) { return !m.Sent && m.Code == 101; });
                ASSERT_NE(start, result.Messages.end());
                // After the fallback time.
                EXPECT_GT(start->Frame, 3 * 60);
            }
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
