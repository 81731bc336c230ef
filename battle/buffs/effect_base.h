#pragma once
// The base of every battle effect: its buff, the buff's caster and target, and Active. An impact
// ends inactive right after Activate; the rest stay active until deactivated.

#include <cstdint>
#include <string>

#include "battle/buffs/buff_services.h"
#include "battle/buffs/effect.h"

namespace ORV::Battle::Talents::Effects::Base {

class EffectBase : public IEffect {
public:
    EffectBase(IBuff& buff, const BuffServices& services);

    bool Active() const override { return _active; }
    IBuff& Buff() const override { return _buff; }
    void Activate(std::int32_t) override { _active = !IsImpact(); }
    void Deactivate(bool) override { _active = false; }
    void Tick(std::int32_t) override {}
    virtual std::string ToString() const;
    // The classes that are also IImpactEffect say so; a cast would compare class names.
    virtual bool IsImpact() const { return false; }

protected:
    Logic::BattleUnit* Target() const { return _buff.Target(); }
    Logic::BattleUnit* Caster() const { return _buff.Caster(); }
    const BuffServices& Services() const { return _services; }
    void SetActive(bool active) { _active = active; }
    // How the effect names itself to its unit (as a channel disabler, a look owner).
    std::uint32_t Number() const { return _number; }

private:
    IBuff& _buff;
    const BuffServices& _services;
    std::uint32_t _number;
    bool _active = false;
};

}  // namespace ORV::Battle::Talents::Effects::Base
