// The room managers' edge cases, each played on the in-process service and on nats-server.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_client/matching/coop_photon_manager.h"
#include "battle_client/matching/testing/room_bench.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

using Testing::BenchRelay;
using Testing::RoomBench;

// One row of the table: Name labels failures in the trace, and Play is the whole scenario, run on
// a bench of its own.
struct RoomCase {
    const char* Name;
    std::function<void(RoomBench&)> Play;
};

// Counts entries equal to the whole text, for the cases that must know that something happened
// exactly once and not merely that it happened.
int Count(const std::vector<std::string>& heard, const std::string& what) {
    return static_cast<int>(std::count(heard.begin(), heard.end(), what));
}

// rfind with start 0 can match at index 0 alone, so this is a prefix test: "battle message 7"
// counts, "no battle message" does not.
bool HasBattleMessage(const std::vector<std::string>& heard) {
    return std::any_of(heard.begin(), heard.end(), [](const std::string& h) { return h.rfind("battle message", 0) == 0; });
}

// A room filled by two clients of no manager, so that every join of ours finds it full.
struct FullRoom {
    // The room is held through these two clients, so a FullRoom must stay in scope for as long as
    // a case needs its joins refused.
    std::unique_ptr<Platform::Relay::RelayRoomClient> A, B;
    FullRoom(RoomBench& bench, const std::string& name) {
        A = bench.BareClient();
        B = bench.BareClient();
        // The pre-increment below gives users 901 and 902, away from the ids 1 to 3 that the cases
        // give their own clients.
        int user = 900;
        for (auto* c : {A.get(), B.get()}) {
            c->SetUserId(std::to_string(++user));
            // EXPECT and not ASSERT: gtest's fatal assertions contain a return statement that
            // cannot be used in a constructor.
            EXPECT_TRUE(c->ConnectToRegion("eu"));
            // The predicate also services the client, so each poll moves its connect forward
            // before the state is read.
            bench.RunUntil([&] { bench.ServiceBare(*c); return c->IsConnected(); }, 5);
            // The limit of 2 is what makes the room full: a third join is refused even when it
            // comes from a coop fight with four seats.
            EXPECT_TRUE(c->JoinOrCreateRoom(name, {2, true}));
            bench.RunUntil([&] { bench.ServiceBare(*c); return c->InRoom(); }, 5);
        }
    }
    ~FullRoom() {
        A->Disconnect();
        B->Disconnect();
    }
};

