#include "battle/grid/squad_behaviour_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/grid/squad_unit.h"
#include "battle/grid/testing/grid_fakes.h"
#include "data/content/test_amf.h"
#include "data/tables/cards.h"

namespace ORV::Battle::Grid {
namespace {

using ORV::Data::Testing::Obj;

std::shared_ptr<ServerData::Cards> Card(std::int32_t id, bool reacts) {
    const Amf behaviour = reacts ? Obj({{"choice", "behaviourReactColumnUnits"},
                                        {"aloneSequence", "alone"},
                                        {"accompaniedSequence", "together"}})
                                 : Obj({{"choice", "behaviourDefault"}});
    return ServerData::Cards::Create(nullptr, Obj({{"id", id}, {"placementBehaviour", behaviour}}));
}

TEST(SquadBehaviourManager, AReactingUnitPlaysBySquadUnitsInItsColumn) {
    const auto reacting = Card(1, true);
    const auto plain = Card(2, false);
    struct Placed {
        const ServerData::Cards* Card;
        std::int32_t Row, Col;
    };
    struct Case {
        const char* Name;
        std::vector<Placed> Squad;
        std::vector<std::vector<std::string>> Played;  // per unit, in squad order
    };
    const Case cases[] = {
        {"alone on the field", {{reacting.get(), 0, 0}}, {{"alone"}}},
        {"another unit in its column", {{reacting.get(), 0, 0}, {plain.get(), 2, 0}}, {{"together"}, {}}},
        {"another unit in another column", {{reacting.get(), 0, 0}, {plain.get(), 0, 1}}, {{"alone"}, {}}},
        {"a row neighbour is not a column neighbour", {{reacting.get(), 1, 1}, {plain.get(), 1, 2}}, {{"alone"}, {}}},
        {"two reacting units share a column",
         {{reacting.get(), 0, 3}, {reacting.get(), 1, 3}, {reacting.get(), 0, 4}},
         {{"together"}, {"together"}, {"alone"}}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<SquadUnit>> units;
        std::vector<std::shared_ptr<Testing::FakeUnitView>> views;
        std::vector<SquadUnit*> squad;
        for (const Placed& placed : c.Squad) {
            views.push_back(std::make_shared<Testing::FakeUnitView>());
            SquadUnitConf conf;
            conf.Card = placed.Card;
            units.push_back(std::make_unique<SquadUnit>(conf, views.back()));
            units.back()->SetCoords(Logic::Coords(placed.Row, placed.Col));
            squad.push_back(units.back().get());
        }
        squad.push_back(nullptr);  // a freed slot
        SquadBehaviourManager().Apply(squad);
        for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i]->Sequences, c.Played[i]) << c.Name << " #" << i;
    }
}

TEST(SquadBehaviourManager, UnitsWithoutACardOrAViewAreSkipped) {
    SquadUnitConf noCard;
    SquadUnit cardless(noCard, std::make_shared<Testing::FakeUnitView>());
    const auto reacting = Card(1, true);
    SquadUnitConf conf;
    conf.Card = reacting.get();
    SquadUnit viewless(conf, nullptr);
    EXPECT_NO_FATAL_FAILURE(SquadBehaviourManager().Apply({&cardless, &viewless}));
}

}  // namespace
}  // namespace ORV::Battle::Grid
