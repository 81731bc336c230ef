#pragma once
// The battle's mode: one against one, or two teams of two.

namespace ORV::Project {

enum class FightMode : int {
    Duel = 0,
    Coop = 1,
};

}  // namespace ORV::Project
