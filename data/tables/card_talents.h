/*
 * Describes a talent as a tree of content records: the CardTalents row holds a Conf, and Conf
 * holds a tagged trigger, the caster and target checks, the target choice and the buff numbers.
 * Each record lists its members in Fields(), which ties a member to its name and its content key.
 * The trigger kinds come from one macro list that generates the enum, the union and the typed
 * accessors, so these stay in step. A caller goes from Conf to Trigger, tests the kind with a
 * TriggerIs accessor or takes the record with a TriggerAs accessor, then reads that kind's
 * settings. Nothing here runs a talent; the code holds data and resolves references.
 */
#pragma once
// A talent definition ("cardTalents"): an action a unit casts by itself when its trigger fires.
// It checks the caster, picks targets by filter, sort and predicates, and applies buffs to the
// caster and the targets; named formulas fill the description shown on the card popup. The row
// keeps its identity across content updates (the fight keys bookkeeping by it) while Conf and
// Formuls are rebuilt.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/content/table_id.h"
#include "data/tables/battle_groups.h"
#include "data/tables/internal/union_kinds.h"
#include "data/tables/predicate.h"
#include "data/tables/target_filters.h"
#include "data/tables/unit_channels.h"

namespace ServerData {

namespace TriggerRecords {

// Base for trigger records without settings. Self is passed on to ContentRow, so each derived
// record is still a row type of its own with its own Name, and the union can tell FightStart from
// OnDeath although both are empty. A trigger that gains a setting needs its own Fields(), or the
// new member is neither read nor dumped.
template <class Self>
class NoKeys : public ORV::Data::ContentRow<Self> {
public:
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

class BattleCryTriggerInfo final : public ORV::Data::ContentRow<BattleCryTriggerInfo> {
public:
    static constexpr std::string_view Name = "BattleCryTriggerInfo";
    // Holds a reference by id; PriorityGroup() turns it into the row and gives null when the id
    // names none, so check the result before use.
    ORV::Data::IdRef<BattleCryPriority> _PriorityGroup;
    const BattleCryPriority* PriorityGroup() const { return _PriorityGroup.Get(*this, "PriorityGroup"); }
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Ref("_PriorityGroup", "PriorityGroup", "priorityGroup", &BattleCryTriggerInfo::_PriorityGroup));
    }
};
class FightStartTriggerInfo final : public NoKeys<FightStartTriggerInfo> {
public:
    static constexpr std::string_view Name = "FightStartTriggerInfo";
};
class OnDamageEnemyTriggerInfo final : public ORV::Data::ContentRow<OnDamageEnemyTriggerInfo> {
public:
    static constexpr std::string_view Name = "OnDamageEnemyTriggerInfo";
    std::int32_t AttackNumber = 0;
    bool Loop = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("AttackNumber", "attackNumber", &OnDamageEnemyTriggerInfo::AttackNumber),
                          Flag("Loop", "loop", &OnDamageEnemyTriggerInfo::Loop));
    }
};
// A default-built record has both delays at 0 and, because ActivationsLimit is 0 as well, no cap
// on activations.
class ByCooldownTriggerInfo final : public ORV::Data::ContentRow<ByCooldownTriggerInfo> {
public:
    static constexpr std::string_view Name = "ByCooldownTriggerInfo";
    float FirstDelay = 0;
    float Delay = 0;
    // 0 or less: no limit.
    std::int32_t ActivationsLimit = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("FirstDelay", "firstDelay", &ByCooldownTriggerInfo::FirstDelay),
                          Real("Delay", "delay", &ByCooldownTriggerInfo::Delay),
                          Int("ActivationsLimit", "activationsLimit", &ByCooldownTriggerInfo::ActivationsLimit));
    }
};
class DamageEnemyOnRunTriggerInfo final : public NoKeys<DamageEnemyOnRunTriggerInfo> {
public:
    static constexpr std::string_view Name = "DamageEnemyOnRunTriggerInfo";
};
class StartMovingTriggerInfo final : public NoKeys<StartMovingTriggerInfo> {
public:
    static constexpr std::string_view Name = "StartMovingTriggerInfo";
};
class OnTickTriggerInfo final : public ORV::Data::ContentRow<OnTickTriggerInfo> {
public:
    static constexpr std::string_view Name = "OnTickTriggerInfo";
    std::int32_t MultipleFrame = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("MultipleFrame", "multipleFrame", &OnTickTriggerInfo::MultipleFrame));
    }
};
class OnCollisionTriggerInfo final : public ORV::Data::ContentRow<OnCollisionTriggerInfo> {
public:
    static constexpr std::string_view Name = "OnCollisionTriggerInfo";
    float Radius = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("Radius", "radius", &OnCollisionTriggerInfo::Radius));
    }
};
class OnDeathTriggerInfo final : public NoKeys<OnDeathTriggerInfo> {
public:
    static constexpr std::string_view Name = "OnDeathTriggerInfo";
};
class ColumnAloneTriggerInfo final : public NoKeys<ColumnAloneTriggerInfo> {
public:
    static constexpr std::string_view Name = "ColumnAloneTriggerInfo";
};
class OnSubunitDeathTriggerInfo final : public ORV::Data::ContentRow<OnSubunitDeathTriggerInfo> {
public:
    class SubunitDeathData final : public ORV::Data::ContentRow<SubunitDeathData> {
    public:
        static constexpr std::string_view Name = "SubunitDeathData";
        std::int32_t Count = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Count", "count", &SubunitDeathData::Count));
        }
    };
    static constexpr std::string_view Name = "OnSubunitDeathTriggerInfo";
    // Read with Records, so the content holds a list of objects under this key: entries with count
    // 2 and count 5 give two records whose Count is 2 and 5. The list starts empty.
    std::vector<std::shared_ptr<const SubunitDeathData>> Data;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Data", "data", &OnSubunitDeathTriggerInfo::Data));
    }
};
class OnStateChangedTriggerInfo final : public ORV::Data::ContentRow<OnStateChangedTriggerInfo> {
public:
    static constexpr std::string_view Name = "OnStateChangedTriggerInfo";
    // Entries are shared and const: a reader that copies a pointer keeps the state record alive
    // even after this list is replaced, but cannot change it.
    std::vector<std::shared_ptr<const BattleUnitState>> InStates;
    std::vector<std::shared_ptr<const BattleUnitState>> OutStates;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("InStates", "inStates", &OnStateChangedTriggerInfo::InStates),
                          Records("OutStates", "outStates", &OnStateChangedTriggerInfo::OutStates));
    }
};
class OnCastleDamagedTriggerInfo final : public ORV::Data::ContentRow<OnCastleDamagedTriggerInfo> {
public:
    static constexpr std::string_view Name = "OnCastleDamagedTriggerInfo";
    bool EnemyCastle = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The content key begins with a capital here, unlike the keys of the other trigger
        // records, so it must not be changed to match them.
        return MakeFields(Flag("EnemyCastle", "EnemyCastle", &OnCastleDamagedTriggerInfo::EnemyCastle));
    }
};
class PreAttackImpactTriggerInfo final : public NoKeys<PreAttackImpactTriggerInfo> {
public:
    static constexpr std::string_view Name = "PreAttackImpactTriggerInfo";
};

}  // namespace TriggerRecords

