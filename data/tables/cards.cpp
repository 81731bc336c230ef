/*
 * Implements the card helpers that need complete talent, buff or view types, and those that depend
 * on the card's rarity. Level-based values go through RarityOrWarn, which finds the rarity row or
 * logs why a fallback is used, and then through the row's own calculation. Attack helpers ask the
 * attack union for its record and treat null as another kind of attack. Nothing is cached in these
 * functions, so a missing rarity is logged again on each call.
 */
#include "data/tables/cards.h"

#include "data/tables/card_buff.h"
#include "data/tables/card_talents.h"

#include "platform/log/log.h"
#include "ui/binding/image_role.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/state_role.h"

namespace ServerData {

using Modules::UI::ImageRole;
using Modules::UI::StateRole;

// The empty string and any unlisted name give None, so a caller cannot tell a misspelt type from
// an absent one.
CardType CardTypeConstructor::Create(std::string_view text) {
    if (text == "Unit") return CardType::Unit;
    if (text == "Building") return CardType::Building;
    if (text == "Device") return CardType::Device;
    return CardType::None;
}

std::vector<const CardTalents*> Cards::Talents() const { return _Talents.Get(*this); }
std::vector<const CardBuff*> Cards::StartBuffs() const { return _StartBuffs.Get(*this); }

std::int32_t Cards::Damage() const {
    // The union holds one kind at a time, so at most one of these two pointers is set. Bullet
    // damage comes from the card's own BulletInfo, not from the CardBullets row it refers to.
    if (const MeleeInfo* melee = AttackTypeAsMelee()) return melee->Damage;
    if (const BulletInfo* bullet = AttackTypeAsBullet()) return bullet->Damage;
    return 0;
}

bool Cards::IsBoomerang() const {
    const BulletInfo* info = AttackTypeAsBullet();
    // Two lookups can fail: the attack may not be a bullet, or its id may name no row. Both count
    // as no boomerang.
    const CardBullets* bullet = info == nullptr ? nullptr : info->CardBullet();
    return bullet != nullptr && bullet->IsBoomerang;
}

bool Cards::IsIgnoreAbilities() const {
    const CardClasses* main = CardClass();
    const CardClasses* extra = CardClassExtra();
    return (main != nullptr && main->IgnoreAbilities) || (extra != nullptr && extra->IgnoreAbilities);
}

bool Cards::IsIgnoreAttacks() const {
    const CardClasses* main = CardClass();
    const CardClasses* extra = CardClassExtra();
    return (main != nullptr && main->IgnoreAttacks) || (extra != nullptr && extra->IgnoreAttacks);
}

const CardRarity* Cards::RarityOrWarn(std::string_view use) const {
    const CardRarity* rarity = Rarity();
    if (rarity == nullptr) {
        Platform::Log::Warning("Cards[" + std::to_string(Id) + "] " + Title + ": rarity '" + _Rarity.Code +
                               "' names no row, " + std::string(use));
    }
    return rarity;
}

std::int32_t Cards::GetCurrentHp(std::int32_t levelIndex) const {
    const CardRarity* rarity = RarityOrWarn("no level growth");
    // Without a rarity row levelIndex has no effect: level 5 shows the same Hp as level 0.
    return rarity == nullptr ? Hp : rarity->GetCurrentHp(*this, levelIndex);
}

std::int32_t Cards::GetCurrentDamage(std::int32_t levelIndex) const {
    const CardRarity* rarity = RarityOrWarn("no level growth");
    return rarity == nullptr ? Damage() : rarity->GetCurrentDamage(*this, levelIndex);
}

std::int32_t Cards::GetUpgradeGoldCost(std::int32_t levelIndex) const {
    const CardRarity* rarity = RarityOrWarn("no upgrade cost");
    return rarity == nullptr ? 0 : rarity->GetUpgradeGoldCost(levelIndex);
}

std::int32_t Cards::GetUpgradeCardCost(std::int32_t levelIndex) const {
    const CardRarity* rarity = RarityOrWarn("no upgrade cost");
    return rarity == nullptr ? 0 : rarity->GetUpgradeCardCost(levelIndex);
}

std::int32_t Cards::GetUpgradeCardCastleExp(std::int32_t levelIndex) const {
    const CardRarity* rarity = RarityOrWarn("no castle experience");
    return rarity == nullptr ? 0 : rarity->GetUpgradeCardCastleExp(levelIndex);
}

void Cards::FillView(Modules::UI::ReferenceView& view, bool avatarSq) const {
    view.SetImage(ImageRole::Avatar, avatarSq ? AvatarSq : Avatar);
    if (const CardClasses* main = CardClass()) {
        view.SetImage(ImageRole::DefenseClass, main->IconPath);
    } else {
        Platform::Log::Warning("Cards[" + std::to_string(Id) + "] " + Title + ": class " +
                               std::to_string(_CardClass.Id) + " names no row, no class icon");
    }
    // Having no extra class is ordinary, so it is not logged, unlike a missing main class. Both
    // branches set a state, so a reused view does not keep the one from an earlier card.
    if (const CardClasses* extra = CardClassExtra()) {
        (void)view.SetState(StateRole::HasExtraClass);
        view.SetImage(ImageRole::DefenceClassExtra, extra->IconPath);
    } else {
        (void)view.SetState(StateRole::NoExtraClass);
    }
    const CardRarity* rarity = RarityOrWarn("shown as common");
    (void)view.SetState(rarity == nullptr ? StateRole::Common : rarity->GetStateRole());
}

std::string Cards::ToString() const {
    const CardRarity* rarity = RarityOrWarn("no rarity title");
    // Title Archer, Id 7 and rarity title Rare give "Archer (7, Rare)"; without a rarity row the
    // result is "Archer (7, )".
    return Title + " (" + std::to_string(Id) + ", " + (rarity == nullptr ? std::string() : rarity->Title) + ")";
}

}  // namespace ServerData
