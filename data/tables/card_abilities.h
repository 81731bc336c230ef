/*
 * Describes one ability row as a tree of small records. The row holds a Conf record, which holds
 * one target filter, one trigger, a list of impacts and a list of deactivations, and each of these
 * is a tagged union of record types. A record lists its members in a static Fields() that pairs
 * each one with its content key, and this list has to be kept in step with the members. Code that
 * reads a row asks a union for its type, then takes the matching record through the As method of
 * that kind. Ids of cards and bullets stay plain integers until an accessor looks them up.
 */
#pragma once
// "cardAbilities": abilities in the form that came before talents and buffs. Content still
// ships the table and a bullet may name a row, so the store reads and keeps it; nothing in the
// fight, the views or the screens plays these rows.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/content/table_id.h"

namespace ServerData {

// Forward declarations are enough, because this header only handles pointers to these rows. The
// source file includes their full types for the lookups and casts.
class Cards;
class CardBullets;

// A variant without keys of its own.
#define CB_ABILITY_EMPTY_RECORD(Type)                                       \
    class Type final : public ::ORV::Data::ContentRow<Type> {               \
    public:                                                                 \
        static constexpr std::string_view Name = #Type;                     \
        static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }             \
    }
// Prefix##Is##Kind and Prefix##As##Kind over a union member.
#define CB_ABILITY_IS_AS(Prefix, Union, Enum, Kind)                                          \
    bool Prefix##Is##Kind() const { return Union.Is(Enum::Kind); }                           \
    const auto* Prefix##As##Kind() const { return Union.template As<Enum::Kind>(); }

