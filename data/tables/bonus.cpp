/*
 * Reads a reward element, shows its card variant and describes it as text. The tag under "choice"
 * picks the variant, and both the reading and the key marking use that key with the same DataTags
 * list, so the two have to change together. The text and the card view tolerate references that
 * resolve to no row.
 */
#include "data/tables/bonus.h"

#include <memory>

#include "data/tables/bonuses.h"
#include "data/tables/lootboxes.h"
#include "platform/engine/resources.h"
#include "platform/ui/sprite.h"
#include "ui/binding/image_role.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/text_role.h"

namespace ServerData {

const Bonuses* Bonus::BonusAnotherBonus::Bonus() const { return _Bonus.Get(*this, "Bonus"); }

const Lootboxes* Bonus::BonusLootbox::LootboxId() const { return _LootboxId.Get(*this, "LootboxId"); }

void Bonus::BonusCard::FillCardView(Modules::UI::ReferenceView& view) const {
    const Cards* card = CardId();
    const CardRarity* rarity = card == nullptr ? nullptr : card->Rarity();
    // Without a card or its rarity the view keeps the state it had, while the count below is set
    // in either case.
    if (rarity != nullptr) (void)view.SetState(rarity->GetStateRole());
    view.SetText(Modules::UI::TextRole::Count, std::to_string(Count));
    if (card != nullptr) {
        view.SetImage(Modules::UI::ImageRole::Avatar,
                      Platform::Engine::Resources::Default().Load<Platform::UI::Sprite>(card->AvatarSq));
    }
}

void Bonus::UpdateData(ORV::Data::ContentSource* storage, const Amf& data) {
    ContentRow::UpdateData(storage, data);
    // Fields() is empty for this row, so the variant is read here, from the same object that holds
    // the tag.
    Data.Read(storage, data, "choice", DataTags, "Data");
}

void Bonus::MarkOwnKeys(const Amf& data, ORV::Data::Schema::KeyCheck& check, ORV::Data::Schema::KeyUse& used) {
    ORV::Data::Schema::MarkUnionKeys<decltype(Data)>(data, "choice", DataTags, check, used);
}

std::string Bonus::ToString() const {
    std::string text = "Bonus (" + ORV::Data::EnumNameOf(static_cast<std::int32_t>(BonusElementsType()),
                                                         BonusElementsENames) + "): ";
    if (const auto* money = DataAsMoney()) {
        const auto* type = money->MoneyType();
        // The raw currency code is printed even when no currency row is found, so the text still
        // identifies it; only the title is then blank.
        text += std::to_string(money->Money) + " of " + (type == nullptr ? std::string() : type->Title) + " (" +
                std::to_string(money->_MoneyType.Code) + ")";
    } else if (const auto* card = DataAsCard()) {
        const Cards* row = card->CardId();
        text += std::to_string(card->Count) + " of " + (row == nullptr ? std::string("none") : row->ToString());
    } else if (const auto* bonus = DataAsBonus()) {
        // Prints the stored id without looking up the nested table, so its contents are not
        // expanded here.
        text += std::to_string(bonus->Count) + " of bonus " + std::to_string(bonus->_Bonus.Id);
    } else if (const auto* lootbox = DataAsLootbox()) {
        text += "lootbox " + std::to_string(lootbox->_LootboxId.Id);
    } else if (const auto* skill = DataAsSkill()) {
        text += ORV::Data::EnumNameOf(static_cast<std::int32_t>(skill->Func), BonusSkill::BonusSkillChangeFunctionENames) +
                " " + std::to_string(skill->Value) + " to " + skill->_Skill.Code;
    } else if (const auto* points = DataAsBattlePassPoints()) {
        text += std::to_string(points->Value) + " battle pass points";
    }
    // When no variant matches, the text ends after the kind prefix.
    return text;
}

}  // namespace ServerData
