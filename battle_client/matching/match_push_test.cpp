// Match pushes to room descriptions or refusals, and the master's room updates a client takes.

#include "battle_client/matching/match_push.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "battle_client/matching/testing/room_bench.h"

namespace ORV::Battle::Controllers {
namespace {

using Testing::MatchBody;
using Testing::PushSeat;

// The parameter is a copy, but Amf copies share their nodes, so Unset also reaches the tree the
// argument came from. Pass it a body built for that one call, as the rows below do with duel().
Amf Without(Amf data, const char* key) {
    data.Unset(key);
    return data;
}

// Reads each row's push as user 5. A refused row is checked for its exact reason and for the lack
// of a room, a taken one field by field.
TEST(MatchPushes, TableOfPushes) {
    using Logic::FightMode;
    // Only bot 7 has a castle here, so a 2 in a row's castles shows that the level was looked up
    // by the seat's bot id.
    const auto castle = [](std::int32_t botId) { return botId == 7 ? 2 : 0; };
    // Amf values share their nodes like references: every case gets a body of its own.
    const auto duel = [] { return MatchBody("room-1", "eu", 42, {{5, 1, 0, 0}, {6, 2, 0, 0}}); };
    Amf noTeam;
    noTeam["roomId"] = Amf("r");
    noTeam["players"]["a"]["uid"] = Amf(5);
    noTeam["players"]["b"]["uid"] = Amf(6);
    noTeam["players"]["b"]["teamId"] = Amf(2);
    // The own user 5 sits second, so the seat without a uid can take index 0 as its user and the
    // own-seat check still passes.
    Amf noUid;
    noUid["players"]["a"]["teamId"] = Amf(1);
    noUid["players"]["b"]["uid"] = Amf(5);
    noUid["players"]["b"]["teamId"] = Amf(2);
    // A refused row can end after its reason, because the fields behind it are read for taken rows
    // only.
    struct Case {
        const char* Name;
        Amf Data;
        FightMode Mode;
        std::string Refusal;  // empty: taken
        std::string RoomId = "room-1";
        std::string Region = "eu";
        std::int32_t Seed = 42;
        std::int32_t DuelBot = 0;
        // Teams are expected counted from zero: "teamId" 1 becomes 0 and 2 becomes 1. Refusal
        // texts keep the number from the push, as in "team 1 order 0 twice".
        std::vector<std::int32_t> Teams{};
        std::vector<std::int32_t> Users{};
        // Left empty, the castle levels are not compared.
        std::vector<std::int32_t> Castles{};
    };
    // A seat in braces is user, team, order and bot. {6, 2, 0, 7} is user 6 on team 2 with bot 7,
    // and comes out as team 1 with castle level 2.
    const std::vector<Case> cases = {
        {"ADuelWithTeamsFromOne", duel(), FightMode::Duel, "", "room-1", "eu", 42, 0, {0, 1}, {5, 6}},
        {"MissingRoomRegionAndSeedKeepTheDefaults",
         Without(Without(Without(duel(), "roomId"), "region"), "seed"), FightMode::Duel, "", "", "us", 0, 0, {0, 1}, {5, 6}},
        {"ASeatWithoutTeamIdLandsOnTeamZero", noTeam, FightMode::Duel, "", "r", "us", 0, 0, {0, 1}, {5, 6}},
        {"ASeatWithoutUidTakesItsIndex", noUid, FightMode::Duel, "", "", "us", 0, 0, {0, 1}, {0, 5}},
        {"ADuelBotSeatMakesABotFight", MatchBody("room-1", "eu", 42, {{5, 1, 0, 0}, {6, 2, 0, 7}}), FightMode::Duel, "",
         "room-1", "eu", 42, 7, {0, 1}, {5, 6}, {0, 2}},
        {"CoopBotSeatsStayInTheRoom",
         MatchBody("room-1", "eu", 42, {{5, 1, 0, 0}, {6, 1, 1, 0}, {7, 2, 0, 7}, {8, 2, 1, 7}}), FightMode::Coop, "",
         "room-1", "eu", 42, 0, {0, 0, 1, 1}, {5, 6, 7, 8}, {0, 0, 2, 2}},
        {"WithoutTheOwnSeat", MatchBody("room-1", "eu", 42, {{8, 1, 0, 0}, {6, 2, 0, 0}}), FightMode::Duel,
         "no seat of user 5"},
        {"OneTeamAndOrderTwice", MatchBody("room-1", "eu", 42, {{5, 1, 0, 0}, {6, 1, 0, 0}}), FightMode::Duel,
         "team 1 order 0 twice"},
        {"ATeamOtherThanOneOrTwo", MatchBody("room-1", "eu", 42, {{5, 1, 0, 0}, {6, 3, 0, 0}}), FightMode::Duel,
         "team 3"},
        {"ThreeSeatsInADuel", MatchBody("room-1", "eu", 42, {{5, 1, 0, 0}, {6, 2, 0, 0}, {7, 2, 0, 0}}),
         FightMode::Duel, "3 seats instead of 2"},
        {"TwoSeatsInACoopRoom", duel(), FightMode::Coop, "2 seats instead of 4"},
        {"NoPlayersAtAll", Without(duel(), "players"), FightMode::Duel, "0 seats instead of 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const MatchPush push = ReadMatchPush(c.Data, c.Mode, 5, castle);
        EXPECT_EQ(push.Refusal, c.Refusal);
        if (!c.Refusal.empty()) {
            EXPECT_FALSE(push.Room);
            continue;
        }
        // The lines below dereference the room, so a missing one has to end the test here; the
        // rows after it don't run then.
        ASSERT_TRUE(push.Room);
        EXPECT_EQ(push.Room->FightMode, c.Mode);
        EXPECT_EQ(push.Room->RoomId, c.RoomId);
        EXPECT_EQ(push.Room->Region, c.Region);
        EXPECT_EQ(push.Room->Seed, c.Seed);
        EXPECT_EQ(push.DuelBotId, c.DuelBot);
        std::vector<std::int32_t> teams, users, castles;
        for (const auto& seat : push.Room->Players) {
            teams.push_back(seat.TeamId);
            users.push_back(seat.UserId);
            castles.push_back(seat.CastleLevel);
        }
        EXPECT_EQ(teams, c.Teams);
        EXPECT_EQ(users, c.Users);
        if (!c.Castles.empty()) {
            EXPECT_EQ(castles, c.Castles);
        }
    }
}

// The fuzz target's seeds are pushes of each kind: two taken, one a bot fight, one refused.
TEST(MatchPushes, TheFuzzSeedsDecodeToPushesOfEachKind) {
    struct Seed {
        const char* Name;
        Logic::FightMode Mode;
        bool Taken;
        std::int32_t DuelBot;
    };
    for (const Seed& seed : {Seed{"duel", Logic::FightMode::Duel, true, 0}, Seed{"duel_bot", Logic::FightMode::Duel, true, 7},
                             Seed{"coop", Logic::FightMode::Coop, true, 0},
                             Seed{"refused_twice", Logic::FightMode::Duel, false, 0}}) {
        SCOPED_TRACE(seed.Name);
        std::ifstream file(std::string(CB_SOURCE_DIR) + "/fuzz/corpus/match_push/" + seed.Name, std::ios::binary);
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration. A file that can't be opened yields no bytes, which the next check reports.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        Amf value;
        ASSERT_GT(value.Decode(bytes.data(), bytes.size()), 0);
        // The seeds are read as user 1 and without a castle lookup, so reading has to cope with an
        // empty function even for the seed with bot 7.
        const MatchPush push = ReadMatchPush(value, seed.Mode, 1, nullptr);
        EXPECT_EQ(push.Room.has_value(), seed.Taken) << push.Refusal;
        EXPECT_EQ(push.DuelBotId, seed.DuelBot);
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers
