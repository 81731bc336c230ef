#pragma once
// One deck of the player: the very card instances of the profile's collection, in deck order.

#include <memory>
#include <vector>

#include "data/profile/card_info.h"

namespace ORV::Data {

struct DeckInfo {
    std::vector<std::shared_ptr<CardInfo>> Cards;
};

}  // namespace ORV::Data