// Built once and shared by both relay runs; the lambdas capture nothing, so a case carries no
// state from one run to the next. A failed ASSERT returns from its own lambda only, so the rows
// after it still play.
const std::vector<RoomCase>& Cases() {
    static const std::vector<RoomCase> cases = {
        {"DuelCreatorWaitsAndTheJoinersEntryLoadsTheSceneForBoth",
         [](RoomBench& bench) {
             const auto room = Testing::DuelRoom(bench.RoomName("duel"));
             const auto a = bench.AddClient(1);
             const auto b = bench.AddClient(2);
             bench.StartOnline(a, room);
             // b starts only after a is in the room, which is what makes a the creator and master
             // here.
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(a); }, 5));
             // Half a second in which a load that comes too early would show up.
             bench.RunFor(0.5);
             EXPECT_TRUE(bench.IsMaster(a));
             EXPECT_FALSE(bench.HeardAny(a, "LoadCoreGameplay"));
             bench.StartOnline(b, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "scene CoreGameplay") &&
                                                     bench.HeardAny(b, "scene CoreGameplay"); }, 10));
             // One load by the master moves both clients: b reaches the scene without a
             // LoadCoreGameplay of its own.
             EXPECT_EQ(Count(bench.Heard(a), "LoadCoreGameplay"), 1);
             EXPECT_FALSE(bench.HeardAny(b, "LoadCoreGameplay"));
             // The opponent's arrival stopped the creator's wait: no bot fight later.
             bench.RunFor(5);
             // By now a has been in the room for at least 0.5 + 5 = 5.5 s, the latest moment at
             // which the case of the opponent who never joins expects its bot fight (3.5 + 2).
             EXPECT_FALSE(bench.HeardAny(a, "StartBotFight"));
         }},
        // The room's order can hold the joiner's join before the creator's own (the joiner came
        // between the creation and the creator's join record): the master then finds the room
        // full as it joins and starts at once, in both modes.
        {"ACreatorWhoseJoinIsStoredAfterTheJoinersLoadsTheSceneForBoth",
         [](RoomBench& bench) {
             const auto duel = Testing::DuelRoom(bench.RoomName("duel-late-creator"));
             // Two people and two seats that hold bots from the start, so the coop fight too is
             // complete with the second person's join.
             const auto coop = Testing::CoopRoom(bench.RoomName("coop-late-creator"), {1, 2, 0, 0}, {0, 0, 5, 5});
             for (const auto& room : {duel, coop}) {
                 SCOPED_TRACE(room.RoomId);
                 const bool isDuel = room.FightMode == Logic::FightMode::Duel;
                 const auto a = bench.AddClient(1);
                 const auto b = bench.AddClient(2);
                 // Slows a alone. Against the delay of 1.5 s the run of 0.1 s below is short, so a
                 // is connected with its join still unanswered when b comes in.
                 bench.Faults(a).Set("relay.delay_ms", 1500);
                 bench.StartOnline(a, room);
                 ASSERT_TRUE(bench.RunUntil([&] { return bench.Client(a).IsConnected(); }, 5));
                 bench.RunFor(0.1);
                 ASSERT_FALSE(bench.InRoom(a));
                 bench.StartOnline(b, room);
                 ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(b); }, 5));
                 // b is in and a is not: this is the order under test, and without it the rest of
                 // the case would prove nothing.
                 EXPECT_FALSE(bench.InRoom(a));
                 // Lifts the delay so that a's join can finish and the master can find the room
                 // full.
                 bench.Faults(a).Clear();
                 ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "scene CoreGameplay") &&
                                                         bench.HeardAny(b, "scene CoreGameplay"); }, 10));
                 // The creator is master although it entered second, and it still loads only once.
                 EXPECT_TRUE(bench.IsMaster(a));
                 EXPECT_EQ(Count(bench.Heard(a), "LoadCoreGameplay"), 1);
                 // The opponent wait ended with the load: no fallback later.
                 bench.RunFor(5);
                 // Each mode has its own fallback: the bot fight for a duel, the alert for coop.
                 EXPECT_FALSE(bench.HeardAny(a, isDuel ? "StartBotFight" : "CoopMatchingError"));
                 EXPECT_FALSE(bench.HeardAny(b, isDuel ? "StartBotFight" : "CoopMatchingError"));
                 // The next round adds new clients with the same user ids 1 and 2 to this bench,
                 // so these two leave first.
                 bench.Stop(a);
                 bench.Stop(b);
             }
         }},
        {"OfflineDuelLoadsOnceJoinedExceptForARestart",
         [](RoomBench& bench) {
             auto room = Testing::DuelRoom("DuelPve");
             // With a bot in the second seat nobody else has to come, so the local join alone is
             // enough to load.
             room.Players[1].BotId = 5;
             const auto a = bench.AddClient(1);
             bench.StartOffline(a, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "scene CoreGameplay"); }, 2));
             // The same room marked as a restart: b gets into it just as a did, but joining must
             // not request the load this time.
             room.IsRestart = true;
             const auto b = bench.AddClient(1);
             bench.StartOffline(b, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(b); }, 2));
             bench.RunFor(0.5);
             EXPECT_FALSE(bench.HeardAny(b, "LoadCoreGameplay"));
         }},
        {"CoopPveLoadsAsSoonAsTheLocalRoomIsCreated",
         [](RoomBench& bench) {
             // User 1 is the only person; the other three seats have bot id 3, so there is nobody
             // to wait for.
             const auto room = Testing::CoopRoom("CoopPve", {1, 11, 12, 13}, {0, 3, 3, 3});
             const auto a = bench.AddClient(1);
             bench.StartOffline(a, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "scene CoreGameplay"); }, 2));
         }},
        {"CoopMasterFillsMissingSeatsWithFakeIdsAndEveryClientLearnsItBeforeTheScene",
         [](RoomBench& bench) {
             // Seats 0 and 1 are people who come; seat 2 has no user, seat 3's user never comes.
             const auto room = Testing::CoopRoom(bench.RoomName("coop-fill"), {1, 2, 0, 4});
             // 21 and 3 are the bot id and castle level that a offers for empty seats. b is given
             // neither, so finding them in b's seats shows that they came from the master.
             const auto a = bench.AddClient(1, 21, 3);
             const auto b = bench.AddClient(2);
             bench.StartOnline(a, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(a); }, 5));
             bench.StartOnline(b, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "scene CoreGameplay") &&
                                                     bench.HeardAny(b, "scene CoreGameplay"); }, 10));
             for (const auto client : {a, b}) {
                 const auto seats = bench.SeatsAtLoad(client).Players;
                 ASSERT_EQ(seats.size(), 4u);
                 // A seat without a user needs an id as well as a bot, and takes the first of the
                 // fake ones.
                 EXPECT_EQ(seats[2].UserId, CoopPhotonManager::FirstFakeUserId);
                 EXPECT_EQ(seats[2].BotId, 21);
                 EXPECT_EQ(seats[2].CastleLevel, 3);
                 // A seat whose user stayed away keeps that user's id and only gains the bot.
                 EXPECT_EQ(seats[3].UserId, 4);
                 EXPECT_EQ(seats[3].BotId, 21);
                 EXPECT_EQ(seats[1].BotId, 0);
             }
             EXPECT_FALSE(bench.HeardAny(b, "CoopMatchingError"));
         }},
        {"CoopLeaverDuringTheMastersWaitBecomesABot",
         [](RoomBench& bench) {
             const auto room = Testing::CoopRoom(bench.RoomName("coop-leaver"), {1, 2, 3, 4});
             const auto a = bench.AddClient(1, 21);
             const auto b = bench.AddClient(2);
             const auto c = bench.AddClient(3);
             bench.StartOnline(a, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(a); }, 5));
             bench.StartOnline(b, room);
             bench.StartOnline(c, room);
             // a must first see all three and then see c gone; otherwise c would count as someone
             // who never came, which is a different path.
             ASSERT_TRUE(bench.RunUntil([&] { return bench.Connected(a).size() == 3; }, 5));
             bench.Stop(c);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.Connected(a).size() == 2; }, 5));
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(b, "scene CoreGameplay"); }, 10));
             const auto seats = bench.SeatsAtLoad(b).Players;
             // The leaver's seat ends like seat 3, whose user never came: the user id stays and
             // the master's bot 21 is added. The seats are read on b, so the change has also
             // travelled.
             EXPECT_EQ(seats[2].UserId, 3);
             EXPECT_EQ(seats[2].BotId, 21);
             EXPECT_EQ(seats[3].BotId, 21);
             EXPECT_EQ(seats[1].BotId, 0);
         }},
        {"DuelJoinFailuresRetryEveryHalfSecondThenABotFight",
         [](RoomBench& bench) {
             const auto name = bench.RoomName("duel-full");
             FullRoom full(bench, name);
             const auto a = bench.AddClient(1);
             bench.StartOnline(a, Testing::DuelRoom(name));
             // Stops at the second try. The next is due half a second after it, so 0.3 s later the
             // count must still be 2.
             ASSERT_TRUE(bench.RunUntil([&] { return bench.ConnectAttempts(a, Logic::FightMode::Duel) == 2; }, 5));
             bench.RunFor(0.3);
             EXPECT_EQ(bench.ConnectAttempts(a, Logic::FightMode::Duel), 2);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "StartBotFight"); }, 3));
             // Giving up resets the count and drops the connection, so a later start begins from
             // zero.
             EXPECT_EQ(bench.ConnectAttempts(a, Logic::FightMode::Duel), 0);
             EXPECT_FALSE(bench.Client(a).IsConnected());
         }},
        {"CoopJoinFailuresRetryThenTheCoopAlert",
         [](RoomBench& bench) {
             const auto name = bench.RoomName("coop-full");
             FullRoom full(bench, name);
             const auto a = bench.AddClient(1);
             // The refusal comes from the room's own limit of 2, not from these four seats, none
             // of which belongs to 901 or 902.
             bench.StartOnline(a, Testing::CoopRoom(name, {1, 2, 3, 4}));
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "CoopMatchingError"); }, 3));
             EXPECT_EQ(bench.ConnectAttempts(a, Logic::FightMode::Coop), 0);
         }},
        {"DuelOpponentWhoNeverJoinsEndsInABotFightWithoutABattleMessage",
         [](RoomBench& bench) {
             const auto a = bench.AddClient(1);
             bench.StartOnline(a, Testing::DuelRoom(bench.RoomName("duel-alone")));
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(a); }, 5));
             // Brackets the wait for an opponent: nothing after 3.5 s in the room, the fallback by
             // 5.5 s.
             bench.RunFor(3.5);
             EXPECT_FALSE(bench.HeardAny(a, "StartBotFight"));
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "StartBotFight"); }, 2));
             EXPECT_FALSE(HasBattleMessage(bench.Heard(a)));
             EXPECT_FALSE(bench.HeardAny(a, "LoadCoreGameplay"));
         }},
        {"ADuelOpponentWhoLeavesBeforeTheSceneLoadsEndsInABotFight",
         [](RoomBench& bench) {
             const auto room = Testing::DuelRoom(bench.RoomName("duel-gone"));
             const auto a = bench.AddClient(1);
             const auto b = bench.AddClient(2);
             // Keeps a between its request for the load and the loaded scene, so that it can leave
             // in that gap.
             bench.HoldScene(a);
             bench.StartOnline(a, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(a); }, 5));
             bench.StartOnline(b, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "LoadCoreGameplay"); }, 5));
             bench.Stop(a);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(b, "StartBotFight"); }, 5));
             // In a duel b learns of the departure as a bot fight only; in the coop case of the
             // leaving master the same departure is heard as PlayerLeftRoom.
             EXPECT_FALSE(bench.HeardAny(b, "PlayerLeftRoom"));
         }},
        {"ARoomInARegionTheRelayLacksFallsBackAtOnce",
         [](RoomBench& bench) {
             auto duel = Testing::DuelRoom(bench.RoomName("duel-mars"));
             duel.Region = "mars";
             auto coop = Testing::CoopRoom(bench.RoomName("coop-mars"), {1, 2, 3, 4});
             coop.Region = "mars";
             const auto a = bench.AddClient(1);
             const auto b = bench.AddClient(1);
             bench.StartOnline(a, duel);
             bench.StartOnline(b, coop);
             // The limit of 1 s is well under the 3.5 s for which a lone duel player is still
             // waiting, so this fallback cannot come from the opponent wait.
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(a, "StartBotFight") &&
                                                     bench.HeardAny(b, "CoopMatchingError"); }, 1));
         }},
        {"CoopMasterWhoLeavesBeforeTheFillHandsItToTheNextMaster",
         [](RoomBench& bench) {
             const auto room = Testing::CoopRoom(bench.RoomName("coop-switch"), {1, 2, 3, 4});
             const auto a = bench.AddClient(1);
             // Only b is given 33, so the bots in the seats tell which of the two masters filled
             // them.
             const auto b = bench.AddClient(2, 33);
             bench.StartOnline(a, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(a); }, 5));
             bench.StartOnline(b, room);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.InRoom(b); }, 5));
             bench.Stop(a);
             ASSERT_TRUE(bench.RunUntil([&] { return bench.HeardAny(b, "scene CoreGameplay"); }, 6));
             EXPECT_TRUE(bench.HeardAny(b, "MasterSwitched"));
             EXPECT_TRUE(bench.HeardAny(b, "ClientBecomeMaster"));
             EXPECT_TRUE(bench.HeardAny(b, "PlayerLeftRoom"));
             const auto seats = bench.SeatsAtLoad(b).Players;
             // The old master's seat is filled like seat 2, whose user never came, while b's own
             // seat 1 stays a person's.
             EXPECT_EQ(seats[0].BotId, 33);
             EXPECT_EQ(seats[1].BotId, 0);
             EXPECT_EQ(seats[2].BotId, 33);
             EXPECT_FALSE(bench.HeardAny(b, "CoopMatchingError"));
         }},
    };
    return cases;
}

class RoomManagers : public ::testing::TestWithParam<BenchRelay> {
protected:
    Platform::LogCapture Log;
};

TEST_P(RoomManagers, EdgeCases) {
    for (const auto& row : Cases()) {
        SCOPED_TRACE(row.Name);
        // A new bench for each row, destroyed before the next one starts, so clients and faults do
        // not leak between cases.
        RoomBench bench(GetParam());
        row.Play(bench);
    }
}

// Gives the tests Relays/RoomManagers.EdgeCases/InProcess and the same with /Nats. gtest wants
// these names unique, and the lambda calls everything but InProcess "Nats", so a further relay
// needs a name of its own here.
INSTANTIATE_TEST_SUITE_P(Relays, RoomManagers, ::testing::Values(BenchRelay::InProcess, BenchRelay::Nats),
                         [](const auto& info) { return info.param == BenchRelay::InProcess ? "InProcess" : "Nats"; });

}  // namespace
}  // namespace ORV::Battle::Controllers
