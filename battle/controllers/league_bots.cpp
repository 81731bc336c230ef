/*
 * Reduces the league table to ratings and bot ids, keeping the order that SortedLeagues gives.
 */
#include "battle/controllers/league_bots.h"

#include <utility>

#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/leagues.h"

namespace ORV::Battle::Logic {

std::vector<LeagueBots> LeagueBotsOf(ORV::Data::Storage& storage) {
    std::vector<LeagueBots> leagues;
    for (const ServerData::Leagues* league : storage.SortedLeagues()) {
        LeagueBots entry{league->Rating, {}};
        for (const auto& info : league->Bots) {
            // Links that are empty or lead to no bot are left out; the league keeps its entry even
            // without bots.
            if (info != nullptr && info->Bot() != nullptr) entry.BotIds.push_back(info->Bot()->Id);
        }
        leagues.push_back(std::move(entry));
    }
    return leagues;
}

}  // namespace ORV::Battle::Logic
