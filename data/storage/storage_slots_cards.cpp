// The store's slots of the card tables: classes, abilities, bullets, talents, buffs and their groups.
#include "data/storage/internal/storage_slots_impl.h"

#include "data/tables/battle_groups.h"
#include "data/tables/card_abilities.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_rarity.h"
#include "data/tables/card_tables.h"
#include "data/tables/card_talents.h"
#include "data/tables/cards.h"
#include "data/tables/effect_cells.h"

// Instantiates the store's slots for fourteen card tables, thirteen read by row id and
// CardUnitSettings as a single row. The macro must match the shape of the table, and the header of
// each row type has to be included above its line.
CB_STORAGE_ID_SLOT_INSTANCE(Cards);
CB_STORAGE_ID_SLOT_INSTANCE(CardRarity);
CB_STORAGE_ID_SLOT_INSTANCE(CardClasses);
CB_STORAGE_ID_SLOT_INSTANCE(CardAbilities);
CB_STORAGE_ID_SLOT_INSTANCE(CardBullets);
CB_STORAGE_ID_SLOT_INSTANCE(CardTalents);
CB_STORAGE_ID_SLOT_INSTANCE(CardBuff);
CB_STORAGE_ID_SLOT_INSTANCE(TalentGroup);
CB_STORAGE_ID_SLOT_INSTANCE(BuffGroup);
CB_STORAGE_ID_SLOT_INSTANCE(BattleCryPriority);
CB_STORAGE_ID_SLOT_INSTANCE(CardMechanicGroup);
CB_STORAGE_ID_SLOT_INSTANCE(SpecialCells);
CB_STORAGE_ID_SLOT_INSTANCE(CardTypes);
CB_STORAGE_SINGLE_SLOT_INSTANCE(CardUnitSettings);
