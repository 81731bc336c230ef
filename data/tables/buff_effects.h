/*
 * Declares a tagged choice of effect records and the records themselves. A macro list gives each
 * kind its number, content tag and record type, and the enum, aliases, union and accessors of
 * EffectsChoiceItem are expanded from it. The element's tag picks one record, whose Fields() pairs
 * content keys with members; the teleport record repeats the scheme one level down for choosing a
 * cell. Callers check the kind first and then take the matching As pointer. A new kind needs a
 * record, a list line, an extern line at the end and an instance in a source file.
 */
#pragma once
// The effects a buff runs on its target, one element per effect of its list: 27 kinds, each with
// its record, from instant impacts to modifiers that last while the buff lives. The runtime buff
// hands each element's kind and record to the battle's effect factory; an element without a
// record is refused at load by the content check.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_intervals.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/battle_groups.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"
#include "data/tables/internal/union_kinds.h"
#include "data/tables/predicate.h"
#include "data/tables/target_filters.h"
#include "data/tables/unit_channels.h"

namespace ServerData {

namespace EffectRecords {

// One entry of AddFxBySubunitsImpactEffectInfo::Items. The entries form a plain list, so the type
// neither sorts them by Count nor rules out two entries with the same Count.
class FxBySubunitsItem final : public ORV::Data::ContentRow<FxBySubunitsItem> {
public:
    static constexpr std::string_view Name = "FxBySubunitsItem";
    std::int32_t Count = 0;
    std::string AllyFx;
    std::string EnemyFx;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Count", "count", &FxBySubunitsItem::Count),
                          Text("AllyFx", "allyFx", &FxBySubunitsItem::AllyFx),
                          Text("EnemyFx", "enemyFx", &FxBySubunitsItem::EnemyFx));
    }
};

// One entry of ApplyBuffsOnHealthEffectInfo::Items. With an entry per threshold, one effect can
// carry several thresholds, each with its own buffs.
class ApplyBuffsOnHealthItem final : public ORV::Data::ContentRow<ApplyBuffsOnHealthItem> {
public:
    static constexpr std::string_view Name = "ApplyBuffsOnHealthItem";
    float MinHpPercent = 0;
    // Plain integers, not IdRef, so there is no accessor here that turns them into rows, as Card()
    // or Group() does elsewhere. The code that uses them has to do the lookup.
    std::vector<std::int32_t> Buffs;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("MinHpPercent", "minHpPercent", &ApplyBuffsOnHealthItem::MinHpPercent),
                          Values("Buffs", "buffs", &ApplyBuffsOnHealthItem::Buffs));
    }
};

// One entry of ParamValuesModifierEffectInfo::Items. The three floats are read side by side
// whatever ParamType holds: an entry of type HP (1) can still carry a DamageModifier, and the
// effect has to pick what applies.
class ParamValuesItem final : public ORV::Data::ContentRow<ParamValuesItem> {
public:
// The names in Fields() follow these identifiers, as the list has no separate texts. Renaming
// Damage here would also change the word content has to use.
#define CB_MODIFIERPARAMTYPESE(X) X(None, 0) X(HP, 1) X(Damage, 2) X(Speed, 3)
    CB_CONTENT_ENUM(ModifierParamTypesE, CB_MODIFIERPARAMTYPESE);
#undef CB_MODIFIERPARAMTYPESE
    static constexpr std::string_view Name = "ParamValuesItem";
    ModifierParamTypesE ParamType = ModifierParamTypesE::None;
    float Modifier = 0;
    float HpModifier = 0;
    float DamageModifier = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The span is just a view of the name table that comes with the enum. Nothing is copied,
        // so the table must outlive the field list.
        return MakeFields(Enum("ParamType", "paramType", &ParamValuesItem::ParamType, std::span<const ORV::Data::EnumName>(ModifierParamTypesENames)),
                          Real("Modifier", "modifier", &ParamValuesItem::Modifier),
                          Real("HpModifier", "hpModifier", &ParamValuesItem::HpModifier),
                          Real("DamageModifier", "damageModifier", &ParamValuesItem::DamageModifier));
    }
};

