// Bots, bot levels, castle levels and special cells read leniently through a real store.

#include "data/tables/bots.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/castle_settings.h"
#include "data/tables/effect_cells.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Platform::LogLevel;
using Consistency = Bot::BotPosData::ConsistencyEnumE;

class BotsTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    // As a member it exists before SetUp runs, so lines logged while the tables load are captured
    // too.
    Platform::LogCapture Log;

    void SetUp() override {
        Store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 1}}), Obj({{"id", 2}})})));
        // Row 1 mixes proper values with numbers given as strings, a miscased name and a weight
        // that is no number; row 2 has the wrong type where lists are expected. Deck card 7 has no
        // row in the cards table, which the lookup test relies on.
        Store.AddFileBinary(
            "bots",
            Encode(Rows({Obj({{"id", 1},
                              {"nicks", List({"Rookie", "Page"})},
                              {"roundRewards", List({Obj({{"startSummons", 4}, {"winSummons", 2}, {"defeatSummons", 3}}),
                                                     Obj({{"startSummons", "5"}})})},
                              {"decks", List({Obj({{"techName", "basic"},
                                                   {"cards", List({Obj({{"card", 1}, {"levelIndex", 2}}), Obj({{"card", 7}})})}})})},
                              {"possibilities", List({Obj({{"consistency", "best"}, {"weight", 4}}),
                                                      Obj({{"consistency", "Best"}, {"weight", "x"}}),
                                                      Obj({{"consistency", "bad"}, {"weight", 0.5}})})},
                              {"pRoundLoss", 0.2}, {"pRoundWin", "0.1"}, {"emojiPossibility", 0.3},
                              {"selectMostBuffedCellPossibility", 0.7}, {"castleLevel", 3}}),
                         Obj({{"id", 2}, {"nicks", 5}, {"decks", "none"}})})));
    }
};

TEST_F(BotsTest, EveryNestedRecordReadsWithLenientValues) {
    const Bot& bot = *Store.Bots()->Find(1);
    EXPECT_EQ(bot.Nicks, (std::vector<std::string>{"Rookie", "Page"}));
    ASSERT_EQ(bot.RoundRewards.size(), 2u);
    EXPECT_EQ(bot.RoundRewards[0]->DefeatSummons, 3);
    // The string "5" reads as the number 5, and the absent winSummons reads as 0.
    EXPECT_EQ(bot.RoundRewards[1]->StartSummons, 5);
    EXPECT_EQ(bot.RoundRewards[1]->WinSummons, 0);
    ASSERT_EQ(bot.Decks.size(), 1u);
    EXPECT_EQ(bot.Decks[0]->TechName, "basic");
    ASSERT_EQ(bot.Decks[0]->Cards.size(), 2u);
    EXPECT_EQ(bot.Decks[0]->Cards[0]->LevelIndex, 2);
    EXPECT_EQ(bot.Decks[0]->Cards[1]->LevelIndex, 0);
    // Names match by exact case, so "Best" becomes None. The weight "x" falls back to 0 and logs
    // an error, yet the element stays in the list and the following ones keep their positions.
    struct Case {
        Consistency Expected;
        float Weight;
    } cases[] = {{Consistency::best, 4.0f}, {Consistency::None, 0.0f}, {Consistency::bad, 0.5f}};
    ASSERT_EQ(bot.Possibilities.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bot.Possibilities[i]->Consistency, cases[i].Expected) << i;
        EXPECT_FLOAT_EQ(bot.Possibilities[i]->Weight, cases[i].Weight) << i;
    }
    EXPECT_FLOAT_EQ(bot.PRoundLoss, 0.2f);
    EXPECT_FLOAT_EQ(bot.PRoundWin, 0.1f);
    EXPECT_FLOAT_EQ(bot.SelectMostBuffedCellPossibility, 0.7f);
    EXPECT_EQ(bot.CastleLevel, 3);

    // A number for nicks, a string for decks and no roundRewards at all each give an empty list.
    // None of them logs, since the check below allows a single error line for both rows.
    const Bot& bare = *Store.Bots()->Find(2);
    EXPECT_TRUE(bare.Nicks.empty());
    EXPECT_TRUE(bare.Decks.empty());
    EXPECT_TRUE(bare.RoundRewards.empty());
    // The one ill-typed weight.
    EXPECT_EQ(Log.Texts(LogLevel::Error), std::vector<std::string>{"Input string was not in a correct format."});
}

TEST_F(BotsTest, DeckCardsResolveAndAMissingCardIsNullWithTheStoresLine) {
    // The ill-typed weight in the fixture logs an error of its own, so the log is emptied to leave
    // just the line of the card lookup.
    Log.Clear();
    const auto& cards = Store.Bots()->Find(1)->Decks[0]->Cards;
    EXPECT_EQ(cards[0]->Card(), Store.Cards()->Find(1));
    EXPECT_EQ(cards[1]->Card(), nullptr);
    // The number in brackets is not the position in the deck: the failing card is the second in
    // its list, yet the line says 0.
    EXPECT_EQ(Log.Texts(LogLevel::Error), std::vector<std::string>{"Can't GetFrom Card with id 7 from BotCard[0]"});
}

