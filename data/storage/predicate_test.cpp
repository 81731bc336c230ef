// Channels and states, target filters and sorts, predicates and the group tables read from
// their content forms, with the edge cases designers actually write.

#include <gtest/gtest.h>

#include <string>

#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/battle_groups.h"
#include "data/tables/predicate.h"
#include "data/tables/target_filters.h"
#include "data/tables/unit_channels.h"
#include "platform/log/log_capture.h"

namespace {

using namespace ORV::Data::Testing;
using namespace ServerData;
using FilterE = TargetFilters::TargetFilterE;
using SortE = TargetSorts::TargetSortE;
using ConditionE = PredicateRecords::PredicateConditionItem::ConditionTypesE;
using CheckE = PredicateRecords::PredicateStruct::ConditionCheckTypesE;

// Builds a record on its own with a null store. Ids in it can be compared, but a reference cannot
// be followed; the last test passes a real store for that.
template <class T>
std::shared_ptr<T> Read(const Amf& data) {
    return T::Create(nullptr, data);
}

TEST(UnitChannelRecords, NamesParseExactlyAndAnythingElseIsNone) {
    // "walk" differs from a known name only in case and "Flying" is no channel name at all; both
    // give None, with no attempt at a near match.
    struct Case {
        const char* Text;
        BattleUnitChannelsE Channel;
    } cases[] = {{"TakeDamage", BattleUnitChannelsE::TakeDamage}, {"Walk", BattleUnitChannelsE::Walk},
                 {"walk", BattleUnitChannelsE::None}, {"Flying", BattleUnitChannelsE::None}};
    for (const auto& c : cases) {
        EXPECT_EQ(Read<BattleUnitChannel>(Obj({{"channel", c.Text}}))->Data->Channel, c.Channel) << c.Text;
    }
    EXPECT_EQ(Read<BattleUnitChannel>(Obj({}))->Data->Channel, BattleUnitChannelsE::None);
    EXPECT_EQ(Read<BattleUnitState>(Obj({{"state", "Dead"}}))->Data->State, BattleUnitStatesE::Dead);
    // Pins the number as well as the name, so a state inserted ahead of Dead fails here.
    EXPECT_EQ(static_cast<int>(BattleUnitStatesE::Dead), 8);
    EXPECT_EQ(Read<BattleUnitState>(Obj({{"state", "dead"}}))->Data->State, BattleUnitStatesE::None);
    EXPECT_EQ(Read<BattleUnitState>(Obj({}))->Data->State, BattleUnitStatesE::None);
}

TEST(TargetFilterRecords, KindFollowsTheExactTag) {
    // The tag decides both the kind and which accessor answers: DataAsNearColumn has the record,
    // DataAsFar gives null.
    auto nearColumn = Read<TargetFilters>(Obj({{"choice", "NearColumn"}, {"distance", 2.5}}));
    EXPECT_EQ(nearColumn->TargetFilterType(), FilterE::NearColumn);
    EXPECT_EQ(static_cast<int>(FilterE::NearColumn), 7);
    ASSERT_NE(nearColumn->DataAsNearColumn(), nullptr);
    EXPECT_FLOAT_EQ(nearColumn->DataAsNearColumn()->Distance, 2.5f);
    EXPECT_EQ(nearColumn->DataAsFar(), nullptr);

    // The tag is right but the list sits under "cols", a key this kind does not read. The record
    // therefore exists with an empty list, unlike a wrong tag, which leaves no record.
    auto rows = Read<TargetFilters>(Obj({{"choice", "Rows"}, {"cols", List({1})}}));
    ASSERT_NE(rows->DataAsRows(), nullptr);
    EXPECT_TRUE(rows->DataAsRows()->Rows.empty());

    auto cells = Read<TargetFilters>(
        Obj({{"choice", "RelativeCells"}, {"cells", List({Obj({{"row", 1}, {"col", 2}})})}, {"mirror", Flag(true)}}));
    ASSERT_NE(cells->DataAsRelativeCells(), nullptr);
    ASSERT_EQ(cells->DataAsRelativeCells()->Cells.size(), 1u);
    EXPECT_EQ(cells->DataAsRelativeCells()->Cells[0]->Data->Col, 2);
    EXPECT_TRUE(cells->DataAsRelativeCells()->Mirror);
}

TEST(TargetFilterRecords, MissingOrMiscasedTagLeavesNoRecord) {
    Platform::LogCapture log;
    // All is also what a missing tag reports, so the type alone does not show that a filter was
    // written; HasRecord does.
    auto absent = Read<TargetFilters>(Obj({}));
    EXPECT_EQ(absent->TargetFilterType(), FilterE::All);
    EXPECT_EQ(absent->TargetFilterChoice(), "");
    EXPECT_FALSE(absent->Data.HasRecord());

    auto miscased = Read<TargetFilters>(Obj({{"choice", "near"}}));
    EXPECT_EQ(miscased->TargetFilterType(), FilterE::All);
    // The raw text is kept even though it matched no kind, so the value that was written can still
    // be seen.
    EXPECT_EQ(miscased->TargetFilterChoice(), "near");
    EXPECT_FALSE(miscased->Data.HasRecord());
    // The two filter reads above leave one error line between them. The sort below is read after
    // this count and is not part of it.
    EXPECT_EQ(log.Texts(Platform::LogLevel::Error).size(), 1u);

    // An unknown sort falls back to None, where an unknown filter falls back to All.
    auto sort = Read<TargetSorts>(Obj({{"choice", "Shuffled"}}));
    EXPECT_EQ(sort->TargetSortType(), SortE::None);
    EXPECT_FALSE(sort->Data.HasRecord());
}

TEST(TargetSortRecords, AscendingDefaultsToFalse) {
    auto hp = Read<TargetSorts>(Obj({{"choice", "Hp"}}));
    EXPECT_EQ(hp->TargetSortType(), SortE::Hp);
    ASSERT_NE(hp->DataAsHp(), nullptr);
    EXPECT_FALSE(hp->DataAsHp()->Ascending);
    // The flag is written as the number 1, which counts as true.
    auto distance = Read<TargetSorts>(Obj({{"choice", "Distance"}, {"ascending", 1}}));
    ASSERT_NE(distance->DataAsDistance(), nullptr);
    EXPECT_TRUE(distance->DataAsDistance()->Ascending);
}

TEST(PredicateRecords, EmptyObjectHasNoConditions) {
    auto predicate = Read<Predicate>(Obj({}));
    EXPECT_TRUE(predicate->Data->Conditions.empty());
    EXPECT_EQ(predicate->Data->CheckType, CheckE::None);
}

TEST(PredicateRecords, CheckTypeNamesAreExact) {
    // The match is exact here too: "or" in lower case and empty text both give None, not Or.
    struct Case {
        const char* Text;
        CheckE Check;
    } cases[] = {{"And", CheckE::And}, {"Or", CheckE::Or}, {"or", CheckE::None}, {"", CheckE::None}};
    for (const auto& c : cases) {
        EXPECT_EQ(Read<Predicate>(Obj({{"checkType", c.Text}}))->Data->CheckType, c.Check) << c.Text;
    }
}

TEST(PredicateRecords, ConditionsReadTheirVariants) {
    Platform::LogCapture log;
    // The five conditions mix good and bad content, and each keeps its position in the list, so
    // the checks below can go by index. The key "Value" is written with a capital, unlike the
    // other keys.
    auto predicate = Read<Predicate>(Obj(
        {{"checkType", "Or"},
         {"conditions",
          List({Obj({{"condition", Obj({{"choice", "Relative"}, {"Value", "Enemy"}})}, {"invert", Flag(true)}}),
                Obj({{"condition", Obj({{"choice", "Type"}, {"Value", "Tower"}})}}),
                Obj({{"condition", Obj({{"choice", "relative"}})}}),
                Obj({{"condition", Obj({{"choice", "Channels"},
                                        {"enabled", List({Obj({{"channel", "Walk"}})})},
                                        {"disabled", List({Obj({{"channel", "TakeDamage"}})})}})}}),
                Obj({{"condition", Obj({{"choice", "UnitCount"}, {"unit", 5}, {"count", 2}, {"checkType", "Ally"}})}})})}}));
    const auto& items = predicate->Data->Conditions;
    ASSERT_EQ(items.size(), 5u);

    ASSERT_NE(items[0]->ConditionAsRelative(), nullptr);
    EXPECT_EQ(items[0]->ConditionAsRelative()->Value, PredicateRecords::RelativeCondition::RelativeConditionValueE::Enemy);
    EXPECT_TRUE(items[0]->Invert);

    ASSERT_NE(items[1]->ConditionAsType(), nullptr);
    // The tag "Type" is valid, so the record exists; only its value "Tower" matches no card type
    // and becomes None.
    EXPECT_EQ(items[1]->ConditionAsType()->Value, PredicateCardType::None);

    // The opposite case: the tag itself is miscased, so there is no record. The type still reads
    // Relative, the same as for the valid first item, which is why HasRecord has to be asked
    // before the type is relied on.
    EXPECT_FALSE(items[2]->Condition.HasRecord());
    EXPECT_EQ(items[2]->ConditionTypesType(), ConditionE::Relative);
    EXPECT_EQ(items[2]->ConditionTypesChoice(), "relative");

    ASSERT_NE(items[3]->ConditionAsChannels(), nullptr);
    ASSERT_EQ(items[3]->ConditionAsChannels()->Enabled.size(), 1u);
    EXPECT_EQ(items[3]->ConditionAsChannels()->Disabled[0]->Data->Channel, BattleUnitChannelsE::TakeDamage);

    // The unit stays a bare id, since the records were read without a store. This checkType has
    // its own set of names, such as Ally, and is not the And or Or of the enclosing predicate.
    const auto* count = items[4]->ConditionAsUnitCount();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->_Unit.Id, 5);
    EXPECT_EQ(count->Count, 2);
    EXPECT_EQ(count->CheckType, PredicateRecords::UnitCountCondition::UnitConditionCheckTypeE::Ally);
}