class SwitchUnitInfo final : public ORV::Data::ContentRow<SwitchUnitInfo> {
public:
    static constexpr std::string_view Name = "SwitchUnitInfo";
    // Makes the empty records the shared_ptr members start with (in the source file).
    SwitchUnitInfo();
    // Right after construction this and TargetSort point to empty records, so a default
    // SwitchUnitInfo can be read without a null test. A new shared_ptr member needs the same start
    // in the constructor.
    std::shared_ptr<const TargetFilters> TargetFilter;
    std::shared_ptr<const TargetSorts> TargetSort;
    // Needs no start in the constructor: having no predicates is a vector of size 0, and a loop
    // over it does not run.
    std::vector<std::shared_ptr<const Predicate>> TargetPredicates;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Nested("TargetFilter", "targetFilter", &SwitchUnitInfo::TargetFilter),
                          Nested("TargetSort", "targetSort", &SwitchUnitInfo::TargetSort),
                          Records("TargetPredicates", "targetPredicates", &SwitchUnitInfo::TargetPredicates));
    }
};

// The kind has no settings but still needs a record type, because each line of CB_BUFF_EFFECTS
// names one for the union, the alias and the As accessor. MakeFields() without arguments makes an
// empty field list.
class NothingEffectInfo final : public ORV::Data::ContentRow<NothingEffectInfo> {
public:
    static constexpr std::string_view Name = "NothingEffectInfo";
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

// Carries the amount in three parts that are read independently: two floats and a whole number.
// The record neither combines them nor chooses between them; that is left to the effect that
// receives it.
class DamageImpactEffectInfo final : public ORV::Data::ContentRow<DamageImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "DamageImpactEffectInfo";
    float DamagePercent = 0;
    float HpPercent = 0;
    std::int32_t Value = 0;
    bool CalcOnTarget = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("DamagePercent", "damagePercent", &DamageImpactEffectInfo::DamagePercent),
                          Real("HpPercent", "hpPercent", &DamageImpactEffectInfo::HpPercent),
                          Int("Value", "value", &DamageImpactEffectInfo::Value),
                          Flag("CalcOnTarget", "calcOnTarget", &DamageImpactEffectInfo::CalcOnTarget));
    }
};

// Repeats the three amount fields of DamageImpactEffectInfo and adds a radius. The two share no
// base that holds those fields, so a field added to one has to be added to the other by hand.
class DamageAoeImpactEffectInfo final : public ORV::Data::ContentRow<DamageAoeImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "DamageAoeImpactEffectInfo";
    float DamagePercent = 0;
    float HpPercent = 0;
    std::int32_t Value = 0;
    float Radius = 0;
    // The single-target record has one flag, "calcOnTarget". Here it is split in two, so damage
    // and position can be set apart, and "calcOnTarget" itself is not a key of this record.
    bool CalcDamageOnTarget = false;
    bool CalcPositionOnTarget = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("DamagePercent", "damagePercent", &DamageAoeImpactEffectInfo::DamagePercent),
                          Real("HpPercent", "hpPercent", &DamageAoeImpactEffectInfo::HpPercent),
                          Int("Value", "value", &DamageAoeImpactEffectInfo::Value),
                          Real("Radius", "radius", &DamageAoeImpactEffectInfo::Radius),
                          Flag("CalcDamageOnTarget", "calcDamageOnTarget", &DamageAoeImpactEffectInfo::CalcDamageOnTarget),
                          Flag("CalcPositionOnTarget", "calcPositionOnTarget", &DamageAoeImpactEffectInfo::CalcPositionOnTarget));
    }
};

// The share is read from "percentValue", not from "damagePercent" or "hpPercent" as in the damage
// records. Keys copied from a damage element would not fill it.
class HealImpactEffectInfo final : public ORV::Data::ContentRow<HealImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "HealImpactEffectInfo";
    float PercentValue = 0;
    std::int32_t Value = 0;
    bool CalcOnTarget = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("PercentValue", "percentValue", &HealImpactEffectInfo::PercentValue),
                          Int("Value", "value", &HealImpactEffectInfo::Value),
                          Flag("CalcOnTarget", "calcOnTarget", &HealImpactEffectInfo::CalcOnTarget));
    }
};

