#pragma once
// The tabs of the main menu, switched from the shell, the battle client and the screens.

namespace ORV::Project {

enum class MainMenuTabs : int {
    Bank = 1,
    Deck = 2,
    Home = 3,
};

}  // namespace ORV::Project
