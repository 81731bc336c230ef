// The server's reward log read into granted rewards: integer key order, compensation attached to
// its card reward or dropped, the per-kind amounts and the error line of a malformed log.

#include "data/tables/bonus_log_info.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using namespace ORV::Data::Testing;
using Kind = ServerData::Bonus::BonusElementsE;

// Feeds reward logs to BonusLogInfo and checks the rewards it returns. The helpers build single
// entries, and Read places a keyed log under "bonusLog" and has it resolved against Store. Entries
// are taken in the integer order of their keys, a compensation entry moves into the reward for its
// card, and the others become rewards of their own.
Amf Card(int id, int count) { return Obj({{"choice", "card"}, {"cardId", id}, {"count", count}}); }
Amf Gold(int amount) { return Obj({{"choice", "money"}, {"money", amount}, {"moneyType", 2}}); }
// The entry is ordinary money plus two keys; the card id in them decides which reward it belongs
// to.
Amf Compensation(int amount, int cardId, int cards) {
    Amf entry = Gold(amount);
    entry["compensationCardId"] = Amf(cardId);
    entry["compensationCardCount"] = Amf(cards);
    return entry;
}

class RewardLogTest : public testing::Test {
protected:
    Storage Store;
    Platform::LogCapture Log;

    void SetUp() override {
        // Only cards 7 and 8 exist. Ids such as 9 and 55 in the tests are absent from the table.
        Store.AddFileBinary("cards", Encode(Rows({Obj({{"id", 7}, {"title", "Knight"}}), Obj({{"id", 8}, {"title", "Archer"}})})));
    }
    std::vector<std::shared_ptr<const BonusInfo>> Read(Amf log) {
        return BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", Obj({{"bonusLog", log}}), &Store);
    }
};

TEST_F(RewardLogTest, EntriesFollowTheIntegerOrderOfTheirKeys) {
    // Keys 10, 2 and 1 hold 1, 2 and 3 and are read as 3, 2, 1; sorting them as text would give 3,
    // 1, 2. In the second case "b" and "a" both count as 0, so they land between -1 and 1 in the
    // order they were inserted.
    struct Case {
        std::vector<std::string> Keys;
        std::vector<int> Amounts;  // in read order; the entry at position p holds p + 1
    } cases[] = {
        {{"10", "2", "1"}, {3, 2, 1}},
        {{"b", "1", "a", "-1"}, {4, 1, 3, 2}},  // no integer counts as 0, ties keep their order
        {{"99999999999", "5"}, {1, 2}},           // beyond 32 bits is no integer
    };
    for (const Case& c : cases) {
        Amf log;
        log.SetAmfType(Amf::AmfType::Array);
        for (std::size_t i = 0; i < c.Keys.size(); ++i) log[c.Keys[i]] = Gold(static_cast<int>(i) + 1);
        std::vector<int> amounts;
        for (const auto& reward : Read(log)) amounts.push_back(reward->Count());
        EXPECT_EQ(amounts, c.Amounts) << c.Keys.front();
    }
}

TEST_F(RewardLogTest, CompensationAttachesToItsCardRewardOrIsDropped) {
    const auto rewards = Read(Obj({{"1", Card(7, 3)}, {"2", Compensation(40, 7, 1)}, {"3", Compensation(80, 7, 2)},
                                   {"4", Compensation(10, 9, 1)}, {"5", Gold(5)}}));
    // Five entries give two rewards: entries 2 and 3 go under the card 7 reward, entry 4 is
    // dropped because the log has no reward for card 9, and the gold stays.
    ASSERT_EQ(rewards.size(), 2u);
    const BonusInfo& card = *rewards[0];
    EXPECT_TRUE(card.DataIsCard());
    EXPECT_EQ(card.BonusId(), 7);
    ASSERT_TRUE(card.CompensationCollection().has_value());
    ASSERT_EQ(card.CompensationCollection()->size(), 2u);
    EXPECT_EQ((*card.CompensationCollection())[0]->Count(), 40);
    EXPECT_EQ((*card.CompensationCollection())[1]->Count(), 80);
    EXPECT_EQ((*card.CompensationCollection())[1]->CompensationCardCount(), 2);
    EXPECT_EQ(rewards[1]->Count(), 5);
    // Without compensation the collection has no value at all, rather than being empty, so it must
    // be tested before it is read.
    EXPECT_FALSE(rewards[1]->CompensationCollection().has_value());
    // Dropping an unmatched compensation is not reported as an error.
    EXPECT_TRUE(Log.Texts(Platform::LogLevel::Error).empty());
}

