#pragma once
// The "buffs" section of the battle digest: for each unit of the fight, in list order, its
// holder's buffs in holder order (active ones, then the waiting and the leaving lists), each as
// its row id, creation number, StartFrame, Activated, Alive, its end rule's state and every
// effect's state. What a rule or an effect carries between frames is its own to write.

namespace ORV::Battle::Logic {
class BattleManager;
}
namespace ORV::Battle::Digest {
class StateDigest;
}

namespace ORV::Battle::Talents::Effects {

void DigestBuffs(Digest::StateDigest& digest, const Logic::BattleManager& manager);

}  // namespace ORV::Battle::Talents::Effects
