/*
 * Resolves the card and bullet ids kept by two of the impact records and builds the CardAbilities
 * row instance.
 */
#include "data/tables/card_abilities.h"

#include "data/content/content_refs.h"
#include "data/content/content_row_impl.h"
#include "data/tables/card_tables.h"
#include "data/tables/cards.h"

namespace ServerData {

using Impacts = CardAbilities::ConfStruct::ImpactsChoiceItem;

const Cards* Impacts::SpawnUnitsInfo::Card() const { return ORV::Data::IdRef<Cards>{_Card}.Get(*this, "Card"); }

ORV::Data::ContentValue Impacts::SpawnUnitsInfo::CardValue(const SpawnUnitsInfo& self) {
    // The cast to the base needs the full Cards type, hence this body is here and not in the
    // header. A null row stays null.
    return static_cast<const ContentEntity*>(self.Card());
}

const CardBullets* Impacts::UseSpecialBulletInfo::Bullet() const {
    return ORV::Data::IdRef<CardBullets>{_Bullet}.Get(*this, "Bullet");
}

ORV::Data::ContentValue Impacts::UseSpecialBulletInfo::BulletValue(const UseSpecialBulletInfo& self) {
    return static_cast<const ContentEntity*>(self.Bullet());
}

}  // namespace ServerData

ServerData::CardAbilities::CardAbilities() : Conf(std::make_shared<ConfStruct>()) {}

CB_CONTENT_ROW_INSTANCE(ServerData::CardAbilities);
