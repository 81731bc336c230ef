/*
 * Defines the Cards row, the small records nested in it and the accessors that turn its stored
 * references into other rows. Fields() links each member to its content key; ids and codes are
 * stored as read, and accessors such as CardClass() or Talents() resolve them on request. Two
 * members are tagged unions, the attack and the placement behaviour, each with Is accessors that
 * test the kind and As accessors that return its record or null. The level helpers combine the
 * card's base values with its rarity row, so they depend on that reference resolving.
 */
#pragma once
// The card definition: what a squad of units is built from (hit points, attack, placement,
// talents, start buffs) and the helpers the battle and the card widgets read.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_enum.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/pending_rows.h"

namespace Modules::UI {
// A forward declaration is enough for FillView's reference parameter. It keeps the UI headers out
// of the files that include this one; cards.cpp includes the full type.
class ReferenceView;
}

namespace ServerData {

// Talents and buffs name cards back, so they are only named here; their accessors are out of line.
class CardTalents;
class CardBuff;

// CardTypeConstructor::Create compares against its own literals and does not use this list. A type
// added here also needs a line there, or its text still reads as None.
#define CB_CARD_TYPE(X) X(None, 0) X(Unit, 1) X(Building, 2) X(Device, 3)
CB_CONTENT_ENUM(CardType, CB_CARD_TYPE);
#undef CB_CARD_TYPE

struct CardTypeConstructor {
    // Exact names only: "unit" is no type.
    static CardType Create(std::string_view text);
};

namespace Internal {
// Field kind for CardType, which Fields() uses in place of the Enum helper so that reading goes
// through CardTypeConstructor. The content holds a name and the rest of the code sees a number:
// "Building" is read as CardType::Building, and both Value and Dump then give 2.
struct CardTypeKind {
    void Read(CardType& m, ORV::Data::ContentSource*, const Amf& data, std::string_view key, std::string_view) const {
        // The empty default text matches no type, so a card without this key gets None.
        m = CardTypeConstructor::Create(data.Get(key, std::string()));
    }
    ORV::Data::ContentValue Value(CardType m, const ContentEntity&) const {
        return ORV::Data::EnumValue{static_cast<std::int32_t>(m)};
    }
    void Dump(ORV::Data::Schema::DumpObject& out, std::string_view name, CardType m) const {
        out.Int(name, static_cast<std::int32_t>(m));
    }
};
}  // namespace Internal

class Cards final : public ORV::Data::ContentRow<Cards> {
public:
    class SubunitAnimationData final : public ORV::Data::ContentRow<SubunitAnimationData> {
    public:
        static constexpr std::string_view Name = "SubunitAnimationData";
        // Ties a pair of animations to a number of subunits; the card holds a list of these
        // records, so different counts can have different pairs.
        std::int32_t SubunitsCount = 0;
        std::string FrontAnimation;
        std::string BackAnimation;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("SubunitsCount", "subunitsCount", &SubunitAnimationData::SubunitsCount),
                              Text("FrontAnimation", "frontAnimation", &SubunitAnimationData::FrontAnimation),
                              Text("BackAnimation", "backAnimation", &SubunitAnimationData::BackAnimation));
        }
    };
    // Empty, but needed: the union takes one record type per kind, and this one stands for None.
    class NoneInfo final : public ORV::Data::ContentRow<NoneInfo> {
    public:
        static constexpr std::string_view Name = "NoneInfo";
        static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
    };
    class MeleeInfo final : public ORV::Data::ContentRow<MeleeInfo> {
    public:
        static constexpr std::string_view Name = "MeleeInfo";
        std::int32_t Damage = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Damage", "damage", &MeleeInfo::Damage));
        }
    };
    // Damage belongs to the card's attack and not to the bullet row, so two cards can share one
    // CardBullets row and still hit for different amounts.
    class BulletInfo final : public ORV::Data::ContentRow<BulletInfo> {
    public:
        static constexpr std::string_view Name = "BulletInfo";
        std::int32_t Damage = 0;
        ORV::Data::IdRef<CardBullets> _CardBullet;
        // Null when the id names no row; Cards::IsBoomerang() checks for that before it reads the
        // bullet.
        const CardBullets* CardBullet() const { return _CardBullet.Get(*this, "CardBullet"); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Damage", "damage", &BulletInfo::Damage),
                              Ref("_CardBullet", "CardBullet", "cardBullet", &BulletInfo::_CardBullet));
        }
    };
    class LineData final : public ORV::Data::ContentRow<LineData> {
    public:
// CB_CONTENT_ENUM also supplies LineInfoENames, which Fields() hands to Enum. The enumerators are
// therefore tied to the names table; do not change their spelling for style alone.
#define CB_LINE_INFO(X) X(None, 0) X(first, 1) X(second, 2) X(third, 3) X(fourth, 4) X(fifth, 5)
        CB_CONTENT_ENUM(LineInfoE, CB_LINE_INFO);
#undef CB_LINE_INFO
        static constexpr std::string_view Name = "LineData";
        LineInfoE Line = LineInfoE::None;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Enum("Line", "line", &LineData::Line, LineInfoENames));
        }
    };
    class StructUnitBuff final : public ORV::Data::ContentRow<StructUnitBuff> {
    public:
        static constexpr std::string_view Name = "StructUnitBuff";
        // Offset from the squad's cell to the buffed cell.
        std::int32_t X = 0;
        // The defaults X = 0 and Y = 0 point at the squad's own cell. Both are signed, so an
        // offset can go either way.
        std::int32_t Y = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("X", "x", &StructUnitBuff::X), Int("Y", "y", &StructUnitBuff::Y));
        }
    };
    class BehaviourDefaultInfo final : public ORV::Data::ContentRow<BehaviourDefaultInfo> {
    public:
        static constexpr std::string_view Name = "BehaviourDefaultInfo";
        static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
    };
    // Holds two sequence names, one for a unit alone in its column and one for a unit with
    // company. This record only stores them; choosing between them is up to the code that reads
    // it.
    class BehaviourReactColumnUnitsInfo final : public ORV::Data::ContentRow<BehaviourReactColumnUnitsInfo> {
    public:
        static constexpr std::string_view Name = "BehaviourReactColumnUnitsInfo";
        std::string AloneSequence;
        std::string AccompaniedSequence;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Text("AloneSequence", "aloneSequence", &BehaviourReactColumnUnitsInfo::AloneSequence),
                              Text("AccompaniedSequence", "accompaniedSequence",
                                   &BehaviourReactColumnUnitsInfo::AccompaniedSequence));
        }
    };
    class ReservePrefabData final : public ORV::Data::ContentRow<ReservePrefabData> {
    public:
        static constexpr std::string_view Name = "ReservePrefabData";
        std::string Prefab;
        std::int32_t Count = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Text("Prefab", "prefab", &ReservePrefabData::Prefab),
                              Int("Count", "count", &ReservePrefabData::Count));
        }
    };
    class ViewOptionsStruct final : public ORV::Data::ContentRow<ViewOptionsStruct> {
    public:
// The numbers identify the choices and are not declared as an order to sort by; compare
// SortingType with the enumerators, not with less-than.
#define CB_SORTING_TYPES(X) X(None, 0) X(Units, 1) X(Bottom, 2) X(Top, 3)
        CB_CONTENT_ENUM(SortingTypesE, CB_SORTING_TYPES);
#undef CB_SORTING_TYPES
        static constexpr std::string_view Name = "ViewOptionsStruct";
        // Hides the units' hit-point bars.
        bool HideHp = false;
        SortingTypesE SortingType = SortingTypesE::None;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Flag("HideHp", "hideHp", &ViewOptionsStruct::HideHp),
                              Enum("SortingType", "sortingType", &ViewOptionsStruct::SortingType, SortingTypesENames));
        }
    };

