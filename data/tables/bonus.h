#pragma once
// One reward element: money, cards, a nested reward table, a chest, a skill change or battle
// pass points. It is the "data" of a reward table's element and the prototype of each entry of
// the server's reward log; the profile applies it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/content/content_enum.h"
#include "data/content/content_keys.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/content/content_union.h"
#include "data/tables/card_rarity.h"
#include "data/tables/cards.h"
#include "data/tables/lootboxes.h"
#include "data/tables/money_type.h"
#include "data/tables/skills.h"

namespace Modules::UI {
class ReferenceView;
}

namespace ServerData {

class Bonuses;

class Bonus final : public ORV::Data::ContentRow<Bonus> {
public:
    class BonusMoney final : public ORV::Data::ContentRow<BonusMoney> {
    public:
        static constexpr std::string_view Name = "BonusMoney";
        std::int32_t Money = 0;
        ORV::Data::CodeRef<ServerData::MoneyType, &ServerData::MoneyType::Code, std::int32_t> _MoneyType;
        // Carried for the server; the client does not read it.
        bool IgnoreCap = false;
        const ServerData::MoneyType* MoneyType() const { return _MoneyType.Get(*this); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Money", "money", &BonusMoney::Money),
                              CodeRefTo("_MoneyType", "MoneyType", "moneyType", &BonusMoney::_MoneyType),
                              Flag("IgnoreCap", "ignoreCap", &BonusMoney::IgnoreCap));
        }
    };
    class BonusCard final : public ORV::Data::ContentRow<BonusCard> {
    public:
        static constexpr std::string_view Name = "BonusCard";
        ORV::Data::IdRef<Cards> _CardId;
        ORV::Data::CodeRef<CardRarity, &CardRarity::Rarity> _Rarity;
        std::int32_t Count = 0;

        const Cards* CardId() const { return _CardId.Get(*this, "CardId"); }
        const CardRarity* Rarity() const { return _Rarity.Get(*this); }
        // The copies actually granted (the reward log sets it); Count until something is stored.
        std::int32_t RealCount() const { return _realCount >= 0 ? _realCount : Count; }
        void SetRealCount(std::int32_t value) { _realCount = value; }
        // The rarity state, the count and the card's square avatar (which may be missing).
        void FillCardView(Modules::UI::ReferenceView& view) const;

        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_CardId", "CardId", "cardId", &BonusCard::_CardId),
                              CodeRefTo("_Rarity", "Rarity", "rarity", &BonusCard::_Rarity),
                              Int("Count", "count", &BonusCard::Count));
        }

    private:
        std::int32_t _realCount = -1;
    };
    class BonusAnotherBonus final : public ORV::Data::ContentRow<BonusAnotherBonus> {
    public:
        static constexpr std::string_view Name = "BonusAnotherBonus";
        ORV::Data::IdRef<Bonuses> _Bonus;
        std::int32_t Count = 0;
        const Bonuses* Bonus() const;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_Bonus", "Bonus", "bonus", &BonusAnotherBonus::_Bonus),
                              Int("Count", "count", &BonusAnotherBonus::Count));
        }
    };
    class BonusLootbox final : public ORV::Data::ContentRow<BonusLootbox> {
    public:
        static constexpr std::string_view Name = "BonusLootbox";
        ORV::Data::IdRef<Lootboxes> _LootboxId;
        const Lootboxes* LootboxId() const;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Ref("_LootboxId", "LootboxId", "lootboxId", &BonusLootbox::_LootboxId));
        }
    };
    class BonusSkill final : public ORV::Data::ContentRow<BonusSkill> {
    public:
#define CB_BONUS_SKILL_FUNCTIONS(X) X(None, 0) X(add, 1) X(set, 2) X(min, 3) X(max, 4) X(timestamp, 5)
        CB_CONTENT_ENUM(BonusSkillChangeFunctionE, CB_BONUS_SKILL_FUNCTIONS);
#undef CB_BONUS_SKILL_FUNCTIONS
        static constexpr std::string_view Name = "BonusSkill";
        ORV::Data::CodeRef<ServerData::Skill, &ServerData::Skill::Code> _Skill;
        std::int32_t Value = 0;
        // How the profile applies Value to the skill.
        BonusSkillChangeFunctionE Func = BonusSkillChangeFunctionE::None;
        const ServerData::Skill* Skill() const { return _Skill.Get(*this); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(CodeRefTo("_Skill", "Skill", "skill", &BonusSkill::_Skill),
                              Int("Value", "value", &BonusSkill::Value),
                              Enum("Func", "func", &BonusSkill::Func, BonusSkillChangeFunctionENames));
        }
    };
    class BonusBattlePassPoints final : public ORV::Data::ContentRow<BonusBattlePassPoints> {
    public:
        static constexpr std::string_view Name = "BonusBattlePassPoints";
        std::int32_t Value = 0;
        // Carried for the server; the client does not read it.
        bool Force = false;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Value", "value", &BonusBattlePassPoints::Value),
                              Flag("Force", "force", &BonusBattlePassPoints::Force));
        }
    };