// The single list of trigger kinds: enumerator, number, content tag, record type. It is expanded
// once each for the enum, the aliases, the union's record types, the tags and the two accessor
// families, so a new kind is added here together with its record class above. For example, the
// OnTick entry yields TriggersE::OnTick, TriggerIsOnTick() and a TriggerAsOnTick() that returns an
// OnTickTriggerInfo pointer. The numbers run from 0 to 13 in list order without gaps; append new
// kinds at the end so that number and position keep agreeing.
#define CB_TALENT_TRIGGERS(X)                                                                                  \
    X(BattleCry, 0, "battleCry", BattleCryTriggerInfo) X(FightStart, 1, "fightStart", FightStartTriggerInfo)    \
    X(OnDamageEnemy, 2, "onDamageEnemy", OnDamageEnemyTriggerInfo) X(ByCooldown, 3, "byCooldown", ByCooldownTriggerInfo) \
    X(DamageEnemyOnRun, 4, "damageEnemyOnRun", DamageEnemyOnRunTriggerInfo)                                     \
    X(StartMoving, 5, "startMoving", StartMovingTriggerInfo) X(OnTick, 6, "onTick", OnTickTriggerInfo)          \
    X(OnCollision, 7, "onCollision", OnCollisionTriggerInfo) X(OnDeath, 8, "onDeath", OnDeathTriggerInfo)       \
    X(ColumnAlone, 9, "columnAlone", ColumnAloneTriggerInfo)                                                    \
    X(OnSubunitDeath, 10, "onSubunitDeath", OnSubunitDeathTriggerInfo)                                          \
    X(OnStateChanged, 11, "onStateChanged", OnStateChangedTriggerInfo)                                          \
    X(OnCastleDamaged, 12, "onCastleDamaged", OnCastleDamagedTriggerInfo)                                       \
    X(PreAttackImpact, 13, "preAttackImpact", PreAttackImpactTriggerInfo)

