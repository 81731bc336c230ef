#pragma once
// A named list of clips a unit view plays in order; the squad placement behaviour picks one by
// the name the card gives.

#include <string>
#include <vector>

namespace ORV::Battle::Views {

struct UnitAnimationInfo {
    std::string Name{};
    bool Loop = false;
};

struct UnitAnimationSequence {
    std::string Name{};
    std::vector<UnitAnimationInfo> Animations{};
};

}  // namespace ORV::Battle::Views
