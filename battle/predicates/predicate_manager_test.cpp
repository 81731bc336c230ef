/*
 * Checks the predicate manager together with the real condition objects, on a small field of four
 * units and a store of content rows. Items are built from content objects through the same Create
 * call as table rows, then evaluated with the fixture's caster. The tests cover the answers of the
 * kinds, the combination of items and lists, the log text kept per kind, and the warnings for bad
 * rows.
 */
#include "battle/predicates/predicate_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/predicates/predicate_condition_factory.h"
#include "battle/predicates/testing/target_field.h"
#include "data/content/test_amf.h"
#include "data/storage/storage.h"
#include "data/tables/card_buff.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Talents::Predicates {
namespace {

using namespace ORV::Data::Testing;
using Logic::BattleUnit;
using Logic::BattleUnitChannelsE;
using Logic::Team;
using Testing::TargetField;
using Item = ServerData::PredicateRecords::PredicateConditionItem;

// Card 5 and buff group 4 live in a store; the field holds a caster (id 1, Blue, owner 10),
// a unit of card 5 on the same team and owner (2), a teammate's (3, owner 11) and a Red one (4).
class PredicateTest : public ::testing::Test {
protected:
    // The factory gets no selector here, which is why the has-units case in the table below
    // expects false.
    PredicateTest() : Factory(Field.Manager), Manager(Factory) {
        Store.AddFileBinary("cards", Rows({Obj({{"id", 5}, {"mechanicGroups", List({8})}}), Obj({{"id", 6}})}));
        Store.AddFileBinary("buffGroup", Rows({Obj({{"id", 4}}), Obj({{"id", 9}})}));
        Store.AddFileBinary("cardMechanicGroup", Rows({Obj({{"id", 8}})}));
        // The buff names group 9 before group 4, so a condition that looked only at the first
        // group would miss the match.
        Store.AddFileBinary("cardBuff", Rows({Obj({{"id", 30}, {"group", List({9, 4})}})}));
        Five = Store.Cards()->Find(5);
        // The caster is placed without a card and falls back to the field's default one. Card 5 is
        // therefore on the field three times: Mate and Teammate in Blue, Enemy in Red.
        Caster = &Field.Add({.Id = 1, .OwnerId = 10});
        Mate = &Field.Add({.Id = 2, .Card = Five, .OwnerId = 10,
                           .Buffs = {Store.CardBuffs()->Find(30)}});
        Teammate = &Field.Add({.Id = 3, .Card = Five, .OwnerId = 11});
        Enemy = &Field.Add({.Id = 4, .Team = Team::Red, .Card = Five, .OwnerId = 20});
    }

    // Puts the record's fields beside the choice inside the condition object, while the invert
    // flag sits outside it, on the item.
    std::shared_ptr<const Item> MakeItem(const char* choice, std::initializer_list<std::pair<std::string, Amf>> fields = {},
                                         bool invert = false) {
        Amf condition = Obj({{"choice", choice}});
        for (const auto& [key, value] : fields) condition[key] = value;
        auto item = Item::Create(&Store, Obj({{"condition", condition}, {"invert", Flag(invert)}}));
        _items.push_back(item);
        return item;
    }
    // Wraps the item in a predicate of one condition and goes through the public Check, so
    // inversion is included. With a single item And and Or agree, so the check type does not
    // matter. The shared pointer has a deleter that does nothing, since the item belongs to
    // someone else. Logs are requested so that a test can read the condition's text afterwards.
    bool Holds(const Item& item, const BattleUnit& unit, const Logic::BuffContext* context = nullptr) {
        ServerData::PredicateRecords::PredicateStruct predicate;
        predicate.Conditions.push_back(std::shared_ptr<const Item>(&item, [](const Item*) {}));
        return Manager.Check(predicate, unit, *Caster, context, true);
    }

