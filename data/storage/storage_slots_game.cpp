// The store's slots of the text, league, bot, skill and quest tables and of the settings rows.
#include "data/storage/internal/storage_slots_impl.h"

#include "data/tables/app_settings.h"
#include "data/tables/bots.h"
#include "data/tables/castle_settings.h"
#include "data/tables/game_settings.h"
#include "data/tables/league_settings.h"
#include "data/tables/leagues.h"
#include "data/tables/quest.h"
#include "data/tables/quest_settings.h"
#include "data/tables/quest_types.h"
#include "data/tables/skills.h"
#include "data/tables/test_table.h"
#include "data/tables/text_tables.h"

// Instantiates the store's slots for ten tables of rows found by id and fourteen settings tables
// of one row. For the first kind the accessor gives a table to search, as in Phrases()->Find(1);
// for the second it gives the row itself, as in TipsSettings()->Duration. With the card and
// economy slots this makes 32 id tables and 18 single rows, the 50 types that a store registers.
CB_STORAGE_ID_SLOT_INSTANCE(Languages);
CB_STORAGE_ID_SLOT_INSTANCE(Leagues);
CB_STORAGE_ID_SLOT_INSTANCE(BotLevels);
CB_STORAGE_ID_SLOT_INSTANCE(Bot);
CB_STORAGE_ID_SLOT_INSTANCE(Skill);
CB_STORAGE_ID_SLOT_INSTANCE(Phrases);
CB_STORAGE_ID_SLOT_INSTANCE(Quest);
CB_STORAGE_ID_SLOT_INSTANCE(QuestTypes);
CB_STORAGE_ID_SLOT_INSTANCE(Tips);
CB_STORAGE_ID_SLOT_INSTANCE(Test);
CB_STORAGE_SINGLE_SLOT_INSTANCE(Settings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(GameSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(StatSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(BaseSkills);
CB_STORAGE_SINGLE_SLOT_INSTANCE(PushSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(MatchSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(LeagueSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(VideoSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(BotSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(CastleSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(QuestSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(TipsSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(UiSettings);
CB_STORAGE_SINGLE_SLOT_INSTANCE(CoreSettings);