class SpawnUnitsImpactEffectInfo final : public ORV::Data::ContentRow<SpawnUnitsImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "SpawnUnitsImpactEffectInfo";
    // Holds just the reference; take the card from Card(), which passes this row to the lookup.
    // The bare name Cards works here because this class has no member called Cards.
    ORV::Data::IdRef<Cards> _Card;
    const Cards* Card() const { return _Card.Get(*this, "Card"); }
    // OffsetX is an integer and Offset a float, read from "offsetX" and "offset". They are two
    // settings despite the near names, and a fraction fits just the second.
    std::int32_t OffsetX = 0;
    float Offset = 0;
    std::string AllyFx;
    std::string EnemyFx;
    bool Mirror = false;
    bool InvertTeam = false;
    bool IgnoreIfBrotherInCell = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Ref("_Card", "Card", "card", &SpawnUnitsImpactEffectInfo::_Card),
                          Int("OffsetX", "offsetX", &SpawnUnitsImpactEffectInfo::OffsetX),
                          Real("Offset", "offset", &SpawnUnitsImpactEffectInfo::Offset),
                          Text("AllyFx", "allyFx", &SpawnUnitsImpactEffectInfo::AllyFx),
                          Text("EnemyFx", "enemyFx", &SpawnUnitsImpactEffectInfo::EnemyFx),
                          Flag("Mirror", "mirror", &SpawnUnitsImpactEffectInfo::Mirror),
                          Flag("InvertTeam", "invertTeam", &SpawnUnitsImpactEffectInfo::InvertTeam),
                          Flag("IgnoreIfBrotherInCell", "ignoreIfBrotherInCell", &SpawnUnitsImpactEffectInfo::IgnoreIfBrotherInCell));
    }
};

// Names one group by an IdRef that Group() resolves to a BuffGroup row.
// IgnoreBuffGroupFilterEffectInfo keeps plain integers instead and leaves the lookup to its
// reader.
class DeactivateEffectGroupImpactEffectInfo final : public ORV::Data::ContentRow<DeactivateEffectGroupImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "DeactivateEffectGroupImpactEffectInfo";
    ORV::Data::IdRef<BuffGroup> _Group;
    const BuffGroup* Group() const { return _Group.Get(*this, "Group"); }
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Ref takes one name more than the other field kinds: the stored member's name, the
        // accessor's name, then the content key. The first two follow a rename in C++; the key has
        // to stay as content spells it.
        return MakeFields(Ref("_Group", "Group", "group", &DeactivateEffectGroupImpactEffectInfo::_Group));
    }
};

class AddFxBySubunitsImpactEffectInfo final : public ORV::Data::ContentRow<AddFxBySubunitsImpactEffectInfo> {
public:
    using FxBySubunitsItem = EffectRecords::FxBySubunitsItem;
    static constexpr std::string_view Name = "AddFxBySubunitsImpactEffectInfo";
    std::vector<std::shared_ptr<const FxBySubunitsItem>> Items;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Items", "items", &AddFxBySubunitsImpactEffectInfo::Items));
    }
};

class SetCasterNextBulletDestinationImpactEffectInfo final : public ORV::Data::ContentRow<SetCasterNextBulletDestinationImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "SetCasterNextBulletDestinationImpactEffectInfo";
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

// Kind 9, beside the settings-free kind 8. Both floats are 0 in a fresh record, and Fields()
// declares no limits for them.
class SetCasterNextBulletPredictionImpactEffectInfo final : public ORV::Data::ContentRow<SetCasterNextBulletPredictionImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "SetCasterNextBulletPredictionImpactEffectInfo";
    float AttackDelay = 0;
    float CheckDist = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("AttackDelay", "attackDelay", &SetCasterNextBulletPredictionImpactEffectInfo::AttackDelay),
                          Real("CheckDist", "checkDist", &SetCasterNextBulletPredictionImpactEffectInfo::CheckDist));
    }
};

class BreakStationaryNextRoundImpactEffectInfo final : public ORV::Data::ContentRow<BreakStationaryNextRoundImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "BreakStationaryNextRoundImpactEffectInfo";
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

// One of three kinds that hold buffs to apply. This one and ApplyBuffsOnDeactivateEffectInfo have
// a single list for the whole effect, while ApplyBuffsOnHealthEffectInfo splits its buffs over
// items.
class ApplyBuffsAfterTimeEffectInfo final : public ORV::Data::ContentRow<ApplyBuffsAfterTimeEffectInfo> {
public:
    static constexpr std::string_view Name = "ApplyBuffsAfterTimeEffectInfo";
    float Delay = 0;
    std::vector<std::int32_t> Buffs;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Values reads bare values and Records reads objects with a field list of their own. A
        // list holding 12 and 40 becomes two integers in Buffs, with no child record made.
        return MakeFields(Real("Delay", "delay", &ApplyBuffsAfterTimeEffectInfo::Delay),
                          Values("Buffs", "buffs", &ApplyBuffsAfterTimeEffectInfo::Buffs));
    }
};

class ApplyBuffsOnDeactivateEffectInfo final : public ORV::Data::ContentRow<ApplyBuffsOnDeactivateEffectInfo> {
public:
    static constexpr std::string_view Name = "ApplyBuffsOnDeactivateEffectInfo";
    std::vector<std::int32_t> Buffs;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Values("Buffs", "buffs", &ApplyBuffsOnDeactivateEffectInfo::Buffs));
    }
};