    // The order of these members matters: the factory refers to the field's manager and the
    // predicate manager to the factory, so each must be built after what it uses and destroyed
    // before it.
    ORV::Data::Storage Store;
    TargetField Field;
    PredicateConditionFactory Factory;
    PredicateManager Manager;
    const ServerData::Cards* Five = nullptr;
    BattleUnit* Caster = nullptr;
    BattleUnit* Mate = nullptr;
    BattleUnit* Teammate = nullptr;
    BattleUnit* Enemy = nullptr;

private:
    // Keeps the items alive for the whole test. Warnings are remembered by item address, so an
    // item placed at a freed one's address could have its warning swallowed.
    std::vector<std::shared_ptr<const Item>> _items;
};

// Runs a table of single items, each with the unit it is tested on and the expected answer, the
// inversion already applied.
TEST_F(PredicateTest, ConditionKindsOnTheirEdges) {
    // Only Mate is changed: its Walk channel is disabled and its state is Attack, which the state
    // and channel rows rely on.
    Mate->AddChannelDisabler(BattleUnitChannelsE::Walk, 1);
    Mate->State = Logic::BattleUnitStatesE::Attack;
    struct Case {
        const char* Name;
        std::shared_ptr<const Item> Condition;
        BattleUnit* Unit;
        bool Holds;
    };
    // For card 5 seen from the caster, All counts 3, Ally 2 and Enemy 1; parity accepts the 2 and
    // refuses the 3. No unit has card 6, so its count is 0, which is also even. Rows without a
    // checkType hold only if no unit has the card and the wanted count is 0.
    const Case cases[] = {
        {"self", MakeItem("Relative", {{"Value", "Self"}}), Caster, true},
        {"self is identity", MakeItem("Relative", {{"Value", "Self"}}), Mate, false},
        {"same card", MakeItem("Relative", {{"Value", "Same"}}), Teammate, false},
        {"ally", MakeItem("Relative", {{"Value", "Ally"}}), Teammate, true},
        {"enemy", MakeItem("Relative", {{"Value", "Enemy"}}), Enemy, true},
        {"selfmate: same owner", MakeItem("Relative", {{"Value", "Selfmate"}}), Mate, true},
        {"selfmate: not the teammate's", MakeItem("Relative", {{"Value", "Selfmate"}}), Teammate, false},
        {"teammate", MakeItem("Relative", {{"Value", "Teammate"}}), Teammate, true},
        {"teammate: not an enemy", MakeItem("Relative", {{"Value", "Teammate"}}), Enemy, false},
        {"mob", MakeItem("Relative", {{"Value", "Mob"}}), Enemy, false},
        {"relative none is false", MakeItem("Relative", {{"Value", "None"}}), Caster, false},
        {"type", MakeItem("Type", {{"Value", "Unit"}}), Caster, true},
        {"type other", MakeItem("Type", {{"Value", "Building"}}), Caster, false},
        {"buff group, second of the row's groups", MakeItem("BuffGroup", {{"group", 4}}), Mate, true},
        {"buff group inverted on no buffs", MakeItem("BuffGroup", {{"group", 4}}, true), Caster, true},
        {"buff group without its row is false", MakeItem("BuffGroup", {{"group", 77}}), Mate, false},
        {"mechanic group", MakeItem("MechanicGroup", {{"group", 8}}), Teammate, true},
        {"mechanic group of another card", MakeItem("MechanicGroup", {{"group", 8}}), Caster, false},
        {"count of all", MakeItem("UnitCount", {{"unit", 5}, {"count", 3}, {"checkType", "All"}}), Caster, true},
        {"count of allies", MakeItem("UnitCount", {{"unit", 5}, {"count", 2}, {"checkType", "Ally"}}), Caster, true},
        {"count of enemies", MakeItem("UnitCount", {{"unit", 5}, {"count", 1}, {"checkType", "Enemy"}}), Caster, true},
        {"count 0 of enemies seen from Red", MakeItem("UnitCount", {{"unit", 6}, {"count", 0}, {"checkType", "Enemy"}}),
         Enemy, true},
        {"count None without units compares 0", MakeItem("UnitCount", {{"unit", 6}, {"count", 0}}), Caster, true},
        {"count None with units is false", MakeItem("UnitCount", {{"unit", 5}, {"count", 0}}), Caster, false},
        {"parity of none is even", MakeItem("UnitParity", {{"unit", 6}, {"checkType", "All"}}), Caster, true},
        {"parity of three", MakeItem("UnitParity", {{"unit", 5}, {"checkType", "All"}}), Caster, false},
        {"parity of two allies", MakeItem("UnitParity", {{"unit", 5}, {"checkType", "Ally"}}), Caster, true},
        {"state listed", MakeItem("BattleState", {{"states", List({Obj({{"state", "Idle"}}), Obj({{"state", "Attack"}})})}}),
         Mate, true},
        {"state list empty", MakeItem("BattleState", {{"states", List({})}}), Mate, false},
        {"Any matches only Any", MakeItem("BattleState", {{"states", List({Obj({{"state", "Any"}})})}}), Mate, false},
        {"walk enabled fails when disabled", MakeItem("Channels", {{"enabled", List({Obj({{"channel", "Walk"}})})}}), Mate,
         false},
        {"walk disabled", MakeItem("Channels", {{"disabled", List({Obj({{"channel", "Walk"}})})}}), Mate, true},
        {"empty channel lists hold", MakeItem("Channels"), Mate, true},
        {"interactor without context", MakeItem("Interactor"), Mate, false},
        {"interactor inverted without context", MakeItem("Interactor", {}, true), Mate, true},
        {"has units without a selector is false", MakeItem("HasUnits"), Mate, false},
    };
    // The row's name is added to the failure message, as all rows share this one expectation.
    for (const auto& c : cases) EXPECT_EQ(Holds(*c.Condition, *c.Unit), c.Holds) << c.Name;
}

// Sets the local player flag as three different clients would and expects the same answers each
// time. Were the flag used, clients of one battle could disagree about a target.
TEST_F(PredicateTest, OwnersNotTheLocalFlagDecideSelfmateAndTeammate) {
    auto selfmate = MakeItem("Relative", {{"Value", "Selfmate"}});
    auto teammate = MakeItem("Relative", {{"Value", "Teammate"}});
    // The flag as the Blue player's, the Red player's and the Blue teammate's client sets it.
    const bool flags[][4] = {{true, true, false, false}, {false, false, false, true}, {false, false, true, false}};
    // The columns follow the order Caster, Mate, Teammate, Enemy, whose owners are 10, 10, 11 and
    // 20. Mate shares the caster's owner and Teammate only its team, whichever seat is applied.
    for (const auto& seat : flags) {
        BattleUnit* units[] = {Caster, Mate, Teammate, Enemy};
        for (int i = 0; i < 4; ++i) units[i]->IsSelfPlayerUnit = seat[i];
        EXPECT_TRUE(Holds(*selfmate, *Mate));
        EXPECT_FALSE(Holds(*selfmate, *Teammate));
        EXPECT_TRUE(Holds(*teammate, *Teammate));
        EXPECT_FALSE(Holds(*teammate, *Mate));
    }
}

// Covers how items and lists combine, including the empty forms, which hold.
TEST_F(PredicateTest, CombinationsStopAndEmptyHolds) {
    ServerData::PredicateRecords::PredicateStruct empty;
    empty.CheckType = ServerData::PredicateRecords::PredicateStruct::ConditionCheckTypesE::Or;
    EXPECT_TRUE(Manager.Check(empty, *Mate, *Caster, nullptr, false));

    // Goes through Predicate::Create, so the check type is read from its content text and the
    // Predicate overload is used.
    auto predicate = [&](const char* checkType, std::initializer_list<const char*> values) {
        Amf conditions = List({});
        for (const char* value : values) conditions.Add(Obj({{"condition", Obj({{"choice", "Relative"}, {"Value", value}})}}));
        return ServerData::Predicate::Create(&Store, Obj({{"conditions", conditions}, {"checkType", checkType}}));
    };
    // For Mate, a Blue unit like the caster, Enemy fails and Ally holds. Or therefore goes on to
    // its second item and answers true, while And stops at the first.
    auto orOf = predicate("Or", {"Enemy", "Ally"});
    auto andOf = predicate("And", {"Enemy", "Ally"});
    // Ally comes first and holds for Mate, so treating None as Or would answer true and show up
    // here.
    auto noneOf = predicate("None", {"Ally", "Same"});
    EXPECT_TRUE(Manager.Check(*orOf, *Mate, *Caster, nullptr, false));
    EXPECT_FALSE(Manager.Check(*andOf, *Mate, *Caster, nullptr, false));
    EXPECT_FALSE(Manager.Check(*noneOf, *Mate, *Caster, nullptr, false));  // None is And: Same fails
    // The first entry holds and the second does not, so the list is false only if the check goes
    // past its first entry.
    const std::vector<std::shared_ptr<const ServerData::Predicate>> list{orOf, andOf};
    EXPECT_FALSE(Manager.Check(list, *Mate, *Caster, nullptr, false));
    // The span type is spelled out because bare braces could not choose between the two list
    // overloads.
    EXPECT_TRUE(Manager.Check(std::span<const std::shared_ptr<const ServerData::Predicate>>{}, *Mate, *Caster, nullptr,
                              false));
}

// Reads the log text after each check to show that items of one kind share an object and overwrite
// each other's text.
TEST_F(PredicateTest, OneObjectPerKindKeepsTheLatestLog) {
    auto self = MakeItem("Relative", {{"Value", "Self"}});
    auto ally = MakeItem("Relative", {{"Value", "Ally"}});
    Holds(*self, *Mate);
    // The unit under test is named first and the caster second, by their ids 2 and 1.
    EXPECT_EQ(Manager.Condition(Item::ConditionTypesE::Relative)->GetLog(), "U2 == U1");
    Holds(*ally, *Enemy);
    // The text states the comparison made, not its outcome: Enemy is Red and the caster Blue, so
    // Ally is false here.
    EXPECT_EQ(Manager.Condition(Item::ConditionTypesE::Relative)->GetLog(), "Red == Blue");
    Holds(*MakeItem("Type", {{"Value", "Building"}}), *Caster);
    EXPECT_EQ(Manager.Condition(Item::ConditionTypesE::Type)->GetLog(), "Unit ?= Building");
    // The context carries the handle of unit 3, so Mate, unit 2, is refused and Teammate accepted.
    Logic::BuffContext context{.Interactor = Teammate->Self};
    EXPECT_FALSE(Holds(*MakeItem("Interactor"), *Mate, &context));
    EXPECT_EQ(Manager.Condition(Item::ConditionTypesE::Interactor)->GetLog(), "Unit U2 ?= U3");
    EXPECT_TRUE(Holds(*MakeItem("Interactor"), *Teammate, &context));
    // No count item was checked in this test; asking for the condition makes it, and its text is a
    // fixed one.
    EXPECT_EQ(Manager.Condition(Item::ConditionTypesE::UnitCount)->GetLog(), "Unsupported");
}

// Checks three faulty items six times in all: each answer is false, yet only two warnings are
// logged, since repeated checks of a row add none.
TEST_F(PredicateTest, ContentFaultsAnswerFalseWithOneWarningPerRow) {
    Platform::LogCapture log;
    auto none = MakeItem("UnitCount", {{"unit", 5}, {"count", 3}});
    auto stale = MakeItem("Interactor");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Holds(*none, *Caster));
    // The handle is copied out before the unit is freed, and Enemy must not be used after that.
    // The context then names a unit that no longer exists.
    const Logic::UnitHandle gone = Enemy->Self;
    Logic::BuffContext context{.Interactor = gone};
    Field.Manager.Arena.Free(gone);
    EXPECT_FALSE(Holds(*stale, *Caster, &context));
    // The constness is cast away so that the condition can be blanked after Create has built a
    // valid item.
    auto other = std::const_pointer_cast<Item>(MakeItem("Type", {{"Value", "Unit"}}));
    other->Condition = {};
    EXPECT_FALSE(Holds(*other, *Caster));
    EXPECT_FALSE(Holds(*other, *Caster));
    EXPECT_EQ(log.Texts(Platform::LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace ORV::Battle::Talents::Predicates
