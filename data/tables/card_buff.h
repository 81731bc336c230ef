/*
 * Lays out a buff row as plain data and maps it to content keys; nothing here runs a buff. A
 * CardBuff holds one Conf, which holds a list of effect unions and a single deactivation union.
 * The deactivation kinds are written once, in CB_BUFF_DEACTIVATIONS, and that list is expanded
 * into the enum, the record aliases, the accessors and the union's records and tags, which keeps
 * them in step. A reader tests the kind with a DeactivationIs accessor, then takes its settings
 * from the matching DeactivationAs accessor.
 */
#pragma once
// A buff definition ("cardBuff"): the effects it runs on its target from activation until its
// deactivation condition holds, animation overrides while it lasts and visual effects on the
// caster and the target. Talents, cards, bullets and other buffs refer to it by id.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/content/table_id.h"
#include "data/tables/battle_groups.h"
#include "data/tables/buff_effects.h"
#include "data/tables/card_tables.h"
#include "data/tables/internal/union_kinds.h"
#include "data/tables/unit_channels.h"

namespace ServerData {

namespace DeactivationRecords {

// Base for deactivation records without settings. Self is passed through to ContentRow, so the row
// type is the derived class and not NoKeys. A derived record that gains a member must declare its
// own Fields(), which hides the inherited one; otherwise the member is missing from the field
// list.
template <class Self>
class NoKeys : public ORV::Data::ContentRow<Self> {
public:
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
};

class DeactDurationInfo final : public ORV::Data::ContentRow<DeactDurationInfo> {
public:
    static constexpr std::string_view Name = "DeactDurationInfo";
    float Duration = 0;
    // Added once per level index of the caster.
    float LevelMod = 0;
    bool WithBattleCry = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Each entry ties a member's name to its content key and its member pointer. The key is a
        // separate string, so renaming the C++ member leaves the content format alone, while
        // changing the key breaks existing content.
        return MakeFields(Real("Duration", "duration", &DeactDurationInfo::Duration),
                          Real("LevelMod", "levelMod", &DeactDurationInfo::LevelMod),
                          Flag("WithBattleCry", "withBattleCry", &DeactDurationInfo::WithBattleCry));
    }
};
class DeactOnActivationInfo final : public NoKeys<DeactOnActivationInfo> {
public:
    static constexpr std::string_view Name = "DeactOnActivationInfo";
};
// Distance and LevelMod both start at zero. LevelMod is declared anew in each record that has one,
// since the records share no base that holds it.
class DeactDistanceInfo final : public ORV::Data::ContentRow<DeactDistanceInfo> {
public:
    static constexpr std::string_view Name = "DeactDistanceInfo";
    float Distance = 0;
    float LevelMod = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Real("Distance", "distance", &DeactDistanceInfo::Distance),
                          Real("LevelMod", "levelMod", &DeactDistanceInfo::LevelMod));
    }
};
class DeactAttackInfo final : public ORV::Data::ContentRow<DeactAttackInfo> {
public:
    static constexpr std::string_view Name = "DeactAttackInfo";
    std::int32_t AttackCount = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // The helper follows the member's type: Int for this whole count, Real for float members
        // such as Distance, Flag for bools. Changing a member's type means changing its helper
        // too.
        return MakeFields(Int("AttackCount", "attackCount", &DeactAttackInfo::AttackCount));
    }
};
class ColumnAccompaniedInfo final : public NoKeys<ColumnAccompaniedInfo> {
public:
    static constexpr std::string_view Name = "ColumnAccompaniedInfo";
};
class DeactOnAttackedInfo final : public ORV::Data::ContentRow<DeactOnAttackedInfo> {
public:
    static constexpr std::string_view Name = "DeactOnAttackedInfo";
    std::int32_t DamageSum = 0;
    float LevelMod = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("DamageSum", "damageSum", &DeactOnAttackedInfo::DamageSum),
                          Real("LevelMod", "levelMod", &DeactOnAttackedInfo::LevelMod));
    }
};
class DeactStopMovingInfo final : public NoKeys<DeactStopMovingInfo> {
public:
    static constexpr std::string_view Name = "DeactStopMovingInfo";
};
class DeactOnStateChangedInfo final : public ORV::Data::ContentRow<DeactOnStateChangedInfo> {
public:
    static constexpr std::string_view Name = "DeactOnStateChangedInfo";
    // Both lists start empty and are independent: nothing here stops a state from appearing in
    // both. The entries are shared pointers to const, so a state can't be altered through this
    // record.
    std::vector<std::shared_ptr<const BattleUnitState>> InStates;
    std::vector<std::shared_ptr<const BattleUnitState>> OutStates;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Records("InStates", "inStates", &DeactOnStateChangedInfo::InStates),
                          Records("OutStates", "outStates", &DeactOnStateChangedInfo::OutStates));
    }
};
class DeactOnCastleDamagedInfo final : public ORV::Data::ContentRow<DeactOnCastleDamagedInfo> {
public:
    static constexpr std::string_view Name = "DeactOnCastleDamagedInfo";
    bool EnemyCastle = false;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Capitalised in the content, unlike every other key of the buff records.
        return MakeFields(Flag("EnemyCastle", "EnemyCastle", &DeactOnCastleDamagedInfo::EnemyCastle));
    }
};
class DeactEffectsNotActiveInfo final : public NoKeys<DeactEffectsNotActiveInfo> {
public:
    static constexpr std::string_view Name = "DeactEffectsNotActiveInfo";
};
class DeactAutoInfo final : public NoKeys<DeactAutoInfo> {
public:
    static constexpr std::string_view Name = "DeactAutoInfo";
};
// Carries no settings, so the tag holds the whole meaning: test DeactivationIsNever() instead of
// looking for values here.
class DeactNeverInfo final : public NoKeys<DeactNeverInfo> {
public:
    static constexpr std::string_view Name = "DeactNeverInfo";
};

}  // namespace DeactivationRecords

