/*
 * Pins down the small profile records one by one: their byte layouts, their sort orders and how
 * they are built from server objects. The serialization tests write a record, compare or copy the
 * bytes and read them into a new instance, so a change in field order shows up even if both
 * directions change together. The sorting and parsing tests run tables of cases, with the expected
 * number or text next to its input. Where a warning is part of the behaviour, a LogCapture that
 * lives as long as the case collects it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/amf/amf.h"
#include "core/battle_net/network_reader.h"
#include "core/battle_net/network_writer.h"
#include "data/content/test_amf.h"
#include "data/profile/bank_lootbox_info.h"
#include "data/profile/card_info.h"
#include "data/profile/card_level_info.h"
#include "data/profile/deck_info.h"
#include "data/profile/fight_result_info.h"
#include "data/profile/mail_info.h"
#include "data/profile/quest_info.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using Testing::List;
using Testing::Obj;

// Copies the written bytes into a vector of its own, so the result stays as it was when the writer
// is rewound and written again.
std::vector<std::uint8_t> BytesOf(const Modules::Network::NetworkWriter& writer) {
    const auto bytes = writer.AsArraySegment().Bytes();
    return {bytes.begin(), bytes.end()};
}

TEST(CardInfoTest, SerializesIdCountLevelAsPackedIntegersAndReadsThemBack) {
    // The constructor takes id and level only; Count stays 0, which is the middle byte expected
    // below.
    CardInfo card(nullptr, 5, 2);
    Modules::Network::NetworkWriter writer;
    card.Serialize(writer);
    EXPECT_EQ(BytesOf(writer), (std::vector<std::uint8_t>{5, 0, 2}));

    // 300 does not fit in one byte, so this takes the longer packed form; only the round trip is
    // checked, not the bytes.
    card.Count = 300;
    // Without the rewind the second record would follow the first, and the reader, starting at the
    // front, would get the old count 0.
    writer.SeekZero();
    card.Serialize(writer);
    const auto bytes = BytesOf(writer);
    Modules::Network::NetworkReader reader;
    reader.Replace(bytes);
    CardInfo back;
    back.Deserialize(reader);
    EXPECT_EQ(back.CardId, 5);
    EXPECT_EQ(back.Count, 300);
    EXPECT_EQ(back.LevelIndex, 2);
}

TEST(CardInfoTest, CloneIsDetachedFromTheProfilesInstanceWhileDecksShareIt) {
    auto owned = std::make_shared<CardInfo>(nullptr, 7, 1);
    DeckInfo deck;
    deck.Cards.push_back(owned);
    // The clone is taken before Count changes. The deck holds the same pointer as the owner and
    // sees 3, while the clone keeps its 0 and its own level 4 stays out of the deck.
    auto clone = owned->Clone();
    clone->LevelIndex = 4;
    owned->Count = 3;
    EXPECT_EQ(deck.Cards[0]->Count, 3);
    EXPECT_EQ(deck.Cards[0]->LevelIndex, 1);
    EXPECT_EQ(clone->Count, 0);
}

TEST(CardLevelInfoTest, RoundTripsIdThenLevel) {
    Modules::Network::NetworkWriter writer;
    CardLevelInfo{9, 3}.Serialize(writer);
    const auto bytes = BytesOf(writer);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{9, 3}));
    Modules::Network::NetworkReader reader;
    reader.Replace(bytes);
    CardLevelInfo back;
    back.Deserialize(reader);
    EXPECT_EQ(back, (CardLevelInfo{9, 3}));
}

TEST(QuestInfoTest, VisualPriorityBySlotStatusAndProgress) {
    using S = QuestInfo::QuestStatus;
    struct Case {
        S Status;
        std::int32_t Slot, Value, Goal, Expected;
    };
    // An available quest's key is its slot times 1000 plus the percentage left: slot 1 with 0 of 5
    // gives 1000 + 100 = 1100, and with 10 of 5 gives 1000 - 100 = 900. A complete quest ignores
    // its progress, so 0 of 5 in slot 3 is plain 3000. Status 9 matches no enumerator and must
    // sort last like a finished quest.
    const Case cases[] = {
        {S::Available, 2, 1, 3, 2066},  // 100 - 33.33 truncated
        {S::Available, 1, 0, 5, 1100},
        {S::Available, 1, 5, 5, 1000},
        {S::Available, 1, 10, 5, 900},  // overshoot sorts before a finished goal
        {S::Complete, 3, 0, 5, 3000},
        {S::Finished, 1, 5, 5, 2147483647},
        {static_cast<S>(9), 1, 5, 5, 2147483647},
    };
    for (const Case& c : cases) {
        QuestInfo quest(11, nullptr);
        quest.Status = c.Status;
        quest.Value = c.Value;
        quest.Goal = c.Goal;
        EXPECT_EQ(quest.VisualPriority(c.Slot), c.Expected) << c.Slot << " " << c.Value << "/" << c.Goal;
    }
}

TEST(QuestInfoTest, AvailableQuestWithoutGoalSortsBySlotAloneAndWarns) {
    // Zero would divide by zero and a negative goal would turn the share's sign around. The
    // capture is created anew for each goal, so exactly one warning is expected per pass.
    for (const std::int32_t goal : {0, -4}) {
        Platform::LogCapture log;
        QuestInfo quest(11, nullptr);
        quest.Status = QuestInfo::QuestStatus::Available;
        quest.Value = 3;
        quest.Goal = goal;
        EXPECT_EQ(quest.VisualPriority(4), 4000);
        EXPECT_EQ(log.Texts(Platform::LogLevel::Warning),
                  std::vector<std::string>{"Quest 11 has goal " + std::to_string(goal) + ": sorted by its slot alone"});
    }
}

TEST(QuestInfoTest, SerializesGoalStatusValueRerolledAndCopiesThem) {
    QuestInfo quest(1, nullptr);
    quest.Goal = 10;
    quest.Status = QuestInfo::QuestStatus::Complete;
    quest.Value = 10;
    quest.Rerolled = 1;
    Modules::Network::NetworkWriter writer;
    quest.Serialize(writer);
    const auto bytes = BytesOf(writer);
    // The second byte is the number of the Complete status. The quest id is not among the bytes,
    // which is why the three quests have different ids: reading and copying must leave each its
    // own.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{10, 2, 10, 1}));
    Modules::Network::NetworkReader reader;
    reader.Replace(bytes);
    QuestInfo back(2, nullptr);
    back.Deserialize(reader);
    QuestInfo copy(3, nullptr);
    copy.Copy(back);
    EXPECT_EQ(copy.QuestId, 3);
    EXPECT_EQ(copy.Goal, 10);
    EXPECT_EQ(copy.Status, QuestInfo::QuestStatus::Complete);
    EXPECT_EQ(copy.Value, 10);
    EXPECT_EQ(copy.Rerolled, 1);
}

TEST(MailInfoTest, LettersNotDoneFirstThenEarlierEndThenSmallerProto) {
    const Platform::DateTime early(2024, 1, 1), late(2024, 2, 1);
    std::vector<std::unique_ptr<MailInfo>> box;
    auto add = [&](const char* id, std::int32_t proto, Platform::DateTime end, bool opened, bool rewards,
                   bool earned) {
        auto letter = std::make_unique<MailInfo>(id, proto);
        letter->DateEnd = end;
        letter->IsOpened.SetValue(opened);
        // One null entry is enough to make the bonus list non-empty, which is what tells a letter
        // with rewards from one without.
        if (rewards) letter->BonusList.push_back(nullptr);
        letter->IsEarned.SetValue(earned);
        box.push_back(std::move(letter));
    };
    add("read-empty", 1, early, true, false, false);     // done
    add("read-taken", 2, early, true, true, true);       // done
    add("unread-late", 3, late, false, false, false);
    add("opened-untaken", 9, early, true, true, false);  // sorts with the unread
    add("unread-b", 5, early, false, false, false);
    add("unread-a", 4, early, false, false, false);
    // CompareTo gives a signed result; testing it for below zero turns it into the strict "less"
    // that the sort requires.
    std::stable_sort(box.begin(), box.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    std::vector<std::string> order;
    for (const auto& letter : box) order.push_back(letter->LetterId);
    // The three early letters not yet done come first by proto 4, 5 and 9, then the one ending in
    // February. The two done letters follow, although they end in January.
    EXPECT_EQ(order, (std::vector<std::string>{"unread-a", "unread-b", "opened-untaken", "unread-late", "read-empty",
                                               "read-taken"}));
    // A letter compared with itself must give 0; a negative result would break the ordering the
    // sort relies on.
    EXPECT_EQ(box[0]->CompareTo(*box[0]), 0);
}

TEST(BankLootboxInfoTest, ReadsTheChestObject) {
    struct Case {
        Amf Chest;
        BankLootboxInfo::ChestType Type;
        std::int32_t Attempts;
        std::string Text;
    };
    // An unknown behaviour such as "gift" gives Common, and so does one of the wrong type.
    // Attempts that were not sent read as -1 and drop out of the text, whereas a sent 0 is still
    // printed. The 86400 seconds are one day, hence 1970-01-02; a missing or wrong-typed time
    // reads as 0, the first of January.
    const Case cases[] = {
        {Obj({{"bankItemId", 12}, {"behaviour", "FORTUNE"}, {"leftReplace", 2}}), BankLootboxInfo::ChestType::Fortune,
         2, "Chest info. Id 12. Type Fortune. Attempts left 2. \nGenerated at: 1970-01-01 00:00:00"},
        {Obj({{"bankItemId", 3}, {"behaviour", "gift"}, {"generatedAt", 86400}}), BankLootboxInfo::ChestType::Common,
         -1, "Chest info. Id 3. Type Common. \nGenerated at: 1970-01-02 00:00:00"},
        {Obj({{"behaviour", "replace"}, {"leftReplace", 0}}), BankLootboxInfo::ChestType::Replace, 0,
         "Chest info. Id 0. Type Replace. Attempts left 0. \nGenerated at: 1970-01-01 00:00:00"},
        {Obj({{"behaviour", 5}, {"generatedAt", "x"}}), BankLootboxInfo::ChestType::Common, -1,
         "Chest info. Id 0. Type Common. \nGenerated at: 1970-01-01 00:00:00"},
    };
    Platform::LogCapture log;  // the wrong-typed fields are logged by the lenient getters
    for (const Case& c : cases) {
        const BankLootboxInfo chest(c.Chest, nullptr, true);
        EXPECT_EQ(chest.Type, c.Type) << c.Text;
        EXPECT_EQ(chest.LeftReplaceAttempts, c.Attempts) << c.Text;
        EXPECT_EQ(chest.ToString(), c.Text);
        EXPECT_TRUE(chest.IsPurchasedNow);
    }
}

TEST(BankLootboxInfoTest, GenerationTimeBeyondTheCalendarIsLoggedNotThrown) {
    Platform::LogCapture log;
    Amf chest = Obj({{"bankItemId", 4}});
    // 1e15 seconds is over 30 million years, far past the year 9999 where DateTime ends. The time
    // then stays at its default and the text leaves out the "Generated at" line, unlike a missing
    // time, which prints 1970.
    chest["generatedAt"] = Amf(1e15);
    const BankLootboxInfo info(chest, nullptr, false);
    EXPECT_EQ(info.GenerationTime, Platform::DateTime());
    EXPECT_EQ(info.ToString(), "Chest info. Id 4. Type Common. ");
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), 1u);
}

TEST(FightResultInfoTest, TakesOnlyTheFirstFightResultPush) {
    const Amf data = Obj({{"rating", 1200}, {"ratingMax", 1300}, {"ratingDiff", -15}, {"battleScoreDiff", 40}});
    struct Case {
        const char* Name;
        Amf Reply;
        FightResultInfo Expected;
    };
    FightResultInfo full;
    full.Rating = 1200;
    full.RatingMax = 1300;
    full.RatingDiff = -15;
    full.BattlePassScoresDiff = 40;
    // Only an entry whose "ec" is "fightResult" counts, so the data under "other" is passed over.
    // The first such entry decides even when it has no data: the later full one is not used and
    // the result stays at its defaults.
    const Case cases[] = {
        {"no ev", Obj({{"x", 1}}), {}},
        {"first has data", Obj({{"ev", List({Obj({{"ec", "other"}, {"data", data}}), Obj({{"ec", "fightResult"}, {"data", data}})})}}), full},
        {"first without data wins", Obj({{"ev", List({Obj({{"ec", "fightResult"}}), Obj({{"ec", "fightResult"}, {"data", data}})})}}), {}},
        {"ev not a list", Obj({{"ev", 3}}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FightResultInfo(c.Reply), c.Expected) << c.Name;
}

}  // namespace
}  // namespace ORV::Data
