// The rows' readers, lookup and dump, in a unit of their own: bonus.cpp includes other tables'
// headers, and with the definitions in sight it would also build every record those hold.
#include "data/tables/bonus.h"

#include "data/content/content_row_impl.h"

CB_CONTENT_ROW_INSTANCE(ServerData::Bonus);
// Bonus::UpdateData builds its element records itself, so they are named here too.
CB_CONTENT_ROW_INSTANCE(ServerData::Bonus::BonusMoney);
CB_CONTENT_ROW_INSTANCE(ServerData::Bonus::BonusCard);
CB_CONTENT_ROW_INSTANCE(ServerData::Bonus::BonusAnotherBonus);
CB_CONTENT_ROW_INSTANCE(ServerData::Bonus::BonusLootbox);
CB_CONTENT_ROW_INSTANCE(ServerData::Bonus::BonusSkill);
CB_CONTENT_ROW_INSTANCE(ServerData::Bonus::BonusBattlePassPoints);
