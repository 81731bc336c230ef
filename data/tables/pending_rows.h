#pragma once
// The tables whose row types come with their own features (economy, battle definitions,
// quests...): id and title for now.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/content/content_refs.h"
#include "data/tables/card_abilities.h"
#include "data/tables/generic_row.h"

namespace ServerData {


}  // namespace ServerData