class ApplyBuffsOnHealthEffectInfo final : public ORV::Data::ContentRow<ApplyBuffsOnHealthEffectInfo> {
public:
    using ApplyBuffsOnHealthItem = EffectRecords::ApplyBuffsOnHealthItem;
    static constexpr std::string_view Name = "ApplyBuffsOnHealthEffectInfo";
    // Two levels deep: "items" holds objects, each with its own "minHpPercent" and "buffs". This
    // record declares no order for them, so a reader that needs the thresholds sorted must not
    // take that for granted.
    std::vector<std::shared_ptr<const ApplyBuffsOnHealthItem>> Items;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Items", "items", &ApplyBuffsOnHealthEffectInfo::Items));
    }
};

class IgnoreBuffGroupFilterEffectInfo final : public ORV::Data::ContentRow<IgnoreBuffGroupFilterEffectInfo> {
public:
// None (0) is a third state beside And and Or, and the one a fresh record has. Code that branches
// on CheckType has to handle it and must not take "not And" for Or.
#define CB_IGNORECHECKTYPESE(X) X(None, 0) X(And, 1) X(Or, 2)
    CB_CONTENT_ENUM(IgnoreCheckTypesE, CB_IGNORECHECKTYPESE);
#undef CB_IGNORECHECKTYPESE
    static constexpr std::string_view Name = "IgnoreBuffGroupFilterEffectInfo";
    std::vector<std::int32_t> IgnoreGroups;
    IgnoreCheckTypesE CheckType = IgnoreCheckTypesE::None;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Values("IgnoreGroups", "ignoreGroups", &IgnoreBuffGroupFilterEffectInfo::IgnoreGroups),
                          Enum("CheckType", "checkType", &IgnoreBuffGroupFilterEffectInfo::CheckType, std::span<const ORV::Data::EnumName>(IgnoreCheckTypesENames)));
    }
};

// One effect can change several parameters, since each item has its own type and factors.
// CalcOnTarget belongs to the whole record and cannot differ between items.
class ParamValuesModifierEffectInfo final : public ORV::Data::ContentRow<ParamValuesModifierEffectInfo> {
public:
    using ParamValuesItem = EffectRecords::ParamValuesItem;
    static constexpr std::string_view Name = "ParamValuesModifierEffectInfo";
    std::vector<std::shared_ptr<const ParamValuesItem>> Items;
    bool CalcOnTarget = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Items", "items", &ParamValuesModifierEffectInfo::Items),
                          Flag("CalcOnTarget", "calcOnTarget", &ParamValuesModifierEffectInfo::CalcOnTarget));
    }
};

// Same shape as DamageModifierEffectInfo, yet it has to be a type of its own. CB_EFFECT_ALIAS
// declares one alias per kind inside EffectsChoiceItem, and a class cannot declare the same alias
// twice, so two kinds sharing one record would not compile.
class IncomeDamageModifierEffectInfo final : public ORV::Data::ContentRow<IncomeDamageModifierEffectInfo> {
public:
    static constexpr std::string_view Name = "IncomeDamageModifierEffectInfo";
    float Modifier = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("Modifier", "modifier", &IncomeDamageModifierEffectInfo::Modifier));
    }
};

class DisableChannelEffectInfo final : public ORV::Data::ContentRow<DisableChannelEffectInfo> {
public:
    static constexpr std::string_view Name = "DisableChannelEffectInfo";
    // Whole child records, not numbers or names: the objects under "channels" are read by the
    // field list of BattleUnitChannel.
    std::vector<std::shared_ptr<const BattleUnitChannel>> Channels;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("Channels", "channels", &DisableChannelEffectInfo::Channels));
    }
};

class CharmEffectInfo final : public ORV::Data::ContentRow<CharmEffectInfo> {
public:
    static constexpr std::string_view Name = "CharmEffectInfo";
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

class ChangeBulletEffectInfo final : public ORV::Data::ContentRow<ChangeBulletEffectInfo> {
public:
    static constexpr std::string_view Name = "ChangeBulletEffectInfo";
    // Makes the empty records the shared_ptr members start with (in the source file).
    ChangeBulletEffectInfo();
    // In a fresh record this points to an empty override, not to null. A null test therefore does
    // not tell whether a new bullet was given; look at the override's own fields.
    std::shared_ptr<const BulletOverride> NewBullet;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Nested("NewBullet", "newBullet", &ChangeBulletEffectInfo::NewBullet));
    }
};

