#pragma once
// The digest sections of the fight's units, the players and the mobs. Units are written in list
// order with every field the frame reads; a reference to another unit is written as that unit's
// id (-1 for none or a unit that is gone), closed channels as their disabler counts. View flags
// (IsOpponent, IsSelfPlayerUnit) differ per client and enter in Full scope only.

#include "battle/digest/state_digest.h"

namespace ORV::Battle::Logic {
class BattleManager;
class MobsManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Digest {

void DigestUnits(StateDigest& digest, const Logic::BattleManager& manager);
void DigestPlayers(StateDigest& digest, const Logic::BattleManager& manager);
void DigestMobs(StateDigest& digest, const Logic::BattleManager& manager, const Logic::MobsManager& mobs);

}  // namespace ORV::Battle::Digest
