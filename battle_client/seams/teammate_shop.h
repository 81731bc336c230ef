#pragma once
// The co-op teammate's hand as this client holds it, bound under the id "TeammateShop": copied
// from the teammate's round-start message, a card leaving it when the teammate's broadcast shows
// its unit and coming back when the unit is sold. The teammate's card panel reads its cards.

#include <string_view>

#include "battle/payloads/shop_card.h"

namespace ORV::Battle::Controllers {

struct TeammateShop {
    static constexpr std::string_view Id = "TeammateShop";
    Payloads::ShopData Shop;
};

}  // namespace ORV::Battle::Controllers
