#pragma once
// The digest section of the bullets in flight, in spawn order. The owner is written as its unit
// id (-1 for none); the view's scale and objects stay out, as they are the view's alone.

#include "battle/digest/state_digest.h"

namespace ORV::Battle::Logic {
class UnitArena;
}
namespace ORV::Battle::Managers {
class BulletManager;
}

namespace ORV::Battle::Digest {

void DigestBullets(StateDigest& digest, const Managers::BulletManager& bullets, const Logic::UnitArena& units);

}  // namespace ORV::Battle::Digest