class RunOnMovingEffectInfo final : public ORV::Data::ContentRow<RunOnMovingEffectInfo> {
public:
    static constexpr std::string_view Name = "RunOnMovingEffectInfo";
    // Starts at 0, so code that divides by this duration has to handle zero first.
    float AccelerateDuration = 0;
    float Modifier = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("AccelerateDuration", "accelerateDuration", &RunOnMovingEffectInfo::AccelerateDuration),
                          Real("Modifier", "modifier", &RunOnMovingEffectInfo::Modifier));
    }
};

// Holds the same single "modifier" key as the income kind, so in content the element's choice is
// what tells them apart: 21 here, 16 there.
class DamageModifierEffectInfo final : public ORV::Data::ContentRow<DamageModifierEffectInfo> {
public:
    static constexpr std::string_view Name = "DamageModifierEffectInfo";
    float Modifier = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("Modifier", "modifier", &DamageModifierEffectInfo::Modifier));
    }
};

class SpeedModifierEffectInfo final : public ORV::Data::ContentRow<SpeedModifierEffectInfo> {
public:
    static constexpr std::string_view Name = "SpeedModifierEffectInfo";
    float Modifier = 0;
    bool Running = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("Modifier", "modifier", &SpeedModifierEffectInfo::Modifier),
                          Flag("Running", "running", &SpeedModifierEffectInfo::Running));
    }
};

class GhostlyEffectInfo final : public ORV::Data::ContentRow<GhostlyEffectInfo> {
public:
    static constexpr std::string_view Name = "GhostlyEffectInfo";
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

class MoveLineEffectInfo final : public ORV::Data::ContentRow<MoveLineEffectInfo> {
public:
    static constexpr std::string_view Name = "MoveLineEffectInfo";
    // Makes the empty records the shared_ptr members start with (in the source file).
    MoveLineEffectInfo();
    float Speed = 0;
    // A child record, so its keys sit in an object under "animation" and not beside "speed". A
    // second override added here would also need its start in the constructor.
    std::shared_ptr<const AnimationOverride> Animation;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("Speed", "speed", &MoveLineEffectInfo::Speed),
                          Nested("Animation", "animation", &MoveLineEffectInfo::Animation));
    }
};

class RobogolemEffectInfo final : public ORV::Data::ContentRow<RobogolemEffectInfo> {
public:
    static constexpr std::string_view Name = "RobogolemEffectInfo";
    // Makes the empty records the shared_ptr members start with (in the source file).
    RobogolemEffectInfo();
    // This animation is a full override record, read with Nested, while the two below are plain
    // texts. Content has to give an object here and strings there.
    std::shared_ptr<const AnimationOverride> AloneIdleAnimation;
    std::string AloneAnimation;
    std::string AccompaneAnimation;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Nested("AloneIdleAnimation", "aloneIdleAnimation", &RobogolemEffectInfo::AloneIdleAnimation),
                          Text("AloneAnimation", "aloneAnimation", &RobogolemEffectInfo::AloneAnimation),
                          Text("AccompaneAnimation", "accompaneAnimation", &RobogolemEffectInfo::AccompaneAnimation));
    }
};

class SwitchUnitsEffectInfo final : public ORV::Data::ContentRow<SwitchUnitsEffectInfo> {
public:
    using SwitchUnitInfo = EffectRecords::SwitchUnitInfo;
    static constexpr std::string_view Name = "SwitchUnitsEffectInfo";
    // Makes the empty records the shared_ptr members start with (in the source file).
    SwitchUnitsEffectInfo();
    // Construction fills the whole chain: this class makes two SwitchUnitInfo records, and each of
    // those makes its own filter and sort. FirstUnits->TargetFilter can therefore be read on a
    // fresh record.
    std::shared_ptr<const SwitchUnitInfo> FirstUnits;
    std::shared_ptr<const SwitchUnitInfo> SecondUnits;
    // One number for the effect as a whole; neither side has a count of its own.
    std::int32_t UnitsCount = 0;
    std::string AllyFx;
    std::string EnemyFx;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Nested("FirstUnits", "firstUnits", &SwitchUnitsEffectInfo::FirstUnits),
                          Nested("SecondUnits", "secondUnits", &SwitchUnitsEffectInfo::SecondUnits),
                          Int("UnitsCount", "unitsCount", &SwitchUnitsEffectInfo::UnitsCount),
                          Text("AllyFx", "allyFx", &SwitchUnitsEffectInfo::AllyFx),
                          Text("EnemyFx", "enemyFx", &SwitchUnitsEffectInfo::EnemyFx));
    }
};