#define CB_BONUS_ELEMENTS(X) X(Money, 0) X(Card, 1) X(Bonus, 2) X(Lootbox, 3) X(Skill, 4) X(BattlePassPoints, 5)
    CB_CONTENT_ENUM(BonusElementsE, CB_BONUS_ELEMENTS);
#undef CB_BONUS_ELEMENTS

    static constexpr std::string_view Name = "Bonus";
    ORV::Data::ContentUnion<BonusElementsE, BonusMoney, BonusCard, BonusAnotherBonus, BonusLootbox, BonusSkill,
                            BonusBattlePassPoints>
        Data;

    BonusElementsE BonusElementsType() const { return Data.TagType(); }
    const std::string& BonusElementsChoice() const { return Data.Choice(); }
    bool DataIsMoney() const { return Data.Is(BonusElementsE::Money); }
    bool DataIsCard() const { return Data.Is(BonusElementsE::Card); }
    bool DataIsBonus() const { return Data.Is(BonusElementsE::Bonus); }
    bool DataIsLootbox() const { return Data.Is(BonusElementsE::Lootbox); }
    bool DataIsSkill() const { return Data.Is(BonusElementsE::Skill); }
    bool DataIsBattlePassPoints() const { return Data.Is(BonusElementsE::BattlePassPoints); }
    const BonusMoney* DataAsMoney() const { return Data.As<BonusElementsE::Money>(); }
    const BonusCard* DataAsCard() const { return Data.As<BonusElementsE::Card>(); }
    const BonusAnotherBonus* DataAsBonus() const { return Data.As<BonusElementsE::Bonus>(); }
    const BonusLootbox* DataAsLootbox() const { return Data.As<BonusElementsE::Lootbox>(); }
    const BonusSkill* DataAsSkill() const { return Data.As<BonusElementsE::Skill>(); }
    const BonusBattlePassPoints* DataAsBattlePassPoints() const { return Data.As<BonusElementsE::BattlePassPoints>(); }

    // The log text: "Bonus ({kind}): " and the element's detail.
    std::string ToString() const;

    // The tag and the variant's keys stand side by side in the element's own object.
    void UpdateData(ORV::Data::ContentSource* storage, const Amf& data) override;
    static constexpr auto Fields() { return ORV::Data::Schema::MakeFields(); }
    static void MarkOwnKeys(const Amf& data, ORV::Data::Schema::KeyCheck& check, ORV::Data::Schema::KeyUse& used);
    static constexpr std::array<std::string_view, 6> DataTags{"money", "card", "bonus", "lootbox", "skill",
                                                              "battlePassPoints"};
};

}  // namespace ServerData

// A nested reward table is a Bonuses row, which holds Bonus elements: every user of Bonus sees both
// complete, as the row's member lookup resolves the reference.
#include "data/tables/bonuses.h"  // IWYU pragma: export

CB_CONTENT_ROW_EXTERN(ServerData::Bonus);
CB_CONTENT_ROW_EXTERN(ServerData::Bonus::BonusMoney);
CB_CONTENT_ROW_EXTERN(ServerData::Bonus::BonusCard);
CB_CONTENT_ROW_EXTERN(ServerData::Bonus::BonusAnotherBonus);
CB_CONTENT_ROW_EXTERN(ServerData::Bonus::BonusLootbox);
CB_CONTENT_ROW_EXTERN(ServerData::Bonus::BonusSkill);
CB_CONTENT_ROW_EXTERN(ServerData::Bonus::BonusBattlePassPoints);
