/*
 * Describes unit conditions as data: each record class lists its members in Fields(), tying a C++
 * member to the key it is read from, and leaves the testing to others. A Predicate holds one
 * PredicateStruct, whose items each hold one condition record in a tagged union. The has-units
 * record holds PredicateStructs again, so the types are recursive and a walk over them must be
 * ready to nest. Groups and cards are stored as ids and looked up by the accessor next to them.
 */
#pragma once
// A content condition on a unit: condition items of ten kinds, each of which may be inverted,
// combined so that all of them or any one must hold. Predicates live inside talents, the
// unit-switching effect and, as bare condition lists, the has-units condition itself. What each
// kind tests is the fight's business; an item without a variant is the content check's.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/battle_groups.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/internal/union_kinds.h"
#include "data/tables/target_filters.h"
#include "data/tables/unit_channels.h"

namespace ServerData {

#define CB_CARD_TYPE(X) X(None, 0) X(Unit, 1) X(Building, 2) X(Device, 3)
CB_CONTENT_ENUM(PredicateCardType, CB_CARD_TYPE);
#undef CB_CARD_TYPE

namespace PredicateRecords {

// Declared ahead because the types form a circle: HasUnitsCondition points to this struct, the
// struct holds PredicateConditionItem, and that item can hold a HasUnitsCondition. A shared_ptr
// member accepts the incomplete type, which lets the circle close.
class PredicateStruct;

#define CB_RELATIVE_VALUE(X) X(None, 0) X(Self, 1) X(Same, 2) X(Ally, 3) X(Enemy, 4) X(Selfmate, 5) X(Teammate, 6) X(Mob, 7)
// Expanded in both UnitParityCondition and UnitCountCondition, so each gets an enum type of its
// own. The numbers agree, Enemy being 3 in both, but one type does not convert to the other
// without a cast.
#define CB_UNIT_CHECK(X) X(None, 0) X(All, 1) X(Ally, 2) X(Enemy, 3)

class RelativeCondition final : public ORV::Data::ContentRow<RelativeCondition> {
public:
    CB_CONTENT_ENUM(RelativeConditionValueE, CB_RELATIVE_VALUE);
    static constexpr std::string_view Name = "RelativeCondition";
    RelativeConditionValueE Value = RelativeConditionValueE::None;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The second string is the key in the data. It has a capital here and in TypeCondition,
        // while the other records in this header use keys that begin in lower case.
        return MakeFields(Enum("Value", "Value", &RelativeCondition::Value,
                               std::span<const ORV::Data::EnumName>(RelativeConditionValueENames)));
    }
};

class TypeCondition final : public ORV::Data::ContentRow<TypeCondition> {
public:
    static constexpr std::string_view Name = "TypeCondition";
    PredicateCardType Value = PredicateCardType::None;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(
            Enum("Value", "Value", &TypeCondition::Value, std::span<const ORV::Data::EnumName>(PredicateCardTypeNames)));
    }
};

class BuffGroupCondition final : public ORV::Data::ContentRow<BuffGroupCondition> {
public:
    static constexpr std::string_view Name = "BuffGroupCondition";
    ORV::Data::IdRef<BuffGroup> _Group;
    const BuffGroup* Group() const { return _Group.Get(*this, "Group"); }
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The strings name the stored member, the accessor and the key in the data, in that order.
        // The middle one is also what Group() passes to Get, so a rename has to touch both places.
        return MakeFields(Ref("_Group", "Group", "group", &BuffGroupCondition::_Group));
    }
};

// Has the same shape and the same "group" key as BuffGroupCondition but refers to another table,
// so the union tag is what tells the two apart.
class MechanicGroupCondition final : public ORV::Data::ContentRow<MechanicGroupCondition> {
public:
    static constexpr std::string_view Name = "MechanicGroupCondition";
    ORV::Data::IdRef<CardMechanicGroup> _Group;
    const CardMechanicGroup* Group() const { return _Group.Get(*this, "Group"); }
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Ref("_Group", "Group", "group", &MechanicGroupCondition::_Group));
    }
};

