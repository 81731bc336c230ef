#pragma once
// The tutorial's restriction of placement to one card (none: any) on one cell.

#include "battle/grid/squad_unit.h"
#include "battle/logic/coords.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Controllers {

struct PlacementConstraints {
    const ServerData::Cards* Card = nullptr;
    Logic::Coords Coords;

    bool IsValid(const Grid::SquadUnit& unit) const {
        if (Card != nullptr && unit.Card != Card) return false;
        return unit.Coords == Coords;
    }
    bool IsValid(const Logic::Coords& coords) const { return coords == Coords; }
};

}  // namespace ORV::Battle::Controllers