class CardAbilities final : public ORV::Data::ContentRow<CardAbilities> {
public:
    // Two choices are single unions (TargetFilter and Trigger) and two are lists of unions
    // (Impacts and Deactivation). The record classes come before the enums and unions that name
    // them as type arguments.
    class ConfStruct final : public ORV::Data::ContentRow<ConfStruct> {
    public:
        // Target filters.
        CB_ABILITY_EMPTY_RECORD(TargetSelfInfo);
        // The chosen key is all the information such a variant has. It still needs a type of its
        // own, since the union takes one record type for each enum value.
        CB_ABILITY_EMPTY_RECORD(TargetAllAlliesOnTheSameLineInfo);
        class TargetFirstEnemyOnTheSameLineInfo final : public ORV::Data::ContentRow<TargetFirstEnemyOnTheSameLineInfo> {
        public:
            // Written by hand here, while the macro for empty records takes it from the class
            // name. Renaming the class means changing both.
            static constexpr std::string_view Name = "TargetFirstEnemyOnTheSameLineInfo";
            std::int32_t SearchDeltaX = 0;
            static constexpr auto Fields() {
                // The arguments are the member's name, its content key and the pointer to it. The
                // helper goes with the member's type: Int for std::int32_t, Real for float, Flag
                // for bool and Text for std::string, so a change of type needs a change of helper.
                return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Int("SearchDeltaX", "searchDeltaX", &TargetFirstEnemyOnTheSameLineInfo::SearchDeltaX));
            }
        };
        CB_ABILITY_EMPTY_RECORD(TargetFirstUncharmedEnemyOnTheSameLineInfo);
        CB_ABILITY_EMPTY_RECORD(TargetMostDamagedTeammateOnTheSameLineAndSelfInfo);
        class TargetAoeInfo final : public ORV::Data::ContentRow<TargetAoeInfo> {
        public:
            static constexpr std::string_view Name = "TargetAoeInfo";
            // A float, so a part of a cell such as 1.5 can be held.
            float AoeCells = 0;
            static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("AoeCells", "aoeCells", &TargetAoeInfo::AoeCells)); }
        };
        // Has the same single field as TargetAoeInfo but is a separate type, so the two filters
        // can grow different settings without touching each other.
        class TargetAoeAroundBulletInfo final : public ORV::Data::ContentRow<TargetAoeAroundBulletInfo> {
        public:
            static constexpr std::string_view Name = "TargetAoeAroundBulletInfo";
            float AoeCells = 0;
            static constexpr auto Fields() {
                return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("AoeCells", "aoeCells", &TargetAoeAroundBulletInfo::AoeCells));
            }
        };
        class TargetAnyUnitAheadInfo final : public ORV::Data::ContentRow<TargetAnyUnitAheadInfo> {
        public:
            static constexpr std::string_view Name = "TargetAnyUnitAheadInfo";
            bool SkipAttackingUnits = false;
            static constexpr auto Fields() {
                return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Flag("SkipAttackingUnits", "skipAttackingUnits", &TargetAnyUnitAheadInfo::SkipAttackingUnits));
            }
        };
        class TargetCollisionInfo final : public ORV::Data::ContentRow<TargetCollisionInfo> {
        public:
            static constexpr std::string_view Name = "TargetCollisionInfo";
            // Separate from the Distance of ByCollisionInfo: one belongs to the target filter and
            // the other to the trigger, and nothing makes the two agree.
            float Distance = 0;
            static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("Distance", "distance", &TargetCollisionInfo::Distance)); }
        };
        class TargetCellsInfo final : public ORV::Data::ContentRow<TargetCellsInfo> {
        public:
            class TargetCellInfo final : public ORV::Data::ContentRow<TargetCellInfo> {
            public:
                static constexpr std::string_view Name = "TargetCellInfo";
                // Both coordinates are signed, so negative values can be held. An entry with x 1
                // and y -1 gives one record with X = 1 and Y = -1.
                std::int32_t X = 0;
                std::int32_t Y = 0;
                // The using directive stands inside the function because C++ does not allow one
                // directly in a class body. It also keeps short names such as Int and Real from
                // spreading further.
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Int("X", "x", &TargetCellInfo::X), Int("Y", "y", &TargetCellInfo::Y));
                }
            };
            static constexpr std::string_view Name = "TargetCellsInfo";
            // Starts empty, so code that walks it must cope with no cells. Nothing here drops a
            // cell that is listed twice.
            std::vector<std::shared_ptr<const TargetCellInfo>> Cells;
            static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Records("Cells", "cells", &TargetCellsInfo::Cells)); }
        };
        class TargetMostDamagedTeammateInfo final : public ORV::Data::ContentRow<TargetMostDamagedTeammateInfo> {
        public:
            static constexpr std::string_view Name = "TargetMostDamagedTeammateInfo";
            std::int32_t SearchDeltaX = 0;
            static constexpr auto Fields() {
                return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Int("SearchDeltaX", "searchDeltaX", &TargetMostDamagedTeammateInfo::SearchDeltaX));
            }
        };
        class TargetFarthermostEnemyInfo final : public ORV::Data::ContentRow<TargetFarthermostEnemyInfo> {
        public:
            static constexpr std::string_view Name = "TargetFarthermostEnemyInfo";
            float NoCloserThanCells = 0;
            static constexpr auto Fields() {
                return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("NoCloserThanCells", "noCloserThanCells", &TargetFarthermostEnemyInfo::NoCloserThanCells));
            }
        };

        // Triggers.
        class OnDamageEnemyInfo final : public ORV::Data::ContentRow<OnDamageEnemyInfo> {
        public:
            static constexpr std::string_view Name = "OnDamageEnemyInfo";
            std::int32_t AttackNumber = 0;
            static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Int("AttackNumber", "attackNumber", &OnDamageEnemyInfo::AttackNumber)); }
        };
        class ByCooldownInfo final : public ORV::Data::ContentRow<ByCooldownInfo> {
        public:
            static constexpr std::string_view Name = "ByCooldownInfo";
            float FirstActivationDelay = 0;
            float Cooldown = 0;
            // A whole count beside two float times. All three start at 0 and are stored as they
            // are, with no range check here.
            std::int32_t ActivationsLimit = 0;
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Real("FirstActivationDelay", "firstActivationDelay", &ByCooldownInfo::FirstActivationDelay),
                                  Real("Cooldown", "cooldown", &ByCooldownInfo::Cooldown),
                                  Int("ActivationsLimit", "activationsLimit", &ByCooldownInfo::ActivationsLimit));
            }
        };
        class DamageEnemyOnRunInfo final : public ORV::Data::ContentRow<DamageEnemyOnRunInfo> {
        public:
            static constexpr std::string_view Name = "DamageEnemyOnRunInfo";
            float AccelerationDuration = 0;
            float SpeedModifier = 0;
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Real("AccelerationDuration", "accelerationDuration", &DamageEnemyOnRunInfo::AccelerationDuration),
                                  Real("SpeedModifier", "speedModifier", &DamageEnemyOnRunInfo::SpeedModifier));
            }
        };
        CB_ABILITY_EMPTY_RECORD(OnSpawnInfo);
        class WhileMovingInfo final : public ORV::Data::ContentRow<WhileMovingInfo> {
        public:
            static constexpr std::string_view Name = "WhileMovingInfo";
            std::string ActivationEffect;
            static constexpr auto Fields() {
                return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Text("ActivationEffect", "activationEffect", &WhileMovingInfo::ActivationEffect));
            }
        };
        class ByCollisionInfo final : public ORV::Data::ContentRow<ByCollisionInfo> {
        public:
            static constexpr std::string_view Name = "ByCollisionInfo";
            float Distance = 0;
            static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("Distance", "distance", &ByCollisionInfo::Distance)); }
        };
        CB_ABILITY_EMPTY_RECORD(OnDeathInfo);
        CB_ABILITY_EMPTY_RECORD(ColumnAloneInfo);
        CB_ABILITY_EMPTY_RECORD(BulletFlightEndedInfo);
        class OnSubunitDeathInfo final : public ORV::Data::ContentRow<OnSubunitDeathInfo> {
        public:
            // Ties one count to a pair of effect names, one for each side, so both sides can be
            // shown something different for the same event.
            class SubunitDeathInfo final : public ORV::Data::ContentRow<SubunitDeathInfo> {
            public:
                static constexpr std::string_view Name = "SubunitDeathInfo";
                std::int32_t Count = 0;
                std::string FxSelf;
                std::string FxOpponent;
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Int("Count", "count", &SubunitDeathInfo::Count), Text("FxSelf", "fxSelf", &SubunitDeathInfo::FxSelf),
                                      Text("FxOpponent", "fxOpponent", &SubunitDeathInfo::FxOpponent));
                }
            };
            static constexpr std::string_view Name = "OnSubunitDeathInfo";
            // A list, so different counts can have different effects, such as one entry with Count
            // 1 and another with Count 3. Nothing here sorts the entries or rejects two with the
            // same Count, so a reader can rely on neither.
            std::vector<std::shared_ptr<const SubunitDeathInfo>> Data;
            static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Records("Data", "data", &OnSubunitDeathInfo::Data)); }
        };

        // One element of "impacts": the element object is the union itself.
        class ImpactsChoiceItem {
        public:
            // The order of the record classes is free: this one stands first, yet its kind is
            // number 2. What counts is the order in the enum, the union and the tags below.
            CB_ABILITY_EMPTY_RECORD(InvulnerabilityInfo);
            class StunInfo final : public ORV::Data::ContentRow<StunInfo> {
            public:
                static constexpr std::string_view Name = "StunInfo";
                float Duration = 0;
                static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("Duration", "duration", &StunInfo::Duration)); }
            };
            class SpeedModificationInfo final : public ORV::Data::ContentRow<SpeedModificationInfo> {
            public:
                static constexpr std::string_view Name = "SpeedModificationInfo";
                // Duration and Modifier are independent floats. Both start at 0, so a fresh record
                // has a zero modifier and not a neutral factor of 1.
                float Duration = 0;
                float Modifier = 0;
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Real("Duration", "duration", &SpeedModificationInfo::Duration),
                                      Real("Modifier", "modifier", &SpeedModificationInfo::Modifier));
                }
            };
            class SpawnUnitsInfo final : public ORV::Data::ContentRow<SpawnUnitsInfo> {
            public:
                static constexpr std::string_view Name = "SpawnUnitsInfo";
                // The bare id from the content. Card() wraps it in an IdRef at each call, so
                // changing the id takes effect at the next read and no row pointer is kept here
                // that could go stale.
                std::int32_t _Card = 0;
                // Not the same as Offset below: this one is a whole number under "offsetX", the
                // other a float under "offset". Mixing up the two keys would lose the fraction or
                // fill the wrong member.
                std::int32_t OffsetX = 0;
                float Offset = 0;
                std::string EffectAlly;
                std::string EffectEnemy;
                bool Portal = false;
                // Resolved on every read: none for 0 or less, none (logged) for an id "cards" lacks.
                const Cards* Card() const;
                // Static, with the record passed in, so that its address fits the Accessor entry
                // in Fields(). It returns the row as a general content value, where Card() returns
                // the typed pointer.
                static ORV::Data::ContentValue CardValue(const SpawnUnitsInfo& self);
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    // The card appears twice. "_Card" is the stored number read from the key
                    // "card", while "Card" has no key, since it is worked out through CardValue.
                    // With card 17, _Card holds 17 and Card gives the row with id 17, or none if
                    // "cards" has no such row.
                    return MakeFields(Int("_Card", "card", &SpawnUnitsInfo::_Card), Int("OffsetX", "offsetX", &SpawnUnitsInfo::OffsetX),
                                      Real("Offset", "offset", &SpawnUnitsInfo::Offset),
                                      Text("EffectAlly", "effectAlly", &SpawnUnitsInfo::EffectAlly),
                                      Text("EffectEnemy", "effectEnemy", &SpawnUnitsInfo::EffectEnemy),
                                      Flag("Portal", "portal", &SpawnUnitsInfo::Portal),
                                      Accessor<SpawnUnitsInfo>{"Card", &SpawnUnitsInfo::CardValue});
                }
            };
            CB_ABILITY_EMPTY_RECORD(IgnoreEnemiesInfo);
            class UseSpecialBulletInfo final : public ORV::Data::ContentRow<UseSpecialBulletInfo> {
            public:
                static constexpr std::string_view Name = "UseSpecialBulletInfo";
                // The bare id again, turned into a row only when Bullet() is called.
                std::int32_t _Bullet = 0;
                // Resolved on every read, as SpawnUnitsInfo::Card.
                const CardBullets* Bullet() const;
                static ORV::Data::ContentValue BulletValue(const UseSpecialBulletInfo& self);
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    // Pairs the stored id with a computed row in the way SpawnUnitsInfo does. Only
                    // the first entry has a content key, "bullet"; the second calls BulletValue.
                    return MakeFields(Int("_Bullet", "bullet", &UseSpecialBulletInfo::_Bullet),
                                      Accessor<UseSpecialBulletInfo>{"Bullet", &UseSpecialBulletInfo::BulletValue});
                }
            };
            class HealingInfo final : public ORV::Data::ContentRow<HealingInfo> {
            public:
                static constexpr std::string_view Name = "HealingInfo";
                // The percentage and the fixed amount are separate members with separate keys.
                // Both can be set in one record, and nothing here picks one over the other.
                float HealingPercent = 0;
                std::int32_t HealingHp = 0;
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Real("HealingPercent", "healingPercent", &HealingInfo::HealingPercent),
                                      Int("HealingHp", "healingHp", &HealingInfo::HealingHp));
                }
            };
            CB_ABILITY_EMPTY_RECORD(CharmInfo);
            class DamageModificationInfo final : public ORV::Data::ContentRow<DamageModificationInfo> {
            public:
                static constexpr std::string_view Name = "DamageModificationInfo";
                float Modifier = 0;
                static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("Modifier", "modifier", &DamageModificationInfo::Modifier)); }
            };
            class ImpactDamageInfo final : public ORV::Data::ContentRow<ImpactDamageInfo> {
            public:
                static constexpr std::string_view Name = "ImpactDamageInfo";
                // A factor and a fixed amount side by side, both starting at 0. The record keeps
                // whatever the content gives for each and does not treat them as alternatives.
                float Modifier = 0;
                std::int32_t FixedValue = 0;
                // OnlyEnemy and OnlyAlly are two independent flags, not one choice, so all four
                // combinations can be stored. Both start false, and nothing here rejects a record
                // with both true.
                bool OnlyEnemy = false;
                bool OnlyAlly = false;
                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    return MakeFields(Real("Modifier", "modifier", &ImpactDamageInfo::Modifier),
                                      Int("FixedValue", "fixedValue", &ImpactDamageInfo::FixedValue),
                                      Flag("OnlyEnemy", "onlyEnemy", &ImpactDamageInfo::OnlyEnemy),
                                      Flag("OnlyAlly", "onlyAlly", &ImpactDamageInfo::OnlyAlly));
                }
            };
            // This type has the same name as its kind, without the Info ending that most records
            // here have. The enum value is reached through ImpactInfoE, so the two do not get
            // mixed up.
            CB_ABILITY_EMPTY_RECORD(ImpactGhostly);
            // A choice within a choice: this record is one variant of the impact union and holds a
            // second union for the way of teleporting. A reader first picks ImpactTeleportation
            // and then looks at TeleportType inside it.
            class ImpactTeleportation final : public ORV::Data::ContentRow<ImpactTeleportation> {
            public:
                class TeleportMirrorInfo final : public ORV::Data::ContentRow<TeleportMirrorInfo> {
                public:
                    static constexpr std::string_view Name = "TeleportMirrorInfo";
                    // This pair is split by colour, while SpawnUnitsInfo splits its effects by
                    // ally and enemy. Code that handles both must not take one split for the
                    // other.
                    std::string EffectBlue;
                    std::string EffectRed;
                    static constexpr auto Fields() {
                        using namespace ORV::Data::Schema;
                        return MakeFields(Text("EffectBlue", "effectBlue", &TeleportMirrorInfo::EffectBlue),
                                          Text("EffectRed", "effectRed", &TeleportMirrorInfo::EffectRed));
                    }
                };
                CB_ABILITY_EMPTY_RECORD(TeleportNearestEnemyInfo);
// Each X entry gives a kind and its number. The list is passed by name to CB_CONTENT_ENUM and
// undefined straight after, so the macro does not reach files that include this one.
#define CB_TELEPORT_INFO(X) X(TeleportMirror, 0) X(TeleportNearestEnemy, 1)
                // The numbers follow the type order in TeleportUnion and the key order in
                // Fields(). Number 1 is thus TeleportNearestEnemy, TeleportNearestEnemyInfo and
                // "teleportNearestEnemy"; a new kind has to take the same place in all three.
                CB_CONTENT_ENUM(TeleportInfoE, CB_TELEPORT_INFO);
#undef CB_TELEPORT_INFO
                using TeleportUnion = ORV::Data::ContentUnion<TeleportInfoE, TeleportMirrorInfo, TeleportNearestEnemyInfo>;

                static constexpr std::string_view Name = "ImpactTeleportation";
                // Held by value, so it can be asked for its type without a null check on the union
                // itself.
                TeleportUnion TeleportType;
                float Offset = 0;

                TeleportInfoE TeleportInfoType() const { return TeleportType.TagType(); }
                // Returns a reference, not a copy. Take a copy if the text has to outlive this
                // record.
                const std::string& TeleportInfoChoice() const { return TeleportType.Choice(); }
                // The first macro argument only forms the method names and the second is the
                // member that gets asked; here both are the same word. This line makes
                // TeleportTypeIsTeleportMirror() and TeleportTypeAsTeleportMirror().
                CB_ABILITY_IS_AS(TeleportType, TeleportType, TeleportInfoE, TeleportMirror)
                CB_ABILITY_IS_AS(TeleportType, TeleportType, TeleportInfoE, TeleportNearestEnemy)

                static constexpr auto Fields() {
                    using namespace ORV::Data::Schema;
                    // The keys are listed in the order of the enum numbers, "teleportMirror" at 0
                    // and "teleportNearestEnemy" at 1. Swapping them would still compile but would
                    // pair each key with the other's record. Offset is a field beside the union,
                    // so it is there for either kind.
                    return MakeFields(Union("TeleportType", "teleportType", &ImpactTeleportation::TeleportType,
                                            {"teleportMirror", "teleportNearestEnemy"}),
                                      Real("Offset", "offset", &ImpactTeleportation::Offset));
                }
            };
            // The type's name starts with Impact, but its kind is IncomeDamageModification and its
            // key is "incomeDamageModification". The union joins them by position, so the names
            // need not match.
            class ImpactIncomeDamageModificationInfo final : public ORV::Data::ContentRow<ImpactIncomeDamageModificationInfo> {
            public:
                static constexpr std::string_view Name = "ImpactIncomeDamageModificationInfo";
                float Modifier = 0;
                static constexpr auto Fields() {
                    return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("Modifier", "modifier", &ImpactIncomeDamageModificationInfo::Modifier));
                }
            };
            // The spelling Destionation is the same in the type, the enum and the key. The key has
            // to equal what the content uses, so changing it here alone would stop such entries
            // from being matched.
            CB_ABILITY_EMPTY_RECORD(ImpactSetNextBulletDestionationInfo);