TEST(PredicateRecords, HasUnitsNestsBarePredicateStructs) {
    // The inner predicates are bare structs: their checkType and conditions are reached directly,
    // without the Data step that the outer Predicate needs.
    auto predicate = Read<Predicate>(Obj({{"conditions",
                                           List({Obj({{"condition", Obj({{"choice", "HasUnits"},
                                                                         {"filter", Obj({{"choice", "Near"}, {"distance", 3}})},
                                                                         {"predicates",
                                                                          List({Obj({{"checkType", "And"},
                                                                                     {"conditions",
                                                                                      List({Obj({{"condition", Obj({{"choice", "Interactor"}})}})})}})})}})}})})}}));
    const auto* has = predicate->Data->Conditions.at(0)->ConditionAsHasUnits();
    ASSERT_NE(has, nullptr);
    // The missing count is stored as 0, but NeededUnits turns it into 1, so the condition asks for
    // at least one matching unit.
    EXPECT_EQ(has->Count, 0);
    EXPECT_EQ(has->NeededUnits(), 1);
    EXPECT_NE(has->Filter->DataAsNear(), nullptr);
    // No sort was written. The Sort object exists all the same and merely has no record, so it can
    // be asked without a null check.
    EXPECT_FALSE(has->Sort->Data.HasRecord());
    ASSERT_EQ(has->Predicates.size(), 1u);
    EXPECT_EQ(has->Predicates[0]->CheckType, CheckE::And);
    ASSERT_EQ(has->Predicates[0]->Conditions.size(), 1u);
    EXPECT_NE(has->Predicates[0]->Conditions[0]->ConditionAsInteractor(), nullptr);
}

TEST(BattleGroupTables, PriorityDefaultsToZeroAndResolvesThroughTheStore) {
    ORV::Data::Storage storage;
    // The tables are handed over as Amf values here, without Encode. The first row leaves out its
    // priority, the second has one, so the default and a read value are seen side by side.
    storage.AddFileBinary("battleCryPriority", Rows({Obj({{"id", 1}, {"title", "first"}}), Obj({{"id", 2}, {"priority", 5}})}));
    storage.AddFileBinary("buffGroup", Rows({Obj({{"id", 4}, {"title", "stun"}})}));
    const auto* priorities = storage.BattleCryPrioritys();
    // The table pointer is null while a table is absent, so the test stops here before looking up
    // rows.
    ASSERT_NE(priorities, nullptr);
    EXPECT_EQ(priorities->Find(1)->Priority, 0);
    EXPECT_EQ(priorities->Find(2)->Priority, 5);

    // Needs the real store: the record holds only the id 4, and Group() finds the row in the
    // buffGroup table loaded above.
    auto condition = PredicateRecords::BuffGroupCondition::Create(&storage, Obj({{"group", 4}}));
    ASSERT_NE(condition->Group(), nullptr);
    EXPECT_EQ(condition->Group()->Title, "stun");
}

}  // namespace
