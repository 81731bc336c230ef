#pragma once
// The sections of the battle state digest this far: the context (round clock, unit counter,
// shared generator), the shared round state and the squad grid. Each writes its fields in
// declaration order; Shared scope leaves out the per-client fields (see state_digest.h).

#include "battle/digest/state_digest.h"

namespace ORV::Battle::Logic {
class BattleContext;
}
namespace ORV::Battle::Payloads {
struct SharedState;
}
namespace ORV::Battle::Grid {
struct SquadFieldInfo;
}

namespace ORV::Battle::Digest {

void DigestContext(StateDigest& digest, const Logic::BattleContext& context);
void DigestSharedState(StateDigest& digest, const Payloads::SharedState& state);
// The grid is in the local player's view cells: Full scope only.
void DigestGrid(StateDigest& digest, const Grid::SquadFieldInfo& grid);

}  // namespace ORV::Battle::Digest
