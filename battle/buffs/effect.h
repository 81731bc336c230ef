#pragma once
// The working parts of a buff as the buff and its holder drive them, and the buff as its effects,
// rules and holder see it. Units, rows and buffs are reached by what outlives the call: a caster
// or target that left the battle reads as null.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/buff_context.h"
#include "battle/buffs/buff_memory.h"
#include "battle/units/buff_holder.h"

namespace ServerData {
class CardBuff;
}

namespace ORV::Battle::Digest {
class StateDigest;
}

namespace ORV::Battle::Talents::Effects {

class IBuff;

class IEffect : public virtual Logic::IUnitEffect, public BuffMemoryObject {
public:
    virtual IBuff& Buff() const = 0;
    virtual void Activate(std::int32_t frame) = 0;
    virtual void Deactivate(bool clear) = 0;
    virtual void Tick(std::int32_t frame) = 0;
    // What the effect carries from frame to frame beyond Active, for the battle digest.
    virtual void WriteState(Digest::StateDigest&) const {}
};

// A one-shot effect: inactive right after it acted.
class IImpactEffect {
public:
    virtual ~IImpactEffect() = default;
};

class ICharmEffect {
public:
    virtual ~ICharmEffect() = default;
};

class IBuff : public Logic::IBuff {
public:
    virtual const ServerData::CardBuff& Card() const = 0;
    virtual const BuffContext* Context() const = 0;
    virtual Logic::BattleUnit* Target() const = 0;
    virtual Logic::BattleUnit* Caster() const = 0;
    virtual std::int32_t StartFrame() const = 0;
    virtual bool Activated() const = 0;
    virtual bool Alive() const = 0;
    virtual const std::vector<std::unique_ptr<IEffect>>& Effects() const = 0;
    virtual void Activate(std::int32_t frame) = 0;
    virtual void Deactivate(bool clear) = 0;
    virtual void Release() = 0;
    virtual void Tick(std::int32_t frame) = 0;
};

}  // namespace ORV::Battle::Talents::Effects