// One row per kind: enum member, number, content tag, record class. For example, the row ByAttack,
// 3, "byAttack", DeactAttackInfo yields DeactivationIsByAttack() and DeactivationAsByAttack(), the
// latter returning a const DeactAttackInfo pointer. A new kind needs its record class declared in
// DeactivationRecords above and one row here; the expansions in ConfStruct then pick it up.
// Numbers and tags must stay unique.
#define CB_BUFF_DEACTIVATIONS(X)                                                                           \
    X(ByDuration, 0, "byDuration", DeactDurationInfo) X(OnActivation, 1, "onActivation", DeactOnActivationInfo) \
    X(ByReachedDistance, 2, "byReachedDistance", DeactDistanceInfo) X(ByAttack, 3, "byAttack", DeactAttackInfo) \
    X(ColumnAccompanied, 4, "columnAccompanied", ColumnAccompaniedInfo)                                     \
    X(OnAttacked, 5, "onAttacked", DeactOnAttackedInfo) X(StopMoving, 6, "stopMoving", DeactStopMovingInfo) \
    X(OnStateChanged, 7, "onStateChanged", DeactOnStateChangedInfo)                                         \
    X(OnCastleDamaged, 8, "onCastleDamaged", DeactOnCastleDamagedInfo)                                      \
    X(EffectsNotActive, 9, "effectsNotActive", DeactEffectsNotActiveInfo) X(Auto, 10, "auto", DeactAutoInfo) \
    X(Never, 11, "never", DeactNeverInfo)

// Brings the record into ConfStruct under its short name. CB_DEACT_AS uses that unqualified name
// as its return type, so the aliases have to be expanded before the accessors.
#define CB_DEACT_ALIAS(member, value, tag, record) using record = DeactivationRecords::record;
// The ## operator pastes the member name into the method name, so renaming an enum member in the
// list also renames its two accessors and breaks their callers.
#define CB_DEACT_IS(member, value, tag, record) \
    bool DeactivationIs##member() const { return Deactivation.Is(DeactivationInfoE::member); }
// Picks the record type at compile time from the enum member, so callers need no cast. The pointer
// is non-owning and refers to data held by this row's union.
#define CB_DEACT_AS(member, value, tag, record) \
    const record* DeactivationAs##member() const { return Deactivation.As<DeactivationInfoE::member>(); }

class CardBuff final : public ORV::Data::ContentRow<CardBuff> {
public:
    class ConfStruct final : public ORV::Data::ContentRow<ConfStruct> {
    public:
        using EffectsChoiceItem = ServerData::EffectsChoiceItem;
        // Declared ahead of the union, which takes this enum as its first template argument.
        enum class DeactivationInfoE : std::int32_t { CB_BUFF_DEACTIVATIONS(CB_UNION_MEMBER) };
        CB_BUFF_DEACTIVATIONS(CB_DEACT_ALIAS)