TEST_F(RewardLogTest, AmountsIdsAndRealCountByKind) {
    Amf real = Card(8, 4);
    real["realCount"] = Amf(1);
    real["isFortune"] = Flag(true);
    // Card 55 is not in the table and is left out, so two cards remain, in the order of their
    // entries.
    real["cards"] = Obj({{"a", 8}, {"b", 55}, {"c", 7}});
    const auto rewards = Read(Obj({{"1", Card(7, 3)}, {"2", real}, {"3", Obj({{"choice", "lootbox"}, {"lootboxId", 2}})},
                                   {"4", Gold(25)}}));
    ASSERT_EQ(rewards.size(), 4u);
    // With no "realCount" in the entry the plain count of 3 is used; the second reward has both
    // and keeps them apart, 1 and 4.
    EXPECT_EQ(rewards[0]->DataAsCard()->RealCount(), 3);
    EXPECT_EQ(rewards[0]->CompensationCardCount(), 3);
    EXPECT_EQ(rewards[0]->ToString(), "BonusInfo");
    EXPECT_EQ(rewards[1]->DataAsCard()->RealCount(), 1);
    EXPECT_EQ(rewards[1]->Count(), 4);
    ASSERT_EQ(rewards[1]->Cards.size(), 2u);
    EXPECT_EQ(rewards[1]->Cards[0]->Id, 8);
    EXPECT_EQ(rewards[1]->Cards[1]->Id, 7);
    EXPECT_EQ(rewards[1]->ToString(), "BonusInfo (next: " + rewards[1]->Cards[0]->ToString() + ", " +
                                          rewards[1]->Cards[1]->ToString() + ") (fortune)");
    EXPECT_EQ(rewards[2]->BonusElementsType(), Kind::Lootbox);
    // A chest entry has no count and reads as 0. Its id is not reported by BonusId() either,
    // although "lootboxId" is 2.
    EXPECT_EQ(rewards[2]->Count(), 0);
    EXPECT_EQ(rewards[2]->BonusId(), 0);
    EXPECT_EQ(rewards[2]->CompensationCardCount(), 0);
    // For money, BonusId() is the money type, not a row id of a bonus.
    EXPECT_EQ(rewards[3]->BonusId(), 2);
    EXPECT_EQ(rewards[3]->CompensationCardCount(), 0);
}

TEST_F(RewardLogTest, AMissingKeyIsSilentAndAnotherTypeIsTheErrorLine) {
    // Neither an object without the key nor a root that is just a number counts as malformed; both
    // give an empty result and log nothing.
    EXPECT_TRUE(BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", Obj({{"other", 1}}), &Store).empty());
    EXPECT_TRUE(BonusLogInfo::TryGetBonusLogAsStorageBonuses("bonusLog", Amf(3), &Store).empty());
    EXPECT_TRUE(Log.Texts().empty());
    // Here the key is present with a value of the wrong type, and an explicit null is treated like
    // one.
    for (Amf value : {Amf(3), Amf(std::string("x")), Null()}) {
        // Cleared on each round, so the comparison below expects exactly one error line per value.
        Log.Clear();
        EXPECT_TRUE(Read(value).empty());
        EXPECT_EQ(Log.Texts(Platform::LogLevel::Error), std::vector<std::string>{"Wrong format, bonus isn't CMixArray"});
    }
    // Dense items are not read.
    EXPECT_TRUE(Read(List({Gold(1), Gold(2)})).empty());
}

}  // namespace
}  // namespace ORV::Data
