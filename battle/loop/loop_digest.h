#pragma once
// The digest sections of the frame loop: the castles by team with their per-second records, and
// the loop's own round state -- the frame a castle fell in, the simulated time and the abort
// countdowns, and the units waiting to die or to join (by id; their fields are in the units
// section). All of it follows from the frames alone, so every field enters in Shared scope; the
// master's messages (final frame, stop flags) arrive at other times on each client and stay out.

#include "battle/digest/state_digest.h"

namespace ORV::Battle::Logic {
class BattleController;
class BattleManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Digest {

void DigestCastles(StateDigest& digest, const Logic::BattleController& loop);
void DigestLoop(StateDigest& digest, const Logic::BattleController& loop, const Logic::BattleManager& manager);

}  // namespace ORV::Battle::Digest