TEST(BotLevelRows, LevelsByDifficulty) {
    ORV::Data::Storage store;
    store.AddFileBinary("botLevels", Encode(Rows({Obj({{"id", 1}, {"title", "Easy"}, {"difficulty", 1}}),
                                                  Obj({{"id", 2}, {"title", "Hard"}, {"difficulty", "3"}}),
                                                  Obj({{"id", 3}})})));
    // Row 2 gives its difficulty as the string "3", and row 3 has nothing but an id, so its fields
    // read as 0 and the empty string.
    struct Case {
        int Id, Difficulty;
        const char* Title;
    } cases[] = {{1, 1, "Easy"}, {2, 3, "Hard"}, {3, 0, ""}};
    for (const Case& c : cases) {
        const BotLevels* level = store.BotLevels()->Find(c.Id);
        ASSERT_NE(level, nullptr) << c.Id;
        EXPECT_EQ(level->Difficulty, c.Difficulty) << c.Id;
        EXPECT_EQ(level->Title, c.Title) << c.Id;
    }
}

TEST(BotSettingsRow, ScoringWeights) {
    // The row is built without a store, which is enough for plain numbers. The string "5" and the
    // floating-point 8.0 both read as whole numbers.
    const auto row = BotSettings::Create(nullptr, Obj({{"pCardValue", 10}, {"pBuffValue", "5"}, {"pBuff2Value", 3},
                                                      {"pRoundCommonValue", 2}, {"pRoundMaxValue", 8.0}}));
    EXPECT_EQ(row->PCardValue, 10);
    EXPECT_EQ(row->PBuffValue, 5);
    EXPECT_EQ(row->PBuff2Value, 3);
    EXPECT_EQ(row->PRoundCommonValue, 2);
    EXPECT_EQ(row->PRoundMaxValue, 8);
}

TEST(CastleSettingsRow, TheLadderGivesTheHitPointsOfTheFirstLevelAtLeastTheOneAsked) {
    ORV::Data::Storage store;
    store.AddFileBinary("castleSettings", Encode(Obj({{"levels", List({Obj({{"level", 1}, {"exp", 0}, {"hp", 1000}}),
                                                                       Obj({{"level", 2}, {"exp", 100}, {"hp", 1200}}),
                                                                       Obj({{"level", 3}, {"exp", "300"}, {"hp", 1500}})})}})));
    EXPECT_EQ(store.CastleSettings()->Levels[2]->Exp, 300);
    // Level 0 is below the ladder, and the first level at least 0 is level 1, giving 1000. No
    // level reaches 9, so the last one answers with 1500 instead of a failure.
    struct Case {
        int Level, Hp;
    } cases[] = {{0, 1000}, {1, 1000}, {2, 1200}, {3, 1500}, {9, 1500}};
    for (const Case& c : cases) EXPECT_EQ(store.CastleHPForLevel(c.Level), c.Hp) << c.Level;
}

TEST(SpecialCellRows, ConfReadsBlockedCellsAndTheCard) {
    ORV::Data::Storage store;
    Platform::LogCapture log;
    store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 9}})})));
    // The three rows cover a complete conf, a conf whose card has no row, and a conf that is a
    // string instead of an object.
    store.AddFileBinary(
        "specialCells",
        Encode(Rows({Obj({{"id", 1}, {"icon", "Cells/a"},
                          {"conf", Obj({{"disableCells1x1", List({Obj({{"row", 1}, {"col", 2}})})},
                                        {"disableCells2x2", List({Obj({{"row", "1"}}), Obj({{"col", 3}})})},
                                        {"card", 9}})}}),
                     Obj({{"id", 2}, {"conf", Obj({{"card", 4}})}}), Obj({{"id", 3}, {"conf", "x"}})})));
    const SpecialCells& cell = *store.SpecialCells()->Find(1);
    EXPECT_EQ(cell.Icon, "Cells/a");
    ASSERT_EQ(cell.Conf->DisableCells1x1.size(), 1u);
    EXPECT_EQ(cell.Conf->DisableCells1x1[0]->Col, 2);
    ASSERT_EQ(cell.Conf->DisableCells2x2.size(), 2u);
    EXPECT_EQ(cell.Conf->DisableCells2x2[0]->Row, 1);
    // A cell may leave out either coordinate: the second one gives only col, so its row reads as 0
    // and the cell is still kept.
    EXPECT_EQ(cell.Conf->DisableCells2x2[1]->Row, 0);
    EXPECT_EQ(cell.Conf->DisableCells2x2[1]->Col, 3);
    EXPECT_EQ(cell.Conf->Card(), store.Cards()->Find(9));
    EXPECT_EQ(store.SpecialCells()->Find(2)->Conf->Card(), nullptr);
    // Even an ill-typed conf gives a record with empty lists, not a null pointer, so callers can
    // read through Conf without a check.
    EXPECT_TRUE(store.SpecialCells()->Find(3)->Conf->DisableCells1x1.empty());
    // Card 9 resolves silently, and the only error comes from asking row 2 for card 4. The string
    // conf of row 3 adds no error line.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Can't GetFrom Card with id 4 from ConfStruct[0]"});
}

}  // namespace
}  // namespace ServerData