// The teleport's six ways to choose a cell, each as enumerator, number, content tag and record.
// The tags begin with a capital, unlike those of CB_BUFF_EFFECTS, and are given as separate texts,
// so an enumerator can be renamed without touching content.
#define CB_SELECT_CELL_TYPES(X)                                                                              \
    X(Absolute, 0, "Absolute", AbsoluteSelectCellType) X(FromTarget, 1, "FromTarget", FromTargetSelectCellType) \
    X(FromCaster, 2, "FromCaster", FromCasterSelectCellType)                                                 \
    X(CasterToTarget, 3, "CasterToTarget", CasterToTargetSelectCellType)                                     \
    X(MirrorTarget, 4, "MirrorTarget", MirrorTargetSelectCellType)                                           \
    X(MirrorCaster, 5, "MirrorCaster", MirrorCasterSelectCellType)

// The three kinds with candidate cells differ only in what the teleport measures them from.
template <class Self>
class CellsSelectType : public ORV::Data::ContentRow<Self> {
public:
    // Empty in a fresh record, so code that picks a cell from it has to handle having no
    // candidate.
    std::vector<std::shared_ptr<const CoordsInfo>> Cells;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The pointer names a member of this template, and C++ converts it to a pointer into the
        // derived record. That lets the derived classes inherit the field list unchanged and add
        // just their Name.
        return MakeFields(Records("Cells", "cells", &CellsSelectType::Cells));
    }
};
// Passing Self on to ContentRow gives each derived kind a row base of its own, so the kinds stay
// separate records although none has a field.
template <class Self>
class NoCellsSelectType : public ORV::Data::ContentRow<Self> {
public:
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};
// What the cells are measured from is told by the class and the union's tag, not by a value in the
// record. Keep the kind at hand when passing Cells on alone.
class AbsoluteSelectCellType final : public CellsSelectType<AbsoluteSelectCellType> {
public:
    static constexpr std::string_view Name = "AbsoluteSelectCellType";
};
class FromTargetSelectCellType final : public CellsSelectType<FromTargetSelectCellType> {
public:
    static constexpr std::string_view Name = "FromTargetSelectCellType";
};
class FromCasterSelectCellType final : public CellsSelectType<FromCasterSelectCellType> {
public:
    static constexpr std::string_view Name = "FromCasterSelectCellType";
};
// Has no cell list, as the two mirror kinds below: a "cells" key given with these tags has no
// field to go to.
class CasterToTargetSelectCellType final : public NoCellsSelectType<CasterToTargetSelectCellType> {
public:
    static constexpr std::string_view Name = "CasterToTargetSelectCellType";
};
class MirrorTargetSelectCellType final : public NoCellsSelectType<MirrorTargetSelectCellType> {
public:
    static constexpr std::string_view Name = "MirrorTargetSelectCellType";
};
class MirrorCasterSelectCellType final : public NoCellsSelectType<MirrorCasterSelectCellType> {
public:
    static constexpr std::string_view Name = "MirrorCasterSelectCellType";
};

// Makes the records reachable through the effect, as in
// TeleportImpactEffectInfo::AbsoluteSelectCellType.
#define CB_SELECT_ALIAS(member, value, tag, record) using record = EffectRecords::record;
#define CB_SELECT_IS(member, value, tag, record) \
    bool SelectTypeIs##member() const { return SelectType.Is(SelectCellTypesE::member); }
// For Absolute this makes SelectTypeAsAbsolute(). The kind is fixed at compile time, so the caller
// gets the right record type without a cast. The pointer does not own the record.
#define CB_SELECT_AS(member, value, tag, record) \
    const record* SelectTypeAs##member() const { return SelectType.As<SelectCellTypesE::member>(); }

// An effect record with a second choice inside. An element tagged "teleportImpact" (5) gives this
// record; if its "selectType" is then tagged "FromCaster" (2), the union holds a
// FromCasterSelectCellType with its Cells.
class TeleportImpactEffectInfo final : public ORV::Data::ContentRow<TeleportImpactEffectInfo> {
public:
    static constexpr std::string_view Name = "TeleportImpactEffectInfo";
    // Enumerators, records and tags are expanded from one list, so a kind cannot be in one and
    // absent from another. The numbers run from 0 in list order, which keeps them in step with
    // records and tags passed by position.
    enum class SelectCellTypesE : std::int32_t { CB_SELECT_CELL_TYPES(CB_UNION_MEMBER) };
    // In the union below no comma follows SelectCellTypesE, because CB_UNION_RECORD puts one
    // before each record it adds.
    CB_SELECT_CELL_TYPES(CB_SELECT_ALIAS)

