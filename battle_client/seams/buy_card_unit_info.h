#pragma once
// What the placement hands over when it drops a shop card on the field, and the HUD when a card
// is tapped: the shop card, its content card, the view cell (none: the placement chooses), the
// card's widget and the unit already standing there (a drop; none for a tap).

#include "battle/grid/squad_unit.h"
#include "battle/logic/coords.h"
#include "battle/payloads/shop_card.h"

namespace ServerData {
class Cards;
}

namespace ORV::Battle::Controllers {

struct BuyCardUnitInfo {
    const ServerData::Cards* Card = nullptr;
    Payloads::ShopCard ShopCard;
    Logic::Coords Coords;
    Modules::UI::ReferenceView* CardView = nullptr;
    Grid::SquadUnit* SquadUnit = nullptr;
};

}  // namespace ORV::Battle::Controllers
