#pragma once
// The payload of UiEvent.UserReplaceCard: the deck card the player tapped (Find) and the owned
// card chosen to take its place (Replace). The deck screen raises it; either may be missing.

#include <memory>

#include "data/profile/card_info.h"

namespace ORV::Project {

struct ReplaceCardInfo {
    std::shared_ptr<Data::CardInfo> Find;
    std::shared_ptr<Data::CardInfo> Replace;
};

}  // namespace ORV::Project
