#pragma once
// The small tables around cards: classes (icon and the battle's ignore flags), second types,
// mechanic groups, bullets, the card unit settings row, and the bullet and animation overrides
// that buffs embed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/money_type.h"
#include "data/tables/pending_rows.h"

namespace ServerData {

// Buffs embed the overrides below, so the buff row is only named here; its accessor is out of line.
class CardBuff;

class CardClasses final : public ORV::Data::ContentRow<CardClasses> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CardClasses;
    static constexpr std::string_view Name = "CardClasses";
    std::string IconPath;
    // Units of such a class are left out of column counts and of attack targets.
    bool IgnoreAbilities = false;
    bool IgnoreAttacks = false;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &CardClasses::Id), Text("Title", "title", &CardClasses::Title),
                          Text("IconPath", "iconPath", &CardClasses::IconPath),
                          Flag("IgnoreAbilities", "ignoreAbilities", &CardClasses::IgnoreAbilities),
                          Flag("IgnoreAttacks", "ignoreAttacks", &CardClasses::IgnoreAttacks));
    }
};

CB_GENERIC_ROW(CardTypes, CardTypes);
CB_GENERIC_ROW(CardMechanicGroup, CardMechanicGroups);

class CardBullets final : public ORV::Data::ContentRow<CardBullets> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CardBullets;
    static constexpr std::string_view Name = "CardBullets";
    float Speed = 0;
    float MaxDistance = 0;
    std::string Prefab;
    std::string PrefabEnemy;
    std::string CustomDamageEffectPrefab;
    bool IsBoomerang = false;
    bool DisableBoomerangReturn = false;
    bool IsBallistaProjectile = false;
    float BallistaRadius = 0;
    float ProjectileFlightScale = 0;
    ORV::Data::IdRef<CardAbilities> _Ability;
    // Buffs a hit applies.
    ORV::Data::IdList<CardBuff> _Buffs;

    const CardAbilities* Ability() const { return _Ability.Get(*this, "Ability"); }
    std::vector<const CardBuff*> Buffs() const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &CardBullets::Id),
                          Text("Title", "title", &CardBullets::Title),
                          Real("Speed", "speed", &CardBullets::Speed),
                          Real("MaxDistance", "maxDistance", &CardBullets::MaxDistance),
                          Text("Prefab", "prefab", &CardBullets::Prefab),
                          Text("PrefabEnemy", "prefabEnemy", &CardBullets::PrefabEnemy),
                          Text("CustomDamageEffectPrefab", "customDamageEffectPrefab", &CardBullets::CustomDamageEffectPrefab),
                          Flag("IsBoomerang", "isBoomerang", &CardBullets::IsBoomerang),
                          Flag("DisableBoomerangReturn", "disableBoomerangReturn", &CardBullets::DisableBoomerangReturn),
                          Flag("IsBallistaProjectile", "isBallistaProjectile", &CardBullets::IsBallistaProjectile),
                          Real("BallistaRadius", "ballistaRadius", &CardBullets::BallistaRadius),
                          Real("ProjectileFlightScale", "projectileFlightScale", &CardBullets::ProjectileFlightScale),
                          Ref("_Ability", "Ability", "ability", &CardBullets::_Ability),
                          Ids("_Buffs", "Buffs", "buffs", &CardBullets::_Buffs));
    }
};

class CardUnitSettings final : public ORV::Data::ContentRow<CardUnitSettings> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CardUnitSettings;
    static constexpr std::string_view Name = "CardUnitSettings";
    // The currency code that card upgrades are paid in; the row is kept once found.
    ORV::Data::CodeRef<MoneyType, &MoneyType::Code, std::int32_t> _CurrencyUpgradeCard;

    const MoneyType* CurrencyUpgradeCard() const { return _CurrencyUpgradeCard.Get(*this); }

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &CardUnitSettings::Id),
                          CodeRefTo("_CurrencyUpgradeCard", "CurrencyUpgradeCard", "currencyUpgradeCard",
                                    &CardUnitSettings::_CurrencyUpgradeCard));
    }
};

// Read from the buff's own object, so the keys stand beside the buff's other keys.
class BulletOverride final : public ORV::Data::ContentRow<BulletOverride> {
public:
    class BulletOverrideStruct final : public ORV::Data::ContentRow<BulletOverrideStruct> {
    public:
        static constexpr std::string_view Name = "BulletOverrideStruct";
        ORV::Data::IdRef<CardBullets> _Bullet;
        std::int32_t Priority = 0;

        const CardBullets* Bullet() const { return _Bullet.Get(*this, "Bullet"); }

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_Bullet", "Bullet", "bullet", &BulletOverrideStruct::_Bullet),
                              Int("Priority", "priority", &BulletOverrideStruct::Priority));
        }
    };

    static constexpr std::string_view Name = "BulletOverride";
    // Makes the empty records the shared_ptr members start with (in the source file).
    BulletOverride();
    std::shared_ptr<const BulletOverrideStruct> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &BulletOverride::Data));
    }
};

class AnimationOverride final : public ORV::Data::ContentRow<AnimationOverride> {
public:
    class Info final : public ORV::Data::ContentRow<Info> {
    public:
        static constexpr std::string_view Name = "Info";
        std::string Animation;
        std::int32_t Priority = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Text("Animation", "animation", &Info::Animation), Int("Priority", "priority", &Info::Priority));
        }
    };

    static constexpr std::string_view Name = "AnimationOverride";
    // Makes the empty records the shared_ptr members start with (in the source file).
    AnimationOverride();
    std::shared_ptr<const Info> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &AnimationOverride::Data));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::CardClasses);
CB_CONTENT_ROW_EXTERN(ServerData::CardTypes);
CB_CONTENT_ROW_EXTERN(ServerData::CardMechanicGroup);
CB_CONTENT_ROW_EXTERN(ServerData::CardBullets);
CB_CONTENT_ROW_EXTERN(ServerData::CardUnitSettings);
CB_CONTENT_ROW_EXTERN(ServerData::BulletOverride);
CB_CONTENT_ROW_EXTERN(ServerData::AnimationOverride);
