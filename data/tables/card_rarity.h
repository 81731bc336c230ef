#pragma once
// Card rarities: the upgrade ladder of each rarity (costs and stat growth per level step), its
// colour and the widget states that show it; RarityConstructor is the short rarity scale of chests.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_row.h"
#include "ui/binding/state_role.h"

namespace ServerData {

class Cards;

enum class Rarity : std::int32_t { None = 0, Common = 1, Rare = 2, Legend = 3 };

struct RarityConstructor {
    // Exact names only; there is no epic member on this scale.
    static Rarity Create(std::string_view text);
};

class CardRarity final : public ORV::Data::ContentRow<CardRarity> {
public:
    enum class RarityId : std::int32_t { None = 0, Common = 1, Rare = 2, Legend = 3, Epic = 4, Undefined = 2147483647 };

    class UpgradeData final : public ORV::Data::ContentRow<UpgradeData> {
    public:
        static constexpr std::string_view Name = "UpgradeData";
        std::int32_t CardCost = 0;
        std::int32_t Money = 0;
        // Growth in percent.
        float ExtraHp = 0;
        float ExtraDamage = 0;
        std::int32_t CastleExp = 0;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("CardCost", "cardCost", &UpgradeData::CardCost), Int("Money", "money", &UpgradeData::Money),
                              Real("ExtraHp", "extraHp", &UpgradeData::ExtraHp),
                              Real("ExtraDamage", "extraDamage", &UpgradeData::ExtraDamage),
                              Int("CastleExp", "castleExp", &UpgradeData::CastleExp));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::CardRaritys;
    static constexpr std::string_view Name = "CardRarity";
    // The name cards refer to.
    std::string Rarity;
    std::int32_t SortOrder = 0;
    std::int32_t StartLevel = 0;
    // Entry i is the step from level index i to i + 1.
    std::vector<std::shared_ptr<const UpgradeData>> Upgrades;

    // Computed from the name on first use and kept across updates.
    RarityId RarityValue() const;
    static RarityId CreateRarityValue(std::string_view text);

    std::string GetColor() const;
    Modules::UI::StateRole GetStateRole() const;
    Modules::UI::StateRole GetTextStateRole() const;

    // 0 where the ladder has no step at the index.
    std::int32_t GetUpgradeGoldCost(std::int32_t levelIndex) const;
    std::int32_t GetUpgradeCardCost(std::int32_t levelIndex) const;
    std::int32_t GetUpgradeCardCastleExp(std::int32_t levelIndex) const;

    // The card's hit points and damage at the level index, floored after every step.
    std::int32_t GetCurrentHp(const Cards& card, std::int32_t levelIndex) const;
    std::int32_t GetCurrentDamage(const Cards& card, std::int32_t levelIndex) const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &CardRarity::Id),
                          Text("Rarity", "rarity", &CardRarity::Rarity),
                          Text("Title", "title", &CardRarity::Title),
                          Int("SortOrder", "sortOrder", &CardRarity::SortOrder),
                          Int("StartLevel", "startLevel", &CardRarity::StartLevel),
                          Records("Upgrades", "upgrades", &CardRarity::Upgrades));
    }

private:
    const UpgradeData* Step(std::int32_t index) const;
    std::int32_t Grow(float value, float UpgradeData::*percent, std::int32_t levelIndex) const;

    mutable RarityId _rarityId = RarityId::Undefined;
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::CardRarity);
