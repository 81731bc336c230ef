#pragma once
// One application of a buff row by a caster to a target: its effects in the row's order, its end
// rule, the row's animation overrides and effect objects. Made by the battle's BuffPool (the
// buff factory); the holder activates, ticks, deactivates and releases it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/buffs/buff_services.h"
#include "battle/buffs/deactivation.h"
#include "battle/buffs/effect.h"

namespace ORV::Battle::Logic {
class UnitArena;
}

namespace ORV::Battle::Talents::Effects {

class EffectFactory;
class DeactivationFactory;

class Buff final : public IBuff {
public:
    Buff(const ServerData::CardBuff& card, std::shared_ptr<const BuffContext> context, Logic::BattleUnit* caster,
         std::uint32_t number, const EffectFactory* effects, const DeactivationFactory* deactivations);

    const ServerData::CardBuff& Card() const override { return *_card; }
    const BuffContext* Context() const override { return _context.get(); }
    const std::shared_ptr<const BuffContext>& SharedContext() const { return _context; }
    Logic::BattleUnit* Target() const override;
    Logic::BattleUnit* Caster() const override;
    std::int32_t StartFrame() const override { return _startFrame; }
    bool Activated() const override { return _activated; }
    bool Alive() const override { return _alive; }
    const std::vector<std::unique_ptr<IEffect>>& Effects() const override { return _effects; }
    std::uint32_t CreationNumber() const override { return _number; }

    void Apply(Logic::BattleUnit& target) override;
    void Activate(std::int32_t frame) override;
    void Deactivate(bool clear) override;
    void Release() override;
    void Tick(std::int32_t frame) override;

    // For the pool: the buff as if newly made, keeping the room of its effect list.
    void Reset(const ServerData::CardBuff& card, std::shared_ptr<const BuffContext> context, Logic::BattleUnit* caster,
               std::uint32_t number);
    // Effects and the end rule are made in `memory` (the global heap when null).
    void UseMemory(BuffMemory* memory) { _memory = memory; }
    // Released and holding nothing, ready for Reset.
    void Recycle();

    // A ready rule in place of the row's (the battle itself never sets one).
    void SetDeactivation(std::unique_ptr<Deactivations::IDeactivation> rule);
    const Deactivations::IDeactivation* Deactivation() const { return _deactivation.get(); }
    std::string ToString() const;

    Logic::BuffHandle Self;

private:
    bool IsOnActivation() const;
    void AttachFx();
    void DetachFx();

    const ServerData::CardBuff* _card;
    std::shared_ptr<const BuffContext> _context;
    const EffectFactory* _effectFactory;
    const DeactivationFactory* _deactivationFactory;
    BuffMemory* _memory = nullptr;
    std::unique_ptr<Deactivations::IDeactivation> _deactivation;
    const Logic::UnitArena* _arena = nullptr;
    Logic::UnitHandle _target;
    Logic::UnitHandle _caster;
    std::uint32_t _number = 0;
    std::int32_t _startFrame = 0;
    bool _activated = false;
    bool _alive = false;
    bool _deactivated = false;
    std::vector<std::unique_ptr<IEffect>> _effects;
};

}  // namespace ORV::Battle::Talents::Effects