// Fourteen kinds, numbered 0 to 13 without gaps. The same order is repeated in ImpactUnion and
// TAGS: 5 is UseSpecialBullet here, UseSpecialBulletInfo as the sixth record type and
// "useSpecialBullet" at TAGS[5]. Adding a kind at the end leaves the present numbers alone, while
// putting one in the middle shifts all that follow and needs the same shift in the other two
// lists.
#define CB_IMPACT_INFO(X)                                                                                          \
    X(Stun, 0) X(SpeedModification, 1) X(Invulnerability, 2) X(SpawnUnits, 3) X(IgnoreEnemies, 4)                 \
    X(UseSpecialBullet, 5) X(Healing, 6) X(Charm, 7) X(DamageModification, 8) X(ImpactDamage, 9)                 \
    X(ImpactGhostly, 10) X(ImpactTeleportation, 11) X(IncomeDamageModification, 12)                              \
    X(ImpactSetNextBulletDestionation, 13)
            // Expands the list at once, which is why the #undef can follow directly.
            CB_CONTENT_ENUM(ImpactInfoE, CB_IMPACT_INFO);
#undef CB_IMPACT_INFO
            using ImpactUnion =
                ORV::Data::ContentUnion<ImpactInfoE, StunInfo, SpeedModificationInfo, InvulnerabilityInfo, SpawnUnitsInfo,
                                        IgnoreEnemiesInfo, UseSpecialBulletInfo, HealingInfo, CharmInfo, DamageModificationInfo,
                                        ImpactDamageInfo, ImpactGhostly, ImpactTeleportation, ImpactIncomeDamageModificationInfo,
                                        ImpactSetNextBulletDestionationInfo>;
            // The size comes from the union, so one key too many fails to compile. One too few
            // does not: the last element would then be an empty string_view and its kind would
            // have no key. Two swapped keys also compile, so check the order by hand against the
            // list above.
            static constexpr std::array<std::string_view, ImpactUnion::Count> TAGS = {
                "stun",           "speedModification",   "invulnerability",     "spawnUnits",
                "ignoreEnemies",  "useSpecialBullet",    "healing",             "charm",
                "damageModification", "impactDamage",    "impactGhostly",       "impactTeleportation",
                "incomeDamageModification", "impactSetNextBulletDestionation"};

            // This class does not derive from ContentRow, so it has a source pointer of its own.
            // It is a raw pointer that starts null, and nothing in the class sets or frees it.
            ORV::Data::ContentSource* Storage = nullptr;
            // Holds one impact in spite of the plural. The list is ConfStruct::Impacts, so the
            // first impact of a row is reached as Conf->Impacts[0]->Impacts, after checking that
            // the list is not empty.
            ImpactUnion Impacts;

            // The enum value suits a switch over the kinds, while ImpactInfoChoice() gives the
            // choice as text.
            ImpactInfoE ImpactInfoType() const { return Impacts.TagType(); }
            const std::string& ImpactInfoChoice() const { return Impacts.Choice(); }

            // One line for each of the fourteen kinds, each making a pair such as ImpactsIsStun()
            // and ImpactsAsStun(). The kind is fixed at compile time, so As returns a pointer to
            // the exact record type and needs no cast. A new kind has no such pair until a line is
            // added here.
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, Stun)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, SpeedModification)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, Invulnerability)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, SpawnUnits)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, IgnoreEnemies)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, UseSpecialBullet)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, Healing)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, Charm)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, DamageModification)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, ImpactDamage)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, ImpactGhostly)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, ImpactTeleportation)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, IncomeDamageModification)
            CB_ABILITY_IS_AS(Impacts, Impacts, ImpactInfoE, ImpactSetNextBulletDestionation)
        };

        // One element of "deactivation", built as the impacts are.
        class DeactivationChoiceItem {
        public:
            // The record names differ from the kinds: this one belongs to Auto, DeactDistanceInfo
            // to ByReachedDistance and DeactAttackInfo to ByAttack. Only their place in the union
            // ties them together.
            CB_ABILITY_EMPTY_RECORD(DeactAutoInfo);
            class DeactDistanceInfo final : public ORV::Data::ContentRow<DeactDistanceInfo> {
            public:
                static constexpr std::string_view Name = "DeactDistanceInfo";
                float DistanceCells = 0;
                static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("DistanceCells", "distanceCells", &DeactDistanceInfo::DistanceCells)); }
            };
            class DeactAttackInfo final : public ORV::Data::ContentRow<DeactAttackInfo> {
            public:
                static constexpr std::string_view Name = "DeactAttackInfo";
                // A whole number of attacks, read with Int, while the distance and duration
                // variants next to it hold floats and use Real.
                std::int32_t AttackCount = 0;
                static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Int("AttackCount", "attackCount", &DeactAttackInfo::AttackCount)); }
            };
            class DeactDurationInfo final : public ORV::Data::ContentRow<DeactDurationInfo> {
            public:
                static constexpr std::string_view Name = "DeactDurationInfo";
                float Duration = 0;
                static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(ORV::Data::Schema::Real("Duration", "duration", &DeactDurationInfo::Duration)); }
            };
            CB_ABILITY_EMPTY_RECORD(ColumnAccompaniedInfo);
            CB_ABILITY_EMPTY_RECORD(DeactOnAttackedInfo);

