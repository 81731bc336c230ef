// Quests, quest types and quest settings through a real store: the target union tagged by
// "statisticId", weekday bits and the reset minutes.

#include "data/tables/quest.h"

#include <gtest/gtest.h>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/quest_settings.h"
#include "data/tables/quest_types.h"
#include "platform/log/log_capture.h"

namespace ServerData {
namespace {

using namespace ORV::Data::Testing;
using Target = Quest::TargetTypesE;
using Fight = QuestFightTypesE;

// Loads small AMF tables into a store and checks the typed rows that come back. Each test encodes
// its rows, passes them to Store under the table's name and reads them through the table
// accessors. QuestWith writes row id 1 on each call, so a second call in one test loads new
// content into the same row, and a reference taken earlier shows it. Some expectations therefore
// depend on what the row held before the latest load.
class QuestsTest : public testing::Test {
protected:
    ORV::Data::Storage Store;
    Platform::LogCapture Log;

    // Find is dereferenced unchecked, so the encoded row has to load. The returned reference
    // points at the store's own row 1, not at a copy.
    const Quest& QuestWith(Amf target) {
        Store.AddFileBinary("quests", Encode(Rows({Obj({{"id", 1}, {"target", target}})})));
        return *Store.Quests()->Find(1);
    }
};

TEST_F(QuestsTest, TheTargetTagPicksTheVariantAndItsKeys) {
    const Quest& gold = QuestWith(Obj({{"statisticId", "COLLECT_GOLD"}, {"value", 500}}));
    EXPECT_EQ(gold.TargetTypesType(), Target::COLLECTGOLD);
    EXPECT_EQ(gold.TargetTypesChoice(), "COLLECT_GOLD");
    EXPECT_TRUE(gold.TargetIsCOLLECTGOLD());
    EXPECT_FALSE(gold.TargetIsSPENDGOLD());
    ASSERT_NE(gold.TargetAsCOLLECTGOLD(), nullptr);
    EXPECT_EQ(gold.TargetAsCOLLECTGOLD()->Value, 500);
    // As answers for the class: another tag of StructValue sees the same record.
    EXPECT_EQ(gold.TargetAsADVIDEO(), gold.TargetAsCOLLECTGOLD());
    // FIGHT_WIN reads into another record type, so this cast gives null. A non-null cast therefore
    // proves the record type, not the exact tag; the TargetIs methods tell tags apart.
    EXPECT_EQ(gold.TargetAsFIGHTWIN(), nullptr);

    struct Case {
        const char* ObjectId;
        Fight Expected;
    } cases[] = {{"duel", Fight::duel}, {"Duel", Fight::None}, {"coop", Fight::coop}, {"any", Fight::any}};
    // Enum names are matched with their case: "duel" gives Fight::duel, while "Duel" gives None
    // and the record still exists.
    for (const Case& c : cases) {
        // The C++ literal holds a backslash followed by the letter n, four characters in all; the
        // reader turns that pair into one real line break, so WinRounds has three.
        const Quest& win = QuestWith(Obj({{"statisticId", "FIGHT_WIN"}, {"objectId", c.ObjectId}, {"winRounds", "a\\nb"}}));
        ASSERT_NE(win.TargetAsFIGHTWIN(), nullptr) << c.ObjectId;
        EXPECT_EQ(win.TargetAsFIGHTWIN()->ObjectId, c.Expected) << c.ObjectId;
        EXPECT_EQ(win.TargetAsFIGHTWIN()->WinRounds, "a\nb");
    }

    // Here the fight kind comes from "fightType", whereas FIGHT_WIN takes it from "objectId". No
    // card table is loaded, so the raw number in _CardId.Id is compared.
    const Quest& take = QuestWith(Obj({{"statisticId", "TAKE_CARD"}, {"fightType", "coop"}, {"cardId", 3}, {"value", 2}}));
    ASSERT_NE(take.TargetAsTAKECARD(), nullptr);
    EXPECT_EQ(take.TargetAsTAKECARD()->FightType, Fight::coop);
    EXPECT_EQ(take.TargetAsTAKECARD()->_CardId.Id, 3);
    // The same key "objectId" is a plain integer for this tag and an enum name for FIGHT_WIN: the
    // tag decides how a key is parsed.
    const Quest& lines = QuestWith(Obj({{"statisticId", "BREAK_LINES"}, {"objectId", 4}}));
    EXPECT_EQ(lines.TargetAsBREAKLINES()->ObjectId, 4);
}

TEST_F(QuestsTest, AMissingOrUnknownTagDropsTheRecordAndKeepsTheKind) {
    // This reference is kept through both later loads, which is what lets the test see what a
    // reload clears and what it leaves.
    const Quest& quest = QuestWith(Obj({{"statisticId", "FIGHT_START"}, {"objectId", "duel"}}));
    ASSERT_NE(quest.TargetAsFIGHTSTART(), nullptr);

    // Without a tag the old record goes away, but the kind and the choice text stay at FIGHT_START
    // from the load before.
    QuestWith(Obj({{"value", 3}}));
    EXPECT_EQ(quest.TargetAsFIGHTSTART(), nullptr);
    EXPECT_EQ(quest.TargetTypesType(), Target::FIGHTSTART);
    EXPECT_EQ(quest.TargetTypesChoice(), "FIGHT_START");

    // An unknown tag does replace the choice text, while the kind stays at the last known one.
    // Code that needs the data must test the record, not the kind.
    QuestWith(Obj({{"statisticId", "JUMP"}, {"value", 3}}));
    EXPECT_EQ(quest.TargetTypesChoice(), "JUMP");
    EXPECT_EQ(quest.TargetTypesType(), Target::FIGHTSTART);
    EXPECT_EQ(quest.Target.Record(), nullptr);
}

TEST_F(QuestsTest, QuestFieldsAndReferences) {
    Store.AddFileBinary("questTypes", Encode(Rows({Obj({{"id", 2}, {"isDaily", Flag(true)}})})));
    Store.AddFileBinary("quests", Encode(Rows({Obj({{"id", 1},
                                                   {"title", "Win\\nthree"},
                                                   {"type", 2},
                                                   {"slotId", 3},
                                                   {"isPremium", Flag(true)},
                                                   {"target", Obj({{"statisticId", "QUEST_ALL_COMPLETE"}, {"objectId", 2}})}})})));
    const Quest& quest = *Store.Quests()->Find(1);
    EXPECT_EQ(quest.Title, "Win\nthree");
    EXPECT_EQ(quest.SlotId, 3);
    EXPECT_TRUE(quest.IsPremium);
    EXPECT_FALSE(quest.RerollUnavailable);
    ASSERT_NE(quest.Type(), nullptr);
    EXPECT_TRUE(quest.Type()->IsDaily);
    // Both "type" and "objectId" name row 2, and the pointers are equal because both lead to the
    // one row in the store.
    EXPECT_EQ(quest.TargetAsQUESTALLCOMPLETE()->ObjectId(), quest.Type());
    EXPECT_EQ(quest.BonusId(), nullptr);
}

TEST_F(QuestsTest, QuestTypesReadWeekdayBitsSlotsAndBehaviour) {
    // The sum is 81, which sets bits 0, 4 and 6. Bit 0 is Monday, so the days are Monday, Friday
    // and Sunday, as the expected array lists them.
    Store.AddFileBinary("questTypes", Encode(Rows({Obj({{"id", 1},
                                                       {"resetDays", 1 + 16 + 64},
                                                       {"slotMax", Obj({{"1", 3}, {"2", 1}})},
                                                       {"slotGenerate", Obj({{"1", 2}})},
                                                       {"behaviour", "replace"},
                                                       {"rerollAvailable", Flag(true)}}),
                                                  Obj({{"id", 2}, {"behaviour", "Replace"}})})));
    const QuestTypes& type = *Store.QuestTypes()->Find(1);
    const bool expected[] = {true, false, false, false, true, false, true};
    const bool actual[] = {type.ResetDaysMonday(),   type.ResetDaysTuesday(), type.ResetDaysWednesday(),
                           type.ResetDaysThursday(), type.ResetDaysFriday(),  type.ResetDaysSaturday(),
                           type.ResetDaysSunday()};
    for (int day = 0; day < 7; ++day) EXPECT_EQ(actual[day], expected[day]) << day;
    // The slot keys are strings in the AMF object and integers in the loaded map.
    ASSERT_NE(type.SlotMax.Find(1), nullptr);
    EXPECT_EQ(*type.SlotMax.Find(1), 3);
    EXPECT_EQ(*type.SlotGenerate.Find(1), 2);
    EXPECT_EQ(type.Behaviour, QuestTypes::BehaviourE::replace);
    EXPECT_TRUE(type.RerollAvailable);
    EXPECT_FALSE(type.IsDaily);
    EXPECT_EQ(Store.QuestTypes()->Find(2)->Behaviour, QuestTypes::BehaviourE::None);
}

TEST_F(QuestsTest, QuestSettingsReadMinutesAndTheFirstReset) {
    Store.AddFileBinary("questSettings", Encode(Obj({{"id", 1}, {"resetMinutes", 30}, {"resetAfterTime", 1'700'000'000.0}})));
    const QuestSettings& settings = *Store.QuestSettings();
    EXPECT_EQ(settings.ResetMinutes.Ticks, Platform::TimeSpan(0, 0, 30, 0).Ticks);
    EXPECT_EQ(settings.ResetAfterTime, Platform::DateTime::UnixEpoch().AddSeconds(1'700'000'000));
    // A reload without the key sets the time back to the epoch instead of keeping the earlier
    // value, unlike the kind of a quest target.
    Store.AddFileBinary("questSettings", Encode(Obj({{"id", 1}})));
    EXPECT_EQ(Store.QuestSettings()->ResetAfterTime, Platform::DateTime::UnixEpoch());
}

}  // namespace
}  // namespace ServerData