// Brings the record types into ConfStruct under their plain names. CB_TRIGGER_AS writes those
// names unqualified, so this expansion has to stand before the accessors in the class.
#define CB_TRIGGER_ALIAS(member, value, tag, record) using record = TriggerRecords::record;
#define CB_TRIGGER_IS(member, value, tag, record) \
    bool TriggerIs##member() const { return Trigger.Is(TriggersE::member); }
// Gives null when another kind is held, so calling it inside an if both tests the kind and fetches
// the record.
#define CB_TRIGGER_AS(member, value, tag, record) \
    const record* TriggerAs##member() const { return Trigger.As<TriggersE::member>(); }

class CardTalents final : public ORV::Data::ContentRow<CardTalents> {
public:
    class ConfStruct final : public ORV::Data::ContentRow<ConfStruct> {
    public:
        enum class TriggersE : std::int32_t { CB_TALENT_TRIGGERS(CB_UNION_MEMBER) };
        CB_TALENT_TRIGGERS(CB_TRIGGER_ALIAS)

        static constexpr std::string_view Name = "ConfStruct";
        // Makes the empty records the shared_ptr members start with (in the source file).
        ConfStruct();
        // No comma follows TriggersE because each expanded list entry has to bring its own in
        // front of the record type. Adding one here would break the template argument list.
        ORV::Data::ContentUnion<TriggersE CB_TALENT_TRIGGERS(CB_UNION_RECORD)> Trigger;
        std::vector<std::shared_ptr<const Predicate>> CasterPredicates;
        // The constructor points this, TargetSort and the two single predicates at empty records,
        // so they can be dereferenced on a freshly built ConfStruct. The predicate lists, by
        // contrast, start with no entries.
        std::shared_ptr<const TargetFilters> TargetFilter;
        std::vector<std::shared_ptr<const Predicate>> TargetPredicates;
        std::shared_ptr<const TargetSorts> TargetSort;
        // 0 or less takes every candidate that passes.
        std::int32_t TargetCount = 0;
        std::int32_t MinTargetCount = 0;
        // Plain integers read with Values, not an IdList as in CardBullets, so this class has no
        // accessor that turns them into buff rows; the lookup is left to the caller. The same goes
        // for TargetBuffs.
        std::vector<std::int32_t> CasterBuffs;
        // False: the caster buffs go once per target; true: once per cast.
        bool CasterBuffsOnce = false;
        std::vector<std::int32_t> TargetBuffs;
        // Separate from the CasterPredicates list: it has its own content key, casterPredicate,
        // and is read independently. Code that wants the whole caster check has to look at both.
        // TargetPredicate and TargetPredicates are paired in the same way.
        std::shared_ptr<const Predicate> CasterPredicate;
        std::shared_ptr<const Predicate> TargetPredicate;

