#pragma once
// What the placement hands over when it drops a shop card on the field: the shop card, its
// content card and the view cell it went to.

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
};

}  // namespace ORV::Battle::Controllers
