/*
 * Turns a rarity's name into an enum value, a colour and widget states, and its upgrade ladder
 * into costs and grown card stats. The display methods go through RarityValue(), which parses the
 * name once and caches the result. The cost and growth methods go through Step(), which yields
 * null where the ladder has no entry, so a short ladder gives zero cost and no further growth.
 */
#include "data/tables/card_rarity.h"

#include <cctype>
#include <cmath>

#include "data/content/content_row_impl.h"
#include "data/tables/cards.h"

namespace ServerData {

using Modules::UI::StateRole;

Rarity RarityConstructor::Create(std::string_view text) {
    if (text == "Common") return Rarity::Common;
    if (text == "Rare") return Rarity::Rare;
    if (text == "Legend") return Rarity::Legend;
    return Rarity::None;
}

CardRarity::RarityId CardRarity::RarityValue() const {
    // Undefined means not parsed yet. An unknown name is cached as None, so it isn't parsed again.
    if (_rarityId == RarityId::Undefined) _rarityId = CreateRarityValue(Rarity);
    return _rarityId;
}

CardRarity::RarityId CardRarity::CreateRarityValue(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so a char must pass through
    // unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "common") return RarityId::Common;
    if (lower == "rare") return RarityId::Rare;
    if (lower == "epic") return RarityId::Epic;
    if (lower == "legend") return RarityId::Legend;
    return RarityId::None;
}

std::string CardRarity::GetColor() const {
    // Common, None and unknown names share the default branch, here and in both state role
    // methods.
    switch (RarityValue()) {
        case RarityId::Rare: return "#0072c9";
        case RarityId::Legend: return "#e05a12";
        case RarityId::Epic: return "#b73dcd";
        default: return "#6ead93";
    }
}

StateRole CardRarity::GetStateRole() const {
    switch (RarityValue()) {
        case RarityId::Rare: return StateRole::Rare;
        case RarityId::Legend: return StateRole::Legend;
        case RarityId::Epic: return StateRole::Epic;
        default: return StateRole::Common;
    }
}

StateRole CardRarity::GetTextStateRole() const {
    switch (RarityValue()) {
        case RarityId::Rare: return StateRole::RarityRare;
        case RarityId::Legend: return StateRole::RarityLegendary;
        case RarityId::Epic: return StateRole::RarityEpic;
        default: return StateRole::RarityCommon;
    }
}

const CardRarity::UpgradeData* CardRarity::Step(std::int32_t index) const {
    // Out-of-range indexes give null, and a stored entry may be null too; callers treat both
    // alike.
    if (index < 0 || static_cast<std::size_t>(index) >= Upgrades.size()) return nullptr;
    return Upgrades[static_cast<std::size_t>(index)].get();
}

std::int32_t CardRarity::GetUpgradeGoldCost(std::int32_t levelIndex) const {
    const UpgradeData* step = Step(levelIndex);
    return step == nullptr ? 0 : step->Money;
}

std::int32_t CardRarity::GetUpgradeCardCost(std::int32_t levelIndex) const {
    const UpgradeData* step = Step(levelIndex);
    return step == nullptr ? 0 : step->CardCost;
}

std::int32_t CardRarity::GetUpgradeCardCastleExp(std::int32_t levelIndex) const {
    const UpgradeData* step = Step(levelIndex);
    return step == nullptr ? 0 : step->CastleExp;
}

// Single precision and a floor after every step: 105 grows by 10 % to 115, then to 126, not 127.
std::int32_t CardRarity::Grow(float value, float UpgradeData::*percent, std::int32_t levelIndex) const {
    // Level index 2 applies steps 0 and 1, not step 2. Zero or a negative index leaves the base
    // value, and missing steps are skipped.
    for (std::int32_t i = 0; i < levelIndex; ++i) {
        if (const UpgradeData* step = Step(i)) value = std::floor(value * (step->*percent / 100.0f + 1.0f));
    }
    return static_cast<std::int32_t>(std::floor(value));
}

std::int32_t CardRarity::GetCurrentHp(const Cards& card, std::int32_t levelIndex) const {
    return Grow(static_cast<float>(card.Hp), &UpgradeData::ExtraHp, levelIndex);
}

std::int32_t CardRarity::GetCurrentDamage(const Cards& card, std::int32_t levelIndex) const {
    // The member pointer selects which percentage Grow() reads, so hit points and damage share one
    // loop.
    return Grow(static_cast<float>(card.Damage()), &UpgradeData::ExtraDamage, levelIndex);
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::CardRarity);