class UnitParityCondition final : public ORV::Data::ContentRow<UnitParityCondition> {
public:
    CB_CONTENT_ENUM(UnitConditionCheckTypeE, CB_UNIT_CHECK);
    static constexpr std::string_view Name = "UnitParityCondition";
    ORV::Data::IdRef<Cards> _Unit;
    UnitConditionCheckTypeE CheckType = UnitConditionCheckTypeE::None;
    const Cards* Unit() const { return _Unit.Get(*this, "Unit"); }
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Ref("_Unit", "Unit", "unit", &UnitParityCondition::_Unit),
                          Enum("CheckType", "checkType", &UnitParityCondition::CheckType,
                               std::span<const ORV::Data::EnumName>(UnitConditionCheckTypeENames)));
    }
};

class UnitCountCondition final : public ORV::Data::ContentRow<UnitCountCondition> {
public:
    CB_CONTENT_ENUM(UnitConditionCheckTypeE, CB_UNIT_CHECK);
    static constexpr std::string_view Name = "UnitCountCondition";
    ORV::Data::IdRef<Cards> _Unit;
    // The one member that UnitParityCondition lacks; otherwise both records read the same keys.
    std::int32_t Count = 0;
    UnitConditionCheckTypeE CheckType = UnitConditionCheckTypeE::None;
    const Cards* Unit() const { return _Unit.Get(*this, "Unit"); }
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Ref("_Unit", "Unit", "unit", &UnitCountCondition::_Unit),
                          Int("Count", "count", &UnitCountCondition::Count),
                          Enum("CheckType", "checkType", &UnitCountCondition::CheckType,
                               std::span<const ORV::Data::EnumName>(UnitConditionCheckTypeENames)));
    }
};

#undef CB_RELATIVE_VALUE
#undef CB_UNIT_CHECK

class BattleStateCondition final : public ORV::Data::ContentRow<BattleStateCondition> {
public:
    static constexpr std::string_view Name = "BattleStateCondition";
    std::vector<std::shared_ptr<const BattleUnitState>> States;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("States", "states", &BattleStateCondition::States));
    }
};

class ChannelsStateCondition final : public ORV::Data::ContentRow<ChannelsStateCondition> {
public:
    static constexpr std::string_view Name = "ChannelsStateCondition";
    // The two lists are independent: either may be empty, and nothing here keeps a channel from
    // standing in both.
    std::vector<std::shared_ptr<const BattleUnitChannel>> Enabled;
    std::vector<std::shared_ptr<const BattleUnitChannel>> Disabled;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Enabled", "enabled", &ChannelsStateCondition::Enabled),
                          Records("Disabled", "disabled", &ChannelsStateCondition::Disabled));
    }
};

// Has nothing to read, so the tag alone carries the meaning. The empty class is still needed
// because the union takes one record type for each tag.
class InteractorStateCondition final : public ORV::Data::ContentRow<InteractorStateCondition> {
public:
    static constexpr std::string_view Name = "InteractorStateCondition";
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

// Read the required number through NeededUnits() rather than Count: any Count below 2 is lifted to
// 1, so -1, 0 and 1 all give 1, while 3 gives 3.
class HasUnitsCondition final : public ORV::Data::ContentRow<HasUnitsCondition> {
public:
    static constexpr std::string_view Name = "HasUnitsCondition";
    // Makes the empty records the shared_ptr members start with (in the source file).
    HasUnitsCondition();
    std::shared_ptr<const TargetFilters> Filter;
    std::shared_ptr<const TargetSorts> Sort;
    // Each entry is a whole PredicateStruct with its own check type, so one entry may combine by
    // And and the next by Or, and an entry may contain another has-units condition.
    std::vector<std::shared_ptr<const PredicateStruct>> Predicates;
    // 0 and 1 both need one unit.
    std::int32_t Count = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Nested("Filter", "filter", &HasUnitsCondition::Filter),
                          Nested("Sort", "sort", &HasUnitsCondition::Sort),
                          Records("Predicates", "predicates", &HasUnitsCondition::Predicates),
                          Int("Count", "count", &HasUnitsCondition::Count));
    }
    // The number of qualifying units the condition asks for.
    std::int32_t NeededUnits() const { return Count < 2 ? 1 : Count; }
};

