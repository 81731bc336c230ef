#pragma once
// The phase the application is in; the shell moves it Loading -> Base <-> Battle, and back to
// Loading on every reload. Sound, matchmaking, offers and console commands read it.

namespace ORV::Project {

enum class AppPhase : int {
    Unknown = 0,
    Loading = 1,
    Base = 2,
    Battle = 3,
};

}  // namespace ORV::Project
