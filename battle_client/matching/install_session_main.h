#pragma once
// The battle session's bindings in the main context, which the shell's main installer calls
// after the event-server login: the room gate, MatchingController, the duel and co-op room
// managers and the region manager (single, eager; initialised, ticked and disposed by the
// context). What it resolves from the container and what the shell must do is listed in
// battle_client/seams/session_seams.h.

#include "battle_client/seams/session_seams.h"

namespace Platform::DI {
class DiContainer;
}

namespace ORV::Battle::Controllers {

void InstallSessionMain(Platform::DI::DiContainer& container, const SessionSeams& seams);

}  // namespace ORV::Battle::Controllers
