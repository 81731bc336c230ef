#pragma once
// The sides of a battle.

namespace ORV::Project {

enum class Team : int {
    Blue = 0,
    Red = 1,
    Mob = 2,
};

}  // namespace ORV::Project
