#pragma once
// One card of the own hand as the HUD, the placement and the squad units see it: its content row,
// the shop offer it stands for and its widget in the deck panel (none when it has no widget). A
// squad unit keeps the one it was made from, so that a sold unit sends its card back.

#include "battle/payloads/shop_card.h"

namespace ServerData {
class Cards;
}
namespace Modules::UI {
class ReferenceView;
}

namespace ORV::Battle::Grid {

struct ScreenCardInfo {
    const ServerData::Cards* Card = nullptr;
    Payloads::ShopCard ShopCard;
    Modules::UI::ReferenceView* CardView = nullptr;
};

}  // namespace ORV::Battle::Grid