// Three lists must keep one order: these values, the record types in AttackTypeUnion, and the tags
// given to Union in Fields(). Bullet is 2, BulletInfo is the third record and "bullet" the third
// tag. A new kind takes the same position in all three.
#define CB_ATTACK_TYPE(X) X(None, 0) X(Melee, 1) X(Bullet, 2)
    CB_CONTENT_ENUM(AttackTypeChoiceE, CB_ATTACK_TYPE);
#undef CB_ATTACK_TYPE
// The same rule holds here: the values, the records in BehaviourUnion and the two tags in Fields()
// stay in one order. There is no None; value 0 is the default behaviour, which has an empty
// record.
#define CB_BEHAVIOUR_INFO(X) X(BehaviourDefault, 0) X(BehaviourReactColumnUnits, 1)
    CB_CONTENT_ENUM(BehaviourInfoE, CB_BEHAVIOUR_INFO);
#undef CB_BEHAVIOUR_INFO
    using AttackTypeUnion = ORV::Data::ContentUnion<AttackTypeChoiceE, NoneInfo, MeleeInfo, BulletInfo>;
    using BehaviourUnion = ORV::Data::ContentUnion<BehaviourInfoE, BehaviourDefaultInfo, BehaviourReactColumnUnitsInfo>;

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::Cards;
    static constexpr bool Comparable = true;
    static constexpr std::string_view Name = "Cards";
    // Makes the empty records the shared_ptr members start with (in the source file).
    Cards();
    std::string Description;
    // Refers to the rarity by its text code, matched against CardRarity::Rarity, while the class
    // references below go by id. RarityOrWarn prints this code when no row matches.
    ORV::Data::CodeRef<CardRarity, &CardRarity::Rarity> _Rarity;
    ORV::Data::IdRef<CardClasses> _CardClass;
    // 0: no extra class.
    ORV::Data::IdRef<CardClasses> _CardClassExtra;
    std::string Avatar;
    std::string AvatarSq;
    std::string BackImage;
    std::string Prefab;
    bool ShowInDeck = false;
    // At level index 0.
    std::int32_t Hp = 0;
    std::int32_t SubunitsNumber = 0;
    std::vector<std::shared_ptr<const SubunitAnimationData>> SubunitsAnimations;
    // Holds the record of one attack kind. Read it through the AttackTypeAs accessors, or through
    // Damage(), which covers both melee and bullet.
    AttackTypeUnion AttackType;
    float Speed = 0;
    float AttackDelay = 0;
    float AttackDistance = 0;
    // Width of the attack in columns.
    std::int32_t AttackLines = 0;
    float AttackCooldown = 0;
    float BuffFactor = 0;
    std::vector<std::shared_ptr<const LineData>> Lines;
    // Cell offsets, not CardBuff rows; rows of that type are reached through StartBuffs().
    std::vector<std::shared_ptr<const StructUnitBuff>> Buffs;
    std::string TechnicalName;
    BehaviourUnion PlacementBehaviour;
    ORV::Data::IdList<CardTalents> _Talents;
    // The member has the same name as its type and hides it inside the class, so the type has to
    // be written as ServerData::CardType here and in Fields().
    ServerData::CardType CardType = ServerData::CardType::None;
    ORV::Data::IdList<CardMechanicGroup> _MechanicGroups;
    ORV::Data::IdList<CardBuff> _StartBuffs;
    std::vector<std::shared_ptr<const ReservePrefabData>> ReservePrefabs;
    // The settings are reached through a pointer to const, so they are changed by replacing the
    // record and not in place.
    std::shared_ptr<const ViewOptionsStruct> ViewOptions;
    std::string VideoClip;
    std::string AbilityFormula;
    ORV::Data::IdRef<CardTypes> _CardType2;

    // Null when the code names no row. Member functions that fall back in that case use
    // RarityOrWarn instead, so that the fallback leaves a trace in the log.
    const CardRarity* Rarity() const { return _Rarity.Get(*this); }
    const CardClasses* CardClass() const { return _CardClass.Get(*this, "CardClass"); }
    const CardClasses* CardClassExtra() const { return _CardClassExtra.Get(*this, "CardClassExtra"); }
    const CardTypes* CardType2() const { return _CardType2.Get(*this, "CardType2"); }
    // Defined in cards.cpp because CardTalents is only declared here, as is CardBuff for
    // StartBuffs(). MechanicGroups() can be inline since card_tables.h defines its row. All three
    // return a vector by value, so keep the result when looping instead of calling again for each
    // element.
    std::vector<const CardTalents*> Talents() const;
    std::vector<const CardMechanicGroup*> MechanicGroups() const { return _MechanicGroups.Get(*this); }
    std::vector<const CardBuff*> StartBuffs() const;

    bool AttackTypeIsNone() const { return AttackType.Is(AttackTypeChoiceE::None); }
    bool AttackTypeIsMelee() const { return AttackType.Is(AttackTypeChoiceE::Melee); }
    bool AttackTypeIsBullet() const { return AttackType.Is(AttackTypeChoiceE::Bullet); }
    // The As accessors give null unless their own kind is held. A null from AttackTypeAsMelee()
    // means another kind of attack, not a damage of 0.
    const NoneInfo* AttackTypeAsNone() const { return AttackType.As<AttackTypeChoiceE::None>(); }
    const MeleeInfo* AttackTypeAsMelee() const { return AttackType.As<AttackTypeChoiceE::Melee>(); }
    const BulletInfo* AttackTypeAsBullet() const { return AttackType.As<AttackTypeChoiceE::Bullet>(); }
    bool PlacementBehaviourIsBehaviourDefault() const { return PlacementBehaviour.Is(BehaviourInfoE::BehaviourDefault); }
    bool PlacementBehaviourIsBehaviourReactColumnUnits() const {
        return PlacementBehaviour.Is(BehaviourInfoE::BehaviourReactColumnUnits);
    }
    const BehaviourDefaultInfo* PlacementBehaviourAsBehaviourDefault() const {
        return PlacementBehaviour.As<BehaviourInfoE::BehaviourDefault>();
    }
    const BehaviourReactColumnUnitsInfo* PlacementBehaviourAsBehaviourReactColumnUnits() const {
        return PlacementBehaviour.As<BehaviourInfoE::BehaviourReactColumnUnits>();
    }

    // The melee or bullet damage; 0 without a held attack record.
    std::int32_t Damage() const;
    // Follows two links, from the attack record to the bullet row. False for melee, for no attack,
    // and for a bullet id that names no row.
    bool IsBoomerang() const;
    // Either class has the flag.
    bool IsIgnoreAbilities() const;
    bool IsIgnoreAttacks() const;

    // Through the rarity's ladder; a card whose rarity names no row keeps its base values (warned).
    std::int32_t GetCurrentHp(std::int32_t levelIndex) const;
    // Starts from Damage(), so without a rarity row a card with neither a melee nor a bullet
    // record gives 0 at any level.
    std::int32_t GetCurrentDamage(std::int32_t levelIndex) const;
    // The rarity's costs at the level index; 0 without a rarity row (warned).
    std::int32_t GetUpgradeGoldCost(std::int32_t levelIndex) const;
    std::int32_t GetUpgradeCardCost(std::int32_t levelIndex) const;
    // Takes the same zero-based levelIndex as the two costs. This class does not check its range;
    // the value goes to the rarity row unchanged.
    std::int32_t GetUpgradeCardCastleExp(std::int32_t levelIndex) const;

    // Fills in the avatar, class icons and rarity state, with avatarSq choosing AvatarSq over
    // Avatar. A missing main class leaves the class image untouched, while a missing rarity is
    // shown as Common; both are logged.
    void FillView(Modules::UI::ReferenceView& view, bool avatarSq) const;
    // "Title (Id, rarity title)".
    std::string ToString() const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        // Keys are lower camel case except BackImage, whose content key has a capital. CardType is
        // written as a bare Field with CardTypeKind because its text goes through
        // CardTypeConstructor. The underscored members have three strings: member, accessor and
        // content key. When adding a member, list it here too, since reading and dumping go by
        // these entries.
        return MakeFields(
            Int("Id", "id", &Cards::Id),
            Text("Title", "title", &Cards::Title),
            Text("Description", "description", &Cards::Description),
            CodeRefTo("_Rarity", "Rarity", "rarity", &Cards::_Rarity),
            Ref("_CardClass", "CardClass", "cardClass", &Cards::_CardClass),
            Ref("_CardClassExtra", "CardClassExtra", "cardClassExtra", &Cards::_CardClassExtra),
            Text("Avatar", "avatar", &Cards::Avatar),
            Text("AvatarSq", "avatarSq", &Cards::AvatarSq),
            Text("BackImage", "BackImage", &Cards::BackImage),
            Text("Prefab", "prefab", &Cards::Prefab),
            Flag("ShowInDeck", "showInDeck", &Cards::ShowInDeck),
            Int("Hp", "hp", &Cards::Hp),
            Int("SubunitsNumber", "subunitsNumber", &Cards::SubunitsNumber),
            Records("SubunitsAnimations", "subunitsAnimations", &Cards::SubunitsAnimations),
            Union("AttackType", "attackType", &Cards::AttackType, {"none", "melee", "bullet"}),
            Real("Speed", "speed", &Cards::Speed),
            Real("AttackDelay", "attackDelay", &Cards::AttackDelay),
            Real("AttackDistance", "attackDistance", &Cards::AttackDistance),
            Int("AttackLines", "attackLines", &Cards::AttackLines),
            Real("AttackCooldown", "attackCooldown", &Cards::AttackCooldown),
            Real("BuffFactor", "buffFactor", &Cards::BuffFactor),
            Records("Lines", "lines", &Cards::Lines),
            Records("Buffs", "buffs", &Cards::Buffs),
            Text("TechnicalName", "technicalName", &Cards::TechnicalName),
            Union("PlacementBehaviour", "placementBehaviour", &Cards::PlacementBehaviour,
                  {"behaviourDefault", "behaviourReactColumnUnits"}),
            Ids("_Talents", "Talents", "talents", &Cards::_Talents),
            ORV::Data::Schema::Field<Cards, ServerData::CardType, Internal::CardTypeKind>{"CardType", "cardType",
                                                                                        &Cards::CardType, {}},
            Ids("_MechanicGroups", "MechanicGroups", "mechanicGroups", &Cards::_MechanicGroups),
            Ids("_StartBuffs", "StartBuffs", "startBuffs", &Cards::_StartBuffs),
            Records("ReservePrefabs", "reservePrefabs", &Cards::ReservePrefabs),
            Nested("ViewOptions", "viewOptions", &Cards::ViewOptions),
            Text("VideoClip", "videoClip", &Cards::VideoClip),
            Text("AbilityFormula", "abilityFormula", &Cards::AbilityFormula),
            Ref("_CardType2", "CardType2", "cardType2", &Cards::_CardType2));
    }

private:
    // The rarity row, or null with one warning naming the card and what could not be shown.
    const CardRarity* RarityOrWarn(std::string_view use) const;
};

}  // namespace ServerData

// Stands outside the namespace, so the row type is written with its full name.
CB_CONTENT_ROW_EXTERN(ServerData::Cards);