// The single list of condition kinds: enumerator, number, tag text and record class. The enum, the
// union's record types, the tag strings and the accessors all expand from it, which keeps them in
// step. The numbers follow the row order from 0 to 9, so a new kind goes at the end as 10.
#define CB_PREDICATE_CONDITIONS(X)                                                                   \
    X(Relative, 0, "Relative", RelativeCondition) X(Type, 1, "Type", TypeCondition)                  \
    X(BuffGroup, 2, "BuffGroup", BuffGroupCondition) X(MechanicGroup, 3, "MechanicGroup", MechanicGroupCondition) \
    X(UnitParity, 4, "UnitParity", UnitParityCondition) X(UnitCount, 5, "UnitCount", UnitCountCondition) \
    X(BattleState, 6, "BattleState", BattleStateCondition) X(Channels, 7, "Channels", ChannelsStateCondition) \
    X(Interactor, 8, "Interactor", InteractorStateCondition) X(HasUnits, 9, "HasUnits", HasUnitsCondition)

#define CB_CONDITION_ALIAS(member, value, tag, record) using record = PredicateRecords::record;
#define CB_CONDITION_IS(member, value, tag, record) \
    bool ConditionIs##member() const { return Condition.Is(ConditionTypesE::member); }
#define CB_CONDITION_AS(member, value, tag, record) \
    const record* ConditionAs##member() const { return Condition.As<ConditionTypesE::member>(); }

class PredicateConditionItem final : public ORV::Data::ContentRow<PredicateConditionItem> {
public:
    static constexpr std::string_view Name = "PredicateConditionItem";
    // There is no None here: 0 is Relative, a real kind, so a zero must not be read as "no
    // condition".
    enum class ConditionTypesE : std::int32_t { CB_PREDICATE_CONDITIONS(CB_UNION_MEMBER) };
    CB_PREDICATE_CONDITIONS(CB_CONDITION_ALIAS)

    ORV::Data::ContentUnion<ConditionTypesE CB_PREDICATE_CONDITIONS(CB_UNION_RECORD)> Condition;
    bool Invert = false;

    ConditionTypesE ConditionTypesType() const { return Condition.TagType(); }
    const std::string& ConditionTypesChoice() const { return Condition.Choice(); }
    // Each row yields a pair of methods. UnitCount, for example, gives ConditionIsUnitCount() and
    // ConditionAsUnitCount(), the latter returning a const UnitCountCondition pointer.
    CB_PREDICATE_CONDITIONS(CB_CONDITION_IS)
    CB_PREDICATE_CONDITIONS(CB_CONDITION_AS)

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // No tag key is passed, so the tag is read from "choice"; the quest target passes a key of
        // its own.
        return MakeFields(
            Union("Condition", "condition", &PredicateConditionItem::Condition, {CB_PREDICATE_CONDITIONS(CB_UNION_TAG)}),
            Flag("Invert", "invert", &PredicateConditionItem::Invert));
    }
};

#undef CB_CONDITION_ALIAS
#undef CB_CONDITION_IS
#undef CB_CONDITION_AS

class PredicateStruct final : public ORV::Data::ContentRow<PredicateStruct> {
public:
// None is the starting value and is distinct from And, so code that combines the conditions has to
// settle what None means.
#define CB_CHECK_TYPES(X) X(None, 0) X(And, 1) X(Or, 2)
    CB_CONTENT_ENUM(ConditionCheckTypesE, CB_CHECK_TYPES);
#undef CB_CHECK_TYPES
    using PredicateConditionItem = PredicateRecords::PredicateConditionItem;

    static constexpr std::string_view Name = "PredicateStruct";
    std::vector<std::shared_ptr<const PredicateConditionItem>> Conditions;
    ConditionCheckTypesE CheckType = ConditionCheckTypesE::None;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Conditions", "conditions", &PredicateStruct::Conditions),
                          Enum("CheckType", "checkType", &PredicateStruct::CheckType,
                               std::span<const ORV::Data::EnumName>(ConditionCheckTypesENames)));
    }
};

}  // namespace PredicateRecords

// Wraps a PredicateStruct as a content row. Data is non-null from construction and points to a
// const record, so changing it means putting in a new record.
class Predicate final : public ORV::Data::ContentRow<Predicate> {
public:
    using PredicateStruct = PredicateRecords::PredicateStruct;
    static constexpr std::string_view Name = "Predicate";
    // Makes the empty records the shared_ptr members start with (in the source file).
    Predicate();
    // Read from the predicate's own object: "conditions" and "checkType" stand in it directly.
    std::shared_ptr<const PredicateStruct> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &Predicate::Data));
    }
};

}  // namespace ServerData

// Pairs with the instance line in predicate.cpp; both stand at global scope and must name the same
// class.
CB_CONTENT_ROW_EXTERN(ServerData::Predicate);
