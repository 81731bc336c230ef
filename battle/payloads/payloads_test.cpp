/*
 * Exercises the battle payloads from several sides: exact wire bytes and round trips, refusal of
 * cut or impossible bodies, the Check rules, and the copies and text a payload gives. The wire
 * tests share a fixture that registers the payloads and sends them through the registry, so
 * header, type lookup and field code are covered together. Check, Create and ToString need no
 * registry, so their tests work on plain objects. The literal byte lists pin the format: a round
 * trip alone would not notice a field order changed alike in both directions.
 */
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "battle/payloads/payload_registration.h"
#include "platform/relay/payload_registry.h"

namespace ORV::Battle::Payloads {
namespace {

using Logic::Coords;
using Logic::WinnerType;
using Platform::Relay::PayloadError;
using Bytes = std::vector<std::uint8_t>;

// GoogleTest builds a new fixture for each test, so no registration carries over from one test to
// the next.
class PayloadWire : public ::testing::Test {
protected:
    // Encode and Decode depend on the registrations, so this has to come first. A fatal failure in
    // SetUp makes GoogleTest skip the test body, so a failed registration does not show up as a
    // row of decode errors.
    void SetUp() override { ASSERT_TRUE(RegisterBattlePayloads(_serializer, _registry)); }

    // Encodes through the registry and drops the two header bytes, the second of which must be
    // T::Code, so that tests compare field bytes alone.
    template <class T>
    Bytes Body(const std::shared_ptr<T>& data) {
        Bytes out;
        _registry.Encode(data, out);
        EXPECT_EQ(out[1], T::Code);
        return Bytes(out.begin() + 2, out.end());
    }
    // The reverse of Body: puts the header, 'c' and the code, back in front of a bare body. Tests
    // can therefore hand in bytes that no Serialize has produced.
    template <class T>
    std::shared_ptr<T> Decode(const Bytes& body) {
        Bytes all{'c', T::Code};
        all.insert(all.end(), body.begin(), body.end());
        // any_cast needs the exact type held: a shared_ptr to a base class in the any would throw
        // bad_any_cast, which the PayloadError expectations do not accept.
        return std::any_cast<std::shared_ptr<T>>(_registry.Decode(all));
    }
    template <class T>
    std::shared_ptr<T> RoundTrip(const std::shared_ptr<T>& data) {
        return Decode<T>(Body(data));
    }
    // Every proper prefix of the body is refused.
    template <class T>
    void ExpectTruncationRefused(const Bytes& body) {
        // n is the length kept, from 0 (header only) to one byte short of the whole. For a
        // two-byte body the lengths tried are 0 and 1.
        for (std::size_t n = 0; n < body.size(); ++n) {
            EXPECT_THROW(Decode<T>(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(n))), PayloadError)
                << n << " of " << body.size();
        }
    }

