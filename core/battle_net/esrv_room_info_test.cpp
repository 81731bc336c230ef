/*
 * Builds a duel room and a co-op room from one seeded generator, checks their seats, and sends the
 * duel through a writer and a reader.
 */
#include "core/battle_net/esrv_room_info.h"

#include <gtest/gtest.h>

#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "platform/random/generator.h"

namespace ORV::Battle::Logic {
namespace {

TEST(EsrvRoomInfoTest, OfflineRoomsAndTheirWireForm) {
    Platform::Random::Generator local(9);
    // The own seat is user 55 with castle level 3; the bot has id 7 and castle level 4.
    auto duel = EsrvRoomInfo::CreateForDuelPve({55, 3}, 7, 4, local);
    EXPECT_EQ(duel.RoomId, "DuelPve");
    // The first draw of 0..999 from a generator seeded with 9 (xoshiro128**, SplitMix64 seeding).
    EXPECT_EQ(duel.Seed, 409);
    ASSERT_EQ(duel.Players.size(), 2u);
    EXPECT_EQ(duel.Players[1].TeamId, 1);
    EXPECT_EQ(duel.Players[1].UserId, 1);
    EXPECT_EQ(duel.AlivePlayersCount(), 1);
    // Set on the sender only: the rooms must still compare equal, since equality leaves this flag
    // out, and the copy must keep its default false.
    duel.IsRestart = true;

    Modules::Network::NetworkWriter writer;
    duel.Serialize(writer);
    Modules::Network::NetworkReader reader;
    reader.Replace(writer.AsArraySegment().Bytes());
    EsrvRoomInfo back;
    back.Players.resize(5);  // reading clears the seats first
    back.Deserialize(reader);
    EXPECT_EQ(back, duel);
    EXPECT_FALSE(back.IsRestart);

    RoomPlayerInfo bot;
    bot.BotId = 3;
    const auto coop = EsrvRoomInfo::CreateForCoopPve({55, 3}, {bot, bot, bot}, local);
    EXPECT_EQ(coop.FightMode, FightMode::Coop);
    EXPECT_EQ(coop.Players.size(), 4u);
    // Four seats, but the three bots have a nonzero BotId.
    EXPECT_EQ(coop.AlivePlayersCount(), 1);
}

}  // namespace
}  // namespace ORV::Battle::Logic