        static constexpr std::string_view Name = "ConfStruct";
        // Makes the empty records the shared_ptr members start with (in the source file).
        ConfStruct();
        std::vector<std::shared_ptr<const EffectsChoiceItem>> Effects;
        // There is no comma after DeactivationInfoE because each expanded row has to bring its own
        // leading comma. Records here and tags in Fields() come from the same list, so both have
        // the same order.
        ORV::Data::ContentUnion<DeactivationInfoE CB_BUFF_DEACTIVATIONS(CB_UNION_RECORD)> Deactivation;
        // Starts as an empty record made by the constructor, not as null. The same holds for the
        // other three animation members, and each gets a record of its own.
        std::shared_ptr<const AnimationOverride> IdleAnimation;
        std::shared_ptr<const AnimationOverride> WalkAnimation;
        // Kept on the record; the runtime buff does not apply it.
        std::shared_ptr<const AnimationOverride> RunAnimation;
        std::shared_ptr<const AnimationOverride> AttackAnimation;
        std::string CasterFx;
        std::string CasterOpponentFx;
        std::string TargetFx;
        std::string TargetOpponentFx;

        // Gives the kind as an enum, for a switch over several kinds; the DeactivationIs accessors
        // suit a test for one.
        DeactivationInfoE DeactivationInfoType() const { return Deactivation.TagType(); }
        const std::string& DeactivationInfoChoice() const { return Deactivation.Choice(); }
        CB_BUFF_DEACTIVATIONS(CB_DEACT_IS)
        CB_BUFF_DEACTIVATIONS(CB_DEACT_AS)

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            // Effects is a list of items that each wrap a union, so the entry names both the list
            // and the union member inside the item, along with the item's tags. Deactivation is a
            // single union and passes its tags directly.
            return MakeFields(Unions("Effects", "effects", &ConfStruct::Effects, &EffectsChoiceItem::Effects,
                                     EffectsChoiceItem::Tags),
                              Union("Deactivation", "deactivation", &ConfStruct::Deactivation,
                                    {CB_BUFF_DEACTIVATIONS(CB_UNION_TAG)}),
                              Nested("IdleAnimation", "idleAnimation", &ConfStruct::IdleAnimation),
                              Nested("WalkAnimation", "walkAnimation", &ConfStruct::WalkAnimation),
                              Nested("RunAnimation", "runAnimation", &ConfStruct::RunAnimation),
                              Nested("AttackAnimation", "attackAnimation", &ConfStruct::AttackAnimation),
                              Text("CasterFx", "casterFx", &ConfStruct::CasterFx),
                              Text("CasterOpponentFx", "casterOpponentFx", &ConfStruct::CasterOpponentFx),
                              Text("TargetFx", "targetFx", &ConfStruct::TargetFx),
                              Text("TargetOpponentFx", "targetOpponentFx", &ConfStruct::TargetOpponentFx));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CardBuffs;
    static constexpr std::string_view Name = "CardBuff";
    // Makes the empty records the shared_ptr members start with (in the source file).
    CardBuff();
    // Never null on a freshly constructed row, since the constructor creates it. It points to
    // const, so a change means replacing the whole record.
    std::shared_ptr<const ConfStruct> Conf;
    // Stores ids, not rows. Group() resolves them anew on each call and returns raw pointers that
    // the caller doesn't own and must check for null.
    ORV::Data::IdList<BuffGroup> _Group;
    std::string ActivateAnimation;
    std::string DeactivateAnimation;

    // In list order; null for an id with no row, and a repeated id yields its row again.
    std::vector<const BuffGroup*> Group() const { return _Group.Get(*this); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Id and Title are not declared in this class; they come from the ContentRow base, yet
        // still have to be listed here. The Ids entry takes three names because the stored member
        // _Group and the resolving method Group() differ.
        return MakeFields(Int("Id", "id", &CardBuff::Id), Text("Title", "title", &CardBuff::Title),
                          Nested("Conf", "conf", &CardBuff::Conf), Ids("_Group", "Group", "group", &CardBuff::_Group),
                          Text("ActivateAnimation", "activateAnimation", &CardBuff::ActivateAnimation),
                          Text("DeactivateAnimation", "deactivateAnimation", &CardBuff::DeactivateAnimation));
    }
};

#undef CB_DEACT_ALIAS
#undef CB_DEACT_IS
#undef CB_DEACT_AS

}  // namespace ServerData

// Pairs with CB_CONTENT_ROW_INSTANCE in the source file. It stands outside the namespace, hence
// the qualified name.
CB_CONTENT_ROW_EXTERN(ServerData::CardBuff);
