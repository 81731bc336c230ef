#pragma once
// The impacts that hurt, move or aim: one target's damage, an area's damage, a teleport, the
// removal of a group's buffs and the two that aim the caster's next bullet. Each acts once in
// Activate and ends inactive; a teleport that is not instant finishes on later round frames
// through the round's waiting actions, so every client moves the unit on the same frame.

#include <cstdint>

#include "battle/buffs/effect_base.h"
#include "data/tables/buff_effects.h"

namespace ORV::Battle::Talents::Effects {
using Records = ServerData::EffectsChoiceItem;
}

namespace ORV::Battle::Talents::Effects::Impacts {

class DamageImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    DamageImpactEffect(const Records::DamageImpactEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::DamageImpactEffectInfo& _info;
};

// Hurts every unit of the target's own team around a centre, the target included.
class DamageAoeImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    DamageAoeImpactEffect(const Records::DamageAoeImpactEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::DamageAoeImpactEffectInfo& _info;
};

class TeleportImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    TeleportImpactEffect(const Records::TeleportImpactEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::TeleportImpactEffectInfo& _info;
};

class DeactivateEffectGroupImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    DeactivateEffectGroupImpactEffect(const Records::DeactivateEffectGroupImpactEffectInfo& info, IBuff& buff,
                                      const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::DeactivateEffectGroupImpactEffectInfo& _info;
};

class SetCasterNextBulletDestinationImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    SetCasterNextBulletDestinationImpactEffect(const Records::SetCasterNextBulletDestinationImpactEffectInfo&,
                                               IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services) {}
    void Activate(std::int32_t frame) override;
};

class SetCasterNextBulletPredictionImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    SetCasterNextBulletPredictionImpactEffect(const Records::SetCasterNextBulletPredictionImpactEffectInfo& info,
                                              IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::SetCasterNextBulletPredictionImpactEffectInfo& _info;
};

}  // namespace ORV::Battle::Talents::Effects::Impacts
