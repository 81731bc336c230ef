#pragma once
// What the battle's result windows share: a player's plate (nick, rating, win rate, deck) and the
// rows of hearts each side has left after the round history.

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/logic/battle_enums.h"

namespace Modules::UI {
class ContainerView;
class ReferenceView;
}  // namespace Modules::UI
namespace ORV::Battle::Logic {
class Player;
}

namespace ORV::Battle::Views::Screens {

struct HeartsLeft {
    std::int32_t Own = 0;
    std::int32_t Opponents = 0;
};

// Each side starts with `winRounds` hearts and loses one per round the other side won; a draw
// costs both. Never below 0, whatever the length of the history.
HeartsLeft CountHearts(const std::vector<Logic::WinnerType>& history, std::int32_t winRounds, Logic::Team ownTeam);

// round(100 × wins / max(1, fights)).
std::int32_t WinRatePercent(std::int32_t wins, std::int32_t fights);

// `winRounds` hearts into each container (a missing one is skipped), Active while the side
// still has them. `where` names the window in the warnings.
void FillHearts(Modules::UI::ContainerView* own, Modules::UI::ContainerView* opponents, const HeartsLeft& left,
                std::int32_t winRounds, std::string_view where);

// Name, Rating, PlayerWinRate and, when the plate has a Cards container, one card per deck card.
void FillPlayerPlate(Modules::UI::ReferenceView& plate, const Logic::Player& player, std::string_view where);

}  // namespace ORV::Battle::Views::Screens
