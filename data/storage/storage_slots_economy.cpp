// The store's slots of the economy tables: currencies, shop items, rewards, offers and mail.
#include "data/storage/internal/storage_slots_impl.h"

#include "data/tables/battle_pass_season.h"
#include "data/tables/battle_pass_settings.h"
#include "data/tables/bonuses.h"
#include "data/tables/daily_rewards.h"
#include "data/tables/lootboxes.h"
#include "data/tables/mailing.h"
#include "data/tables/mobile_bank.h"
#include "data/tables/mobile_bank_items.h"
#include "data/tables/money_type.h"
#include "data/tables/offers.h"
#include "data/tables/offers_settings.h"
#include "data/tables/platforms.h"

// Instantiates the store's slots for twelve economy tables. The first nine are tables whose rows
// are found by id; the last three hold one row each, which the accessor returns directly. A table
// added here needs its header above and the macro that fits its shape.
CB_STORAGE_ID_SLOT_INSTANCE(MoneyType);
CB_STORAGE_ID_SLOT_INSTANCE(Platforms);
CB_STORAGE_ID_SLOT_INSTANCE(MobileBankItems);
CB_STORAGE_ID_SLOT_INSTANCE(Bonuses);
CB_STORAGE_ID_SLOT_INSTANCE(Lootboxes);
CB_STORAGE_ID_SLOT_INSTANCE(BattlePassSeason);
CB_STORAGE_ID_SLOT_INSTANCE(DailyRewards);
CB_STORAGE_ID_SLOT_INSTANCE(Offers);
CB_STORAGE_ID_SLOT_INSTANCE(Mailing);
CB_STORAGE_SINGLE_SLOT_INSTANCE(MobileBank);
CB_STORAGE_SINGLE_SLOT_INSTANCE(BattlePassSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(OffersSettings);