        TriggersE TriggersType() const { return Trigger.TagType(); }
        const std::string& TriggersChoice() const { return Trigger.Choice(); }
        CB_TALENT_TRIGGERS(CB_TRIGGER_IS)
        CB_TALENT_TRIGGERS(CB_TRIGGER_AS)

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            // The tags are expanded in the same order as the enumerators and the record types:
            // byCooldown is the fourth tag, ByCooldown has the value 3, and ByCooldownTriggerInfo
            // is the fourth record.
            return MakeFields(Union("Trigger", "trigger", &ConfStruct::Trigger, {CB_TALENT_TRIGGERS(CB_UNION_TAG)}),
                              Records("CasterPredicates", "casterPredicates", &ConfStruct::CasterPredicates),
                              Nested("TargetFilter", "targetFilter", &ConfStruct::TargetFilter),
                              Records("TargetPredicates", "targetPredicates", &ConfStruct::TargetPredicates),
                              Nested("TargetSort", "targetSort", &ConfStruct::TargetSort),
                              Int("TargetCount", "targetCount", &ConfStruct::TargetCount),
                              Int("MinTargetCount", "minTargetCount", &ConfStruct::MinTargetCount),
                              Values("CasterBuffs", "casterBuffs", &ConfStruct::CasterBuffs),
                              Flag("CasterBuffsOnce", "casterBuffsOnce", &ConfStruct::CasterBuffsOnce),
                              Values("TargetBuffs", "targetBuffs", &ConfStruct::TargetBuffs),
                              Nested("CasterPredicate", "casterPredicate", &ConfStruct::CasterPredicate),
                              Nested("TargetPredicate", "targetPredicate", &ConfStruct::TargetPredicate));
        }
    };

    class FormulaItem final : public ORV::Data::ContentRow<FormulaItem> {
    public:
        static constexpr std::string_view Name = "FormulaItem";
        // Called ItemName because Name is already the static name of the record type. In Fields()
        // the member still appears as Name and is read from the key name.
        std::string ItemName;
        // Kept as text; nothing in this class parses or checks it.
        std::string Formula;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Text("Name", "name", &FormulaItem::ItemName), Text("Formula", "formula", &FormulaItem::Formula));
        }
    };

    // Only the outer row names a TableId. ConfStruct, FormulaItem and the trigger records have no
    // table of their own and exist only inside the row or record that holds them.
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CardTalents;
    static constexpr std::string_view Name = "CardTalents";
    // Makes the empty records the shared_ptr members start with (in the source file).
    CardTalents();
    std::string Description;
    // Points to const data, so a change means putting a new record in place, not editing this one.
    // Code that needs the old settings across such a swap must hold a copy of the shared_ptr, not
    // a raw pointer or reference.
    std::shared_ptr<const ConfStruct> Conf;
    ORV::Data::IdRef<TalentGroup> _Group;
    float CastDuration = 0;
    float CastApplyDelay = 0;
    std::string InitialCastAnimation;
    std::string CastAnimation;
    std::string UseSound;
    std::string CasterFx;
    std::string CasterOpponentFx;
    std::string TargetFx;
    std::string TargetOpponentFx;
    bool HideCasterFxBeforeApply = false;
    // A list, not a map: two items may carry the same ItemName, and finding one by name is up to
    // the caller.
    std::vector<std::shared_ptr<const FormulaItem>> Formuls;

    const TalentGroup* Group() const { return _Group.Get(*this, "Group"); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // In each entry the first string is the member's name and the last one the content key;
        // the reference entry has the accessor's name in between. A new member has to be listed
        // here as well as declared, otherwise it keeps its default value.
        return MakeFields(Int("Id", "id", &CardTalents::Id),
                          Text("Title", "title", &CardTalents::Title),
                          Text("Description", "description", &CardTalents::Description),
                          Nested("Conf", "conf", &CardTalents::Conf),
                          Ref("_Group", "Group", "group", &CardTalents::_Group),
                          Real("CastDuration", "castDuration", &CardTalents::CastDuration),
                          Real("CastApplyDelay", "castApplyDelay", &CardTalents::CastApplyDelay),
                          // Capitalised in the content, unlike its neighbours.
                          Text("InitialCastAnimation", "InitialCastAnimation", &CardTalents::InitialCastAnimation),
                          Text("CastAnimation", "castAnimation", &CardTalents::CastAnimation),
                          Text("UseSound", "useSound", &CardTalents::UseSound),
                          Text("CasterFx", "casterFx", &CardTalents::CasterFx),
                          Text("CasterOpponentFx", "casterOpponentFx", &CardTalents::CasterOpponentFx),
                          Text("TargetFx", "targetFx", &CardTalents::TargetFx),
                          Text("TargetOpponentFx", "targetOpponentFx", &CardTalents::TargetOpponentFx),
                          Flag("HideCasterFxBeforeApply", "hideCasterFxBeforeApply", &CardTalents::HideCasterFxBeforeApply),
                          Records("Formuls", "formuls", &CardTalents::Formuls));
    }
};

#undef CB_TRIGGER_ALIAS
#undef CB_TRIGGER_IS
#undef CB_TRIGGER_AS

}  // namespace ServerData

// Pairs with the CB_CONTENT_ROW_INSTANCE line in card_talents.cpp; the two must name the same
// type.
CB_CONTENT_ROW_EXTERN(ServerData::CardTalents);