// Six kinds, 0 to 5, in the order of DeactivationUnion and TAGS. Number 2 is ByAttack,
// DeactAttackInfo and "byAttack". A kind added here needs its record type and its key at the same
// position.
#define CB_DEACTIVATION_INFO(X) X(Auto, 0) X(ByReachedDistance, 1) X(ByAttack, 2) X(ByDuration, 3) X(ColumnAccompanied, 4) X(OnAttacked, 5)
            CB_CONTENT_ENUM(DeactivationInfoE, CB_DEACTIVATION_INFO);
#undef CB_DEACTIVATION_INFO
            using DeactivationUnion = ORV::Data::ContentUnion<DeactivationInfoE, DeactAutoInfo, DeactDistanceInfo, DeactAttackInfo,
                                                              DeactDurationInfo, ColumnAccompaniedInfo, DeactOnAttackedInfo>;
            // A named constant because ConfStruct::Fields() passes it to Unions from outside this
            // class; the keys of the single unions are written directly in their Fields(). As with
            // the impacts, a key left out would leave an empty last element and not fail to
            // compile.
            static constexpr std::array<std::string_view, DeactivationUnion::Count> TAGS = {
                "auto", "byReachedDistance", "byAttack", "byDuration", "columnAccompanied", "onAttacked"};

            // Raw and null at the start, like the one in ImpactsChoiceItem, and likewise not owned
            // by this class.
            ORV::Data::ContentSource* Storage = nullptr;
            // One deactivation, although the list in ConfStruct has the same name. An element is
            // read as Conf->Deactivation[i]->Deactivation.
            DeactivationUnion Deactivation;

            DeactivationInfoE DeactivationInfoType() const { return Deactivation.TagType(); }
            const std::string& DeactivationInfoChoice() const { return Deactivation.Choice(); }

            // The method names are built from the kinds, not from the record names.
            // DeactivationAsByAttack(), for one, returns a DeactAttackInfo pointer.
            CB_ABILITY_IS_AS(Deactivation, Deactivation, DeactivationInfoE, Auto)
            CB_ABILITY_IS_AS(Deactivation, Deactivation, DeactivationInfoE, ByReachedDistance)
            CB_ABILITY_IS_AS(Deactivation, Deactivation, DeactivationInfoE, ByAttack)
            CB_ABILITY_IS_AS(Deactivation, Deactivation, DeactivationInfoE, ByDuration)
            CB_ABILITY_IS_AS(Deactivation, Deactivation, DeactivationInfoE, ColumnAccompanied)
            CB_ABILITY_IS_AS(Deactivation, Deactivation, DeactivationInfoE, OnAttacked)
        };

