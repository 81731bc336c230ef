#pragma once
// The row types of the battle's content tables, for the store that registers them.

#include "data/tables/battle_groups.h"
#include "data/tables/card_buff.h"
#include "data/tables/card_talents.h"