    ORV::Data::ContentUnion<SelectCellTypesE CB_SELECT_CELL_TYPES(CB_UNION_RECORD)> SelectType;
    float Offset = 0;
    bool Instantly = false;
    std::string AllyFx;
    std::string EnemyFx;

    SelectCellTypesE SelectCellTypesType() const { return SelectType.TagType(); }
    // Returns a reference, not a copy, so the text must not be used after this record is gone.
    // Branch on SelectCellTypesType() instead of comparing texts.
    const std::string& SelectCellTypesChoice() const { return SelectType.Choice(); }
    CB_SELECT_CELL_TYPES(CB_SELECT_IS)
    CB_SELECT_CELL_TYPES(CB_SELECT_AS)

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Tags are handed over in list order: "MirrorTarget" has position 4 and number 4. A kind
        // put in the middle of the list with a number from the end would break that match.
        return MakeFields(Union("SelectType", "selectType", &TeleportImpactEffectInfo::SelectType,
                                {CB_SELECT_CELL_TYPES(CB_UNION_TAG)}),
                          Real("Offset", "offset", &TeleportImpactEffectInfo::Offset),
                          Flag("Instantly", "instantly", &TeleportImpactEffectInfo::Instantly),
                          Text("AllyFx", "allyFx", &TeleportImpactEffectInfo::AllyFx),
                          Text("EnemyFx", "enemyFx", &TeleportImpactEffectInfo::EnemyFx));
    }
};

#undef CB_SELECT_ALIAS
#undef CB_SELECT_IS
#undef CB_SELECT_AS

}  // namespace EffectRecords

// Each line gives enumerator, number, content tag and record of one kind. Numbers run from 0 to 26
// in list order without gaps, so Tags[3] is "healImpact" and HealImpact is 3. Add a new kind at
// the end with 27 to keep the others where they are. The list stays defined after this header,
// unlike the helper macros below.
#define CB_BUFF_EFFECTS(X) \
    X(Nothing, 0, "nothing", NothingEffectInfo) \
    X(DamageImpact, 1, "damageImpact", DamageImpactEffectInfo) \
    X(DamageAoeImpact, 2, "damageAoeImpact", DamageAoeImpactEffectInfo) \
    X(HealImpact, 3, "healImpact", HealImpactEffectInfo) \
    X(SpawnUnitsImpact, 4, "spawnUnitsImpact", SpawnUnitsImpactEffectInfo) \
    X(TeleportImpact, 5, "teleportImpact", TeleportImpactEffectInfo) \
    X(DeactivateEffectGroupImpact, 6, "deactivateEffectGroupImpact", DeactivateEffectGroupImpactEffectInfo) \
    X(AddFxBySubunitsImpact, 7, "addFxBySubunitsImpact", AddFxBySubunitsImpactEffectInfo) \
    X(SetCasterNextBulletDestinationImpact, 8, "setCasterNextBulletDestinationImpact", SetCasterNextBulletDestinationImpactEffectInfo) \
    X(SetCasterNextBulletPredictionImpact, 9, "setCasterNextBulletPredictionImpact", SetCasterNextBulletPredictionImpactEffectInfo) \
    X(BreakStationaryNextRoundImpact, 10, "breakStationaryNextRoundImpact", BreakStationaryNextRoundImpactEffectInfo) \
    X(ApplyBuffsAfterTime, 11, "applyBuffsAfterTime", ApplyBuffsAfterTimeEffectInfo) \
    X(ApplyBuffsOnDeactivate, 12, "applyBuffsOnDeactivate", ApplyBuffsOnDeactivateEffectInfo) \
    X(ApplyBuffsOnHealth, 13, "applyBuffsOnHealth", ApplyBuffsOnHealthEffectInfo) \
    X(IgnoreBuffGroupFilter, 14, "ignoreBuffGroupFilter", IgnoreBuffGroupFilterEffectInfo) \
    X(ParamValuesModifier, 15, "paramValuesModifier", ParamValuesModifierEffectInfo) \
    X(IncomeDamageModifier, 16, "incomeDamageModifier", IncomeDamageModifierEffectInfo) \
    X(DisableChannel, 17, "disableChannel", DisableChannelEffectInfo) \
    X(Charm, 18, "charm", CharmEffectInfo) \
    X(ChangeBullet, 19, "changeBullet", ChangeBulletEffectInfo) \
    X(RunOnMoving, 20, "runOnMoving", RunOnMovingEffectInfo) \
    X(DamageModifier, 21, "damageModifier", DamageModifierEffectInfo) \
    X(SpeedModifier, 22, "speedModifier", SpeedModifierEffectInfo) \
    X(Ghostly, 23, "ghostly", GhostlyEffectInfo) \
    X(MoveLine, 24, "moveLine", MoveLineEffectInfo) \
    X(Robogolem, 25, "robogolem", RobogolemEffectInfo) \
    X(SwitchUnits, 26, "switchUnits", SwitchUnitsEffectInfo)