// Twelve kinds, 0 to 11. TargetFilterUnion below and the "targetFilter" keys in Fields() repeat
// this order: number 9 is TargetCells, TargetCellsInfo and "targetCells". The three lists are far
// apart, so a change to one is easily missed in the others.
#define CB_TARGET_FILTER_INFO(X)                                                                                  \
    X(TargetSelf, 0) X(TargetAllAlliesOnTheSameLine, 1) X(TargetFirstEnemyOnTheSameLine, 2)                       \
    X(TargetFirstUncharmedEnemyOnTheSameLine, 3) X(TargetMostDamagedTeammateOnTheSameLineAndSelf, 4)             \
    X(TargetAoe, 5) X(TargetAoeAroundBullet, 6) X(TargetAnyUnitAhead, 7) X(TargetCollision, 8) X(TargetCells, 9) \
    X(TargetMostDamagedTeammate, 10) X(TargetFarthermostEnemy, 11)
        CB_CONTENT_ENUM(TargetFilterInfoE, CB_TARGET_FILTER_INFO);
#undef CB_TARGET_FILTER_INFO
// Ten kinds, 0 to 9, matched by position with TriggerUnion and the "trigger" keys. Number 5 is
// ByCollision, ByCollisionInfo and "byCollision". In this list each record type is the kind's name
// followed by Info, which makes a slip in the order easier to spot.
#define CB_TRIGGER_INFO(X)                                                                                      \
    X(OnDamageEnemy, 0) X(ByCooldown, 1) X(DamageEnemyOnRun, 2) X(OnSpawn, 3) X(WhileMoving, 4) X(ByCollision, 5) \
    X(OnDeath, 6) X(ColumnAlone, 7) X(BulletFlightEnded, 8) X(OnSubunitDeath, 9)
        CB_CONTENT_ENUM(TriggerInfoE, CB_TRIGGER_INFO);
