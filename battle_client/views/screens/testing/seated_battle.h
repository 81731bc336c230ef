#pragma once
// A battle of the given seats for the battle window tests, seen from the first seat: its context
// filled from a sample room, its teams with a person ("person N") at each seat that is not a bot
// and the named bots at the others. The teams keep the context alive, so a window may hold them
// past the test's own members.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/controllers/testing/named_bots.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player_factory.h"

namespace ORV::Battle::Views::Screens::Testing {

struct TestSeat {
    std::int32_t Id = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
    bool Bot = false;
};

class SeatedBattle {
public:
    // Empty, or what the context refused.
    std::string Seat(Logic::FightMode mode, const std::vector<TestSeat>& seats) {
        Context = std::make_shared<Logic::BattleContext>(ORV::Battle::Testing::SampleRules(), Clock);
        auto fill = ORV::Battle::Testing::SampleFill(mode, 1);
        std::vector<Logic::BattleSeat> battleSeats;
        for (const auto& seat : seats) {
            Logic::RoomPlayerInfo info;
            info.TeamId = static_cast<std::int32_t>(seat.Team);
            info.Order = seat.Order;
            info.UserId = seat.Id;
            info.BotId = seat.Bot ? 100 + seat.Id : 0;
            info.CastleLevel = 1;
            fill.RoomInfo.Players.push_back(info);
            battleSeats.push_back({seat.Id, seat.Team, seat.Order, 1, 1000});
        }
        if (std::string refused = Context->Fill(fill); !refused.empty()) return refused;
        Context->SetSeats(battleSeats, seats.front().Id);
        Teams = std::shared_ptr<Logic::Teams>(new Logic::Teams(Manager, *Context, Factory, ORV::Battle::Testing::NamedBots(),
                                                               std::vector<Logic::LeagueBots>{}, seats.front().Id),
                                              [context = Context](Logic::Teams* teams) { delete teams; });
        for (const auto& seat : seats) {
            if (seat.Bot) continue;
            Payloads::PlayerReadyData data;
            data.PlayerId = seat.Id;
            data.Team = static_cast<std::int32_t>(seat.Team);
            data.CoopOrder = seat.Order;
            data.Nick = "person " + std::to_string(seat.Id);
            Teams->AddPlayer(data);
        }
        Teams->Init(false);
        return {};
    }

    ORV::Battle::Testing::ManualBattleClock Clock;
    Logic::BattleManager Manager;
    Logic::PlayerFactory Factory{{2, 2.0f}, nullptr};
    std::shared_ptr<Logic::BattleContext> Context;
    std::shared_ptr<Logic::Teams> Teams;
};

}  // namespace ORV::Battle::Views::Screens::Testing