    Modules::Network::PayloadSerializer _serializer;
    Platform::Relay::PayloadRegistry _registry;
};

TEST_F(PayloadWire, GoldenBytes) {
    EXPECT_EQ(Body(SendSmileData::Create(7, 2)), (Bytes{0x07, 0x02}));
    // A small packed integer takes one byte, as 7 and 2 do above. -1 is packed as the unsigned
    // 0xFFFFFFFF: the marker 0xFB, then four bytes of 0xFF.
    EXPECT_EQ(Body(PlayerPingAcceptData::Create(-1)), (Bytes{0xFB, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(RoundTrip(PlayerPingAcceptData::Create(-1))->PingId, -1);

    // Assigning a fresh object puts the fields at their defaults, so the bytes expected below
    // depend only on what is set here.
    auto ready = Modules::Network::DataFactory::Create<PlayerReadyData>();
    *ready = PlayerReadyData{};
    ready->PlayerId = 1;
    ready->ReplaceBotId = 2;
    ready->FightsCount = 3;
    ready->WinCount = 4;
    ready->Rating = 5;
    ready->RatingMax = 6;
    ready->Team = 1;
    ready->CoopOrder = 0;
    ready->CastleLevel = 9;
    ready->Nick = "a";
    ready->IsHost = true;
    ready->IsBot = false;
    ready->CardInfos = {{10, 2}};
    // The nick is a two-byte length, low byte first, and then its characters: 1, 0, 'a'. The
    // closing 1, 10, 2 is a list of one card with its two values. Distinct numbers in the first
    // six fields make a swapped pair visible.
    EXPECT_EQ(Body(ready), (Bytes{1, 2, 3, 4, 5, 6, 1, 0, 9, 1, 0, 'a', 0, 0, 0, 0, 1, 0, 1, 10, 2}));
    const auto back = RoundTrip(ready);
    EXPECT_EQ(back->CardInfos, ready->CardInfos);
    EXPECT_EQ(back->ReplaceBotId, 2);
    EXPECT_EQ(back->PhotonUserId, "");
}

TEST_F(PayloadWire, StartBattleSendsUnknownForAnEmptyNickAndPacksTheCastleLevel) {
    auto start = Modules::Network::DataFactory::Create<PlayerStartBattleData>();
    *start = PlayerStartBattleData{};
    // 300 does not fit in one byte: cut to eight bits it would come back as 44.
    start->CastleLevel = 300;
    start->CardIds = {1, 2};
    start->Mobs = {MobData{Coords(4, 1), 3}};
    const auto back = RoundTrip(start);
    // The substitute is put in while writing. Serialize is const, so start itself keeps its empty
    // nick and only the decoded copy reads "unknown".
    EXPECT_EQ(back->OpponentNick, "unknown");
    EXPECT_EQ(back->CastleLevel, 300);
    EXPECT_EQ(back->Mobs, start->Mobs);
    ExpectTruncationRefused<PlayerStartBattleData>(Body(start));
}

TEST_F(PayloadWire, EveryPayloadRefusesTruncation) {
    SharedState state;
    SharedPlayerStateInfo player;
    player.PlayerId = 5;
    player.SquadInfo.resize(2);
    // One card with a cell and one without, next to two squad units, so that the cuts also fall
    // inside nested records and not just between top-level fields.
    player.ShopCards = {ShopCard(1, 2, 3, Coords(1, 1)), ShopCard(4, 5, 6)};
    state.States = {player, player};
    ExpectTruncationRefused<ResetSharedStateData>(Body(ResetSharedStateData::Create(state)));
    ExpectTruncationRefused<PlayerEndRoundData>(
        Body(PlayerEndRoundData::Create(true, false, {WinnerType::Blue}, {{1, 2}}, 100)));
    ExpectTruncationRefused<PlayerBattleFinishData>(
        Body(PlayerBattleFinishData::Create({WinnerType::Red}, true, "x", WinnerType::Red)));
    ExpectTruncationRefused<SquadUpdateData>(Body(SquadUpdateData::Create(1, 2, player.SquadInfo)));
    ExpectTruncationRefused<PlayerStartRoundData>(Body(PlayerStartRoundData::Create(1, 2, true, {player.ShopCards})));
    ExpectTruncationRefused<SellCardUnitData>(Body(SellCardUnitData::Create(1, player.ShopCards[0])));
    ExpectTruncationRefused<PingData>(Body(PingData::Create(Coords(1, 2))));
    Logic::EsrvRoomInfo room;
    room.Players.resize(2);
    ExpectTruncationRefused<UpdateRoomInfoData>(Body(UpdateRoomInfoData::Create(room)));
}

TEST_F(PayloadWire, RefusesWhatNoClientWrites) {
    // unknown winner type 3
    EXPECT_THROW(Decode<PlayerBattleFinishData>(Bytes{0, 0, 0, 3, 0}), PayloadError);
    // a round history of 65 rounds
    Bytes history{0, 0, 0, 65};
    history.resize(history.size() + 65, 0);
    EXPECT_THROW(Decode<PlayerBattleFinishData>(history), PayloadError);
    // a fight mode of 2
    EXPECT_THROW(Decode<UpdateRoomInfoData>(Bytes{0, 2, 0, 0, 0, 0, 0}), PayloadError);
    // nine seats
    Bytes seats{0, 0, 0, 0, 0, 0, 9};
    // Seven zero bytes for each claimed seat, 63 in all, keep the body from simply ending after
    // the count.
    seats.resize(seats.size() + 9 * 7, 0);
    EXPECT_THROW(Decode<UpdateRoomInfoData>(seats), PayloadError);
    // a NaN preparation timer
    Bytes nan{0, 0, 0, 0, 0, 0, 0xC0, 0x7F, 0, 0, 0, 0, 0};
    // The bytes read as two flags, two packed zeros, the timer 00 00 C0 7F (0x7FC00000 with the
    // low byte first, a quiet NaN), a zero duration and an empty state list. These 20 zeros are
    // the five time marks. The body is then complete at 33 bytes, so the NaN is what gets it
    // refused.
    nan.resize(nan.size() + 20, 0);
    EXPECT_THROW(Decode<ResetSharedStateData>(nan), PayloadError);
}

TEST_F(PayloadWire, ShopCardWithoutACellRoundTripsUnset) {
    const auto back = RoundTrip(SellCardUnitData::Create(3, ShopCard(1, 2, 0)));
    // An unset cell reads as row 0, column 0, just like the real cell (0, 0), so HasValue alone
    // tells the two apart.
    EXPECT_FALSE(back->ShopCard.Coords.HasValue);
    EXPECT_EQ(back->ShopCard.Coords.Row, 0);
    EXPECT_EQ(back->ShopCard.Coords.Col, 0);
    EXPECT_EQ(ShopCard(1, 2, 0).ToString(),
              "(ShopCard){UniqId: 1, CardId: 2, LevelIndex: 0, Coords: [Row: 0, Col: 0, HasValue: False]}");
}

TEST_F(PayloadWire, EndRoundWithoutMobsAndFirstRoundHistory) {
    const auto back = RoundTrip(PlayerEndRoundData::Create(false, false, {WinnerType::Nobody}, {}, 7));
    EXPECT_TRUE(back->Mobs.empty());
    EXPECT_EQ(back->RoundHistory, std::vector<WinnerType>{WinnerType::Nobody});
    EXPECT_EQ(back->Frame, 7);
}

TEST(PayloadCheck, AnswersAReasonAndClampsTheRoundEndFrame) {
    Logic::PayloadLimits limits;
    // Six columns and eight rows: the cases below accept a squad unit in row 3 but not in row 4,
    // and a mob in row 7 but not in row 8.
    limits.Field = {6, 8};
    limits.CardLevel = [](std::int32_t card, std::int32_t level) { return card == 10 && level >= 0 && level < 3; };
    limits.MaxRoundFrame = 100;

    SquadUpdateData squad;
    squad.Squad.resize(1);
    squad.Squad[0].CardUnitId = 10;
    squad.Squad[0].Coords = Coords(3, 5);
    EXPECT_EQ(squad.Check(limits), "");
    squad.Squad[0].Coords = Coords(4, 5);  // the other half
    EXPECT_NE(squad.Check(limits), "");
    // Back in the own half, so that the level is what gets refused: CardLevel above knows levels 0
    // to 2 for card 10.
    squad.Squad[0].Coords = Coords(0, 0);
    squad.Squad[0].LevelIndex = 3;
    EXPECT_NE(squad.Check(limits), "");

    // A smile is shown by its index in the settings' list: none past it, none below 0.
    limits.SmileCount = 4;
    const std::vector<std::pair<std::int32_t, bool>> smiles = {{0, false}, {3, false}, {4, true}, {-1, true}};
    for (const auto& [index, refused] : smiles) {
        SendSmileData smile;
        smile.Index = index;
        EXPECT_EQ(smile.Check(limits).empty(), !refused) << "smile " << index;
    }
    limits.SmileCount = -1;

    PlayerStartBattleData start;
    start.Mobs = {MobData{Coords(7, 5), 1}};
    EXPECT_EQ(start.Check(limits), "");
    start.Mobs[0].Coords = Coords(8, 0);
    EXPECT_NE(start.Check(limits), "");

    // A frame out of range is corrected in place instead of refused: 5000 becomes the limit of 100
    // with an empty answer, and -1 becomes 0.
    PlayerEndRoundData end;
    end.Frame = 5000;
    EXPECT_EQ(end.Check(limits), "");
    EXPECT_EQ(end.Frame, 100);
    end.Frame = -1;
    end.Check(limits);
    EXPECT_EQ(end.Frame, 0);
}

TEST(PayloadCreate, CopiesWhatItIsGiven) {
    SharedState state;
    state.States.resize(1);
    state.States[0].SquadInfo.resize(1);
    const auto reset = ResetSharedStateData::Create(state);
    // Emptying the source after Create shows that the message owns its list; shared storage would
    // give a size of 0 below.
    state.States[0].SquadInfo.clear();
    EXPECT_EQ(reset->State.States[0].SquadInfo.size(), 1u);

    ShopData shop{{ShopCard(1, 2, 3)}};
    const auto start = PlayerStartRoundData::Create(1, 0, false, shop);
    shop.Cards.clear();
    EXPECT_EQ(start->ShopData.Cards.size(), 1u);
}

}  // namespace
}  // namespace ORV::Battle::Payloads

namespace ORV::Battle::Payloads {
namespace {

TEST(PayloadText, IsIndentedJsonOfTheFields) {
    // nlohmann::json keeps object keys sorted, so Index stands before PlayerId whatever order they
    // were added in.
    EXPECT_EQ(SendSmileData::Create(7, 2)->ToString(), "{\n  \"Index\": 2,\n  \"PlayerId\": 7\n}");
    EXPECT_EQ(SellCardUnitData::Create(3, ShopCard(1, 2, 0, Coords(1, 4)))->ToString(),
              "{\n"
              "  \"PlayerId\": 3,\n"
              "  \"ShopCard\": {\n"
              "    \"CardId\": 2,\n"
              "    \"Coords\": {\n"
              "      \"Col\": 4,\n"
              "      \"HasValue\": true,\n"
              "      \"Row\": 1\n"
              "    },\n"
              "    \"LevelIndex\": 0,\n"
              "    \"UniqId\": 1\n"
              "  }\n"
              "}");
    // Winner types are printed as their numbers, Blue as 1 and Red as 2.
    EXPECT_EQ(PlayerEndRoundData::Create(true, false, {WinnerType::Blue, WinnerType::Red}, {{5, 40}}, 9)->ToString(),
              "{\n"
              "  \"Frame\": 9,\n"
              "  \"IsOpponentWin\": false,\n"
              "  \"IsWinner\": true,\n"
              "  \"Mobs\": [\n"
              "    {\n"
              "      \"Hp\": 40,\n"
              "      \"Id\": 5\n"
              "    }\n"
              "  ],\n"
              "  \"RoundHistory\": [\n"
              "    1,\n"
              "    2\n"
              "  ]\n"
              "}");
}

// Every payload names its fields: a class that forgot its text logs an empty object.
TEST(PayloadText, EveryPayloadNamesItsFields) {
    struct Case {
        std::shared_ptr<Modules::Network::BaseData> Data;
        const char* Key;
    };
    SharedState state;
    // The lists need an entry each, as an empty list would print none of the nested keys looked
    // for below.
    state.States.resize(1);
    state.States[0].SquadInfo.resize(1);
    state.States[0].ShopCards.resize(1);
    auto ready = std::make_shared<PlayerReadyData>();
    ready->CardInfos = {{12, 1}};
    auto start = std::make_shared<PlayerStartBattleData>();
    start->Mobs = {MobData{Coords(7, 5), 3}};
    // Some keys come from a nested record on purpose: SpecialCellId belongs to MobData, so finding
    // it shows that the payload's text includes its mobs. The shared state appears twice, once for
    // a key of the player's state and once for a key of a squad unit inside it.
    const Case cases[] = {
        {BuyCardUnitData::Create(1, 2), "\"CardId\": 2"},
        {SellCardUnitData::Create(1, ShopCard()), "\"ShopCard\""},
        {MasterPingData::Create(1, 77), "\"PingId\": 77"},
        {start, "\"SpecialCellId\": 3"},
        {PlayerBattleFinishData::Create({}, true, "Bo", WinnerType::Red), "\"BattleWinnerType\": 2"},
        {ResetSharedStateData::Create(state), "\"CardUnitId\": 0"},
        {ResetSharedStateData::Create(state), "\"CollapseTimer\""},
        {PingData::Create(Coords(2, 3)), "\"Row\": 2"},
        {PlayerPingAcceptData::Create(5), "\"PingId\": 5"},
        {ready, "\"LevelIndex\": 1"},
        {SquadUpdateData::Create(1, 4, {}), "\"Summons\": 4"},
        {PlayerPickedData::Create(1, true), "\"IsPicked\": true"},
        {PlayerStartRoundData::Create(1, 2, false, ShopData{{ShopCard(1, 9, 0)}}), "\"CardId\": 9"},
        {PlayerFocusChangedData::Create(1, false), "\"Focus\": false"},
        {UpdateRoomInfoData::Create(Logic::EsrvRoomInfo{}), "\"Info\""},
    };
    for (const auto& c : cases) {
        const auto text = c.Data->ToString();
        EXPECT_NE(text.find(c.Key), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace ORV::Battle::Payloads
