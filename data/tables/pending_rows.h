#pragma once
// The tables whose row types come with their own features (economy, battle definitions,
// quests...): id and title for now.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/content/content_refs.h"
#include "data/tables/generic_row.h"

namespace ServerData {

CB_GENERIC_COMPARABLE_ROW(MoneyType, MoneyTypes);
CB_GENERIC_ROW(MobileBankItems, MobileBankItems);
CB_GENERIC_ROW(Bonuses, Bonuses);
CB_GENERIC_ROW(Lootboxes, Lootboxes);
CB_GENERIC_ROW(BattlePassSeason, BattlePassSeasons);
CB_GENERIC_ROW(DailyRewards, DailyRewards);
CB_GENERIC_ROW(CardAbilities, CardAbilities);
CB_GENERIC_ROW(Offers, Offers);
CB_GENERIC_ROW(Quest, Quests);
CB_GENERIC_ROW(QuestTypes, QuestTypes);
CB_GENERIC_ROW(Mailing, Mailings);
CB_GENERIC_ROW(MobileBank, MobileBank);
CB_GENERIC_ROW(BattlePassSettings, BattlePassSettings);
CB_GENERIC_ROW(OffersSettings, OffersSettings);
CB_GENERIC_ROW(LeagueSettings, LeagueSettings);
CB_GENERIC_ROW(QuestSettings, QuestSettings);

}  // namespace ServerData
