#pragma once
// The leagues of the content in table order, each with its bots: what the teams draw a bot
// seat's opponent from, alike on every client.

#include <vector>

#include "battle/controllers/teams.h"

namespace ORV::Data {
class Storage;
}

namespace ORV::Battle::Logic {

std::vector<LeagueBots> LeagueBotsOf(ORV::Data::Storage& storage);

}  // namespace ORV::Battle::Logic