// These aliases are needed for name lookup too: EffectsChoiceItem lies outside EffectRecords, so
// the bare record names of the list mean nothing there until this has been expanded. It has to
// come before Union.
#define CB_EFFECT_ALIAS(member, value, tag, record) using record = EffectRecords::record;
#define CB_EFFECT_IS(member, value, tag, record) \
    bool EffectsIs##member() const { return Effects.Is(EffectInfosE::member); }
// HealImpact becomes EffectsAsHealImpact(), returning a HealImpactEffectInfo pointer. Check the
// kind first, and do not keep the pointer longer than the item, since the next read builds a new
// one.
#define CB_EFFECT_AS(member, value, tag, record) \
    const record* EffectsAs##member() const { return Effects.As<EffectInfosE::member>(); }

// One element of a buff's effects list: the element's own object holds "choice" and the kind's
// keys. Not a content record: the buff's configuration builds a new one per element on every read.
class EffectsChoiceItem {
public:
    // Nothing is 0, the value of a zeroed EffectInfosE. It is still a real kind with its own tag
    // and record, not a mark for a missing effect.
    enum class EffectInfosE : std::int32_t { CB_BUFF_EFFECTS(CB_UNION_MEMBER) };
    CB_BUFF_EFFECTS(CB_EFFECT_ALIAS)
    using Union = ORV::Data::ContentUnion<EffectInfosE CB_BUFF_EFFECTS(CB_UNION_RECORD)>;
    // Sized by the number of records in the union, so more tags than kinds would not compile.
    // Being static, it can be used to match a choice before an item exists.
    static constexpr std::array<std::string_view, Union::Count> Tags{CB_BUFF_EFFECTS(CB_UNION_TAG)};

    // An item is no content record, so it carries this pointer itself. It is null until the
    // builder sets it, and the item does not own the source.
    ORV::Data::ContentSource* Storage = nullptr;
    Union Effects;

    EffectInfosE EffectInfosType() const { return Effects.TagType(); }
    const std::string& EffectInfosChoice() const { return Effects.Choice(); }
    // Expands to one test and one accessor per kind, such as EffectsIsCharm() and
    // EffectsAsCharm(). Kinds without settings get both as well.
    CB_BUFF_EFFECTS(CB_EFFECT_IS)
    CB_BUFF_EFFECTS(CB_EFFECT_AS)
};

#undef CB_EFFECT_ALIAS
#undef CB_EFFECT_IS
#undef CB_EFFECT_AS

}  // namespace ServerData

// The effect records are compiled in buff_effects_*.cpp, not in every file that reads buffs.
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::NothingEffectInfo);
// The lines follow the order of CB_BUFF_EFFECTS, one per kind, so a forgotten one shows by
// comparison. Each needs its instance in a source file, or code that uses the record will not
// link.
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::DamageImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::DamageAoeImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::HealImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::SpawnUnitsImpactEffectInfo);
// The teleport's cell-choosing records have no line here, nor do item records such as
// ParamValuesItem: the lines cover the kinds of CB_BUFF_EFFECTS.
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::TeleportImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::DeactivateEffectGroupImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::AddFxBySubunitsImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::SetCasterNextBulletDestinationImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::SetCasterNextBulletPredictionImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::BreakStationaryNextRoundImpactEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::ApplyBuffsAfterTimeEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::ApplyBuffsOnDeactivateEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::ApplyBuffsOnHealthEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::IgnoreBuffGroupFilterEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::ParamValuesModifierEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::IncomeDamageModifierEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::DisableChannelEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::CharmEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::ChangeBulletEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::RunOnMovingEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::DamageModifierEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::SpeedModifierEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::GhostlyEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::MoveLineEffectInfo);
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::RobogolemEffectInfo);
// Kind 26, the last of the list; the line for a new kind 27 goes after this one.
CB_CONTENT_ROW_EXTERN(ServerData::EffectRecords::SwitchUnitsEffectInfo);