#undef CB_TRIGGER_INFO

        using TargetFilterUnion =
            ORV::Data::ContentUnion<TargetFilterInfoE, TargetSelfInfo, TargetAllAlliesOnTheSameLineInfo,
                                    TargetFirstEnemyOnTheSameLineInfo, TargetFirstUncharmedEnemyOnTheSameLineInfo,
                                    TargetMostDamagedTeammateOnTheSameLineAndSelfInfo, TargetAoeInfo, TargetAoeAroundBulletInfo,
                                    TargetAnyUnitAheadInfo, TargetCollisionInfo, TargetCellsInfo, TargetMostDamagedTeammateInfo,
                                    TargetFarthermostEnemyInfo>;
        using TriggerUnion =
            ORV::Data::ContentUnion<TriggerInfoE, OnDamageEnemyInfo, ByCooldownInfo, DamageEnemyOnRunInfo, OnSpawnInfo,
                                    WhileMovingInfo, ByCollisionInfo, OnDeathInfo, ColumnAloneInfo, BulletFlightEndedInfo,
                                    OnSubunitDeathInfo>;

        static constexpr std::string_view Name = "ConfStruct";
        // The single unions are plain members, while the elements of the two lists sit behind
        // shared pointers. A filter can thus be asked directly, but a list element has to be
        // reached through its pointer.
        TargetFilterUnion TargetFilter;
        std::string TargetEffect;
        std::string TargetEffectEnemy;
        // The elements are pointers to const, so a copy of this record shares its impacts with the
        // first one and neither can change them through the list. The list may be empty.
        std::vector<std::shared_ptr<const ImpactsChoiceItem>> Impacts;
        TriggerUnion Trigger;
        // Starts empty too, and nothing here adds a default such as "auto", so a reader must
        // handle a configuration without a deactivation.
        std::vector<std::shared_ptr<const DeactivationChoiceItem>> Deactivation;

        // Switch on this before using one of the As methods, as each of those fits a single kind.
        TargetFilterInfoE TargetFilterInfoType() const { return TargetFilter.TagType(); }
        const std::string& TargetFilterInfoChoice() const { return TargetFilter.Choice(); }
        TriggerInfoE TriggerInfoType() const { return Trigger.TagType(); }
        const std::string& TriggerInfoChoice() const { return Trigger.Choice(); }

        // Each kind's own name starts with Target, so the joined names repeat the word, as in
        // TargetFilterIsTargetSelf(). The trigger lines further down follow the same pattern with
        // Trigger in front.
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetSelf)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetAllAlliesOnTheSameLine)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetFirstEnemyOnTheSameLine)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetFirstUncharmedEnemyOnTheSameLine)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetMostDamagedTeammateOnTheSameLineAndSelf)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetAoe)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetAoeAroundBullet)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetAnyUnitAhead)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetCollision)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetCells)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetMostDamagedTeammate)
        CB_ABILITY_IS_AS(TargetFilter, TargetFilter, TargetFilterInfoE, TargetFarthermostEnemy)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, OnDamageEnemy)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, ByCooldown)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, DamageEnemyOnRun)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, OnSpawn)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, WhileMoving)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, ByCollision)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, OnDeath)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, ColumnAlone)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, BulletFlightEnded)
        CB_ABILITY_IS_AS(Trigger, Trigger, TriggerInfoE, OnSubunitDeath)

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            // Union takes its keys in place, ordered by enum number: "targetAoe" is the sixth key
            // and TargetAoe is number 5. Unions takes three things for a list: the vector in this
            // class, the union member inside each element, and that element class's TAGS. That
            // second pointer is why ImpactsChoiceItem and DeactivationChoiceItem need no Fields()
            // of their own.
            return MakeFields(
                Union("TargetFilter", "targetFilter", &ConfStruct::TargetFilter,
                      {"targetSelf", "targetAllAlliesOnTheSameLine", "targetFirstEnemyOnTheSameLine",
                       "targetFirstUncharmedEnemyOnTheSameLine", "targetMostDamagedTeammateOnTheSameLineAndSelf", "targetAoe",
                       "targetAoeAroundBullet", "targetAnyUnitAhead", "targetCollision", "targetCells",
                       "targetMostDamagedTeammate", "targetFarthermostEnemy"}),
                Text("TargetEffect", "targetEffect", &ConfStruct::TargetEffect),
                Text("TargetEffectEnemy", "targetEffectEnemy", &ConfStruct::TargetEffectEnemy),
                Unions("Impacts", "impacts", &ConfStruct::Impacts, &ImpactsChoiceItem::Impacts, ImpactsChoiceItem::TAGS),
                Union("Trigger", "trigger", &ConfStruct::Trigger,
                      {"onDamageEnemy", "byCooldown", "damageEnemyOnRun", "onSpawn", "whileMoving", "byCollision", "onDeath",
                       "columnAlone", "bulletFlightEnded", "onSubunitDeath"}),
                Unions("Deactivation", "deactivation", &ConfStruct::Deactivation, &DeactivationChoiceItem::Deactivation,
                       DeactivationChoiceItem::TAGS));
        }
    };

    // Only the outer class names a table. The nested records have no Table, as they are read as
    // parts of a row and not looked up by themselves.
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CardAbilities;
    static constexpr bool Comparable = false;
    static constexpr std::string_view Name = "CardAbilities";
    // Makes the empty records the shared_ptr members start with (in the source file).
    CardAbilities();
    // Points to an empty record from the start, so a fresh row can be read through it: both lists
    // are empty and the texts are blank. The record is const, so new settings are put in by
    // replacing the whole pointer.
    std::shared_ptr<const ConfStruct> Conf;
    std::string AlternativeWalkAnimation;
    std::string AlternativeAttackAnimation;
    std::string AlternativeIdleAnimation;
    std::string InitialAnimation;
    std::string OwnerActivationAnimSequence;
    std::string OwnerDeactivationAnimSequence;
    // The owner's activation effect is kept twice, once for each side's view. Nothing here copies
    // one name to the other, so either may be empty while the other is set.
    std::string OwnerActivationEffectSelf;
    std::string OwnerActivationEffectOpponent;
    // Stored beside the two delays without changing them. A row can have this flag set and still
    // hold a delay above 0, so code that uses the delays has to look at the flag as well.
    bool IgnoreAbilityAnimDelay = false;
    float AnimationCastDelay = 0;
    float AfterCastDelay = 0;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Id and Title are not declared in this class; they come from the ContentRow base but have
        // to be listed here with the rest. Conf uses Nested with a key of its own, "conf", unlike
        // the Inline field in BulletOverride, which has none. A member left out of this list would
        // not be described to the reader and would keep its starting value.
        return MakeFields(Int("Id", "id", &CardAbilities::Id),
                          Text("Title", "title", &CardAbilities::Title),
                          Nested("Conf", "conf", &CardAbilities::Conf),
                          Text("AlternativeWalkAnimation", "alternativeWalkAnimation", &CardAbilities::AlternativeWalkAnimation),
                          Text("AlternativeAttackAnimation", "alternativeAttackAnimation", &CardAbilities::AlternativeAttackAnimation),
                          Text("AlternativeIdleAnimation", "alternativeIdleAnimation", &CardAbilities::AlternativeIdleAnimation),
                          Text("InitialAnimation", "initialAnimation", &CardAbilities::InitialAnimation),
                          Text("OwnerActivationAnimSequence", "ownerActivationAnimSequence", &CardAbilities::OwnerActivationAnimSequence),
                          Text("OwnerDeactivationAnimSequence", "ownerDeactivationAnimSequence", &CardAbilities::OwnerDeactivationAnimSequence),
                          Text("OwnerActivationEffectSelf", "ownerActivationEffectSelf", &CardAbilities::OwnerActivationEffectSelf),
                          Text("OwnerActivationEffectOpponent", "ownerActivationEffectOpponent", &CardAbilities::OwnerActivationEffectOpponent),
                          Flag("IgnoreAbilityAnimDelay", "ignoreAbilityAnimDelay", &CardAbilities::IgnoreAbilityAnimDelay),
                          Real("AnimationCastDelay", "animationCastDelay", &CardAbilities::AnimationCastDelay),
                          Real("AfterCastDelay", "afterCastDelay", &CardAbilities::AfterCastDelay));
    }
};

#undef CB_ABILITY_IS_AS
#undef CB_ABILITY_EMPTY_RECORD

}  // namespace ServerData

// Goes with the CB_CONTENT_ROW_INSTANCE line for the same type in card_abilities.cpp. The two have
// to stay together: this declares the instance to each file that includes the header, and that one
// source provides it.
CB_CONTENT_ROW_EXTERN(ServerData::CardAbilities);
