/*
 * Declares effect classes that EffectFactory can build, all with the same constructor shape:
 * content record, owning buff, services. The last two go to EffectBase, while a class that needs
 * its record keeps a reference or pointer to it, so the record must outlive the effect. Activate,
 * Tick and Deactivate are driven from outside, and the modifiers and the group filter are instead
 * queried through Logic interfaces between those calls. Classes with state that changes in play
 * also override WriteState.
 */
#pragma once
// The buff effects this engine runs: impacts that act once at activation, modifiers the unit
// reads when it computes damage, parameters or speed, and effects that hold a state or apply
// further buffs while they live. Each keeps its content record; bad values in it are read as
// harmless ones (non-finite factors 1, negative durations 0) so no client fails a frame.

#include <cstdint>
#include <vector>

#include "battle/buffs/effect_base.h"
#include "data/tables/buff_effects.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Talents::Effects {
using Records = ServerData::EffectsChoiceItem;
}

namespace ORV::Battle::Talents::Effects::Impacts {

// The whole effect happens in Activate. It holds no state of its own, and the health it gave is
// not taken back when the buff ends.
class HealImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    HealImpactEffect(const Records::HealImpactEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::HealImpactEffectInfo& _info;
};

// Makes at most one unit per activation. The effect keeps no handle to it, so ending the buff does
// not make this class remove the unit.
class SpawnUnitsImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    SpawnUnitsImpactEffect(const Records::SpawnUnitsImpactEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::SpawnUnitsImpactEffectInfo& _info;
};

// The number of living subunits is read once, at activation. Losing a subunit later does not
// change the fx, as there is no Tick to look again.
class AddFxBySubunitsImpactEffect final : public Base::EffectBase, public IImpactEffect {
public:
    bool IsImpact() const override { return true; }
    AddFxBySubunitsImpactEffect(const Records::AddFxBySubunitsImpactEffectInfo& info, IBuff& buff,
                                const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    const Records::AddFxBySubunitsImpactEffectInfo& _info;
};

// Acts once but stays active: it is not marked as an impact.
class BreakStationaryNextRoundImpactEffect final : public Base::EffectBase {
public:
    // The record is not read, but the parameter has to stay because the factory's Make passes the
    // same three arguments to every effect class.
    BreakStationaryNextRoundImpactEffect(const Records::BreakStationaryNextRoundImpactEffectInfo&, IBuff& buff,
                                         const BuffServices& services)
        : EffectBase(buff, services) {}
    void Activate(std::int32_t frame) override;
};

}  // namespace ORV::Battle::Talents::Effects::Impacts

namespace ORV::Battle::Talents::Effects::Modifiers {

// The choice of unit is made once in Activate, while the amounts are computed whenever
// GetParamValues is called. A change in that unit's base parameters therefore shows up at the next
// query.
class ParamValuesModifierEffect final : public Base::EffectBase, public Logic::IParamValuesModifier {
public:
    ParamValuesModifierEffect(const Records::ParamValuesModifierEffectInfo& info, IBuff& buff,
                              const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;
    Logic::ParamValues GetParamValues() const override;
    void WriteState(Digest::StateDigest& d) const override;

private:
    // Turns the stored handle into a unit, or null once it no longer resolves; the pointer is
    // meant for immediate use and should not be kept.
    const Logic::BattleUnit* CalcUnit() const;
    const Records::ParamValuesModifierEffectInfo& _info;
    // Written by Activate alone. It is the one piece of changing state here, and so the one that
    // goes into the digest.
    Logic::UnitHandle _calcUnit;
};

// Stateless: the answer comes straight from the record, and 1 is the neutral factor.
class IncomeDamageModifierEffect final : public Base::EffectBase, public Logic::IIncomeDamageModifier {
public:
    IncomeDamageModifierEffect(const Records::IncomeDamageModifierEffectInfo& info, IBuff& buff,
                               const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    float GetIncomeDamageModifier() const override;

private:
    const Records::IncomeDamageModifierEffectInfo& _info;
};

class SpeedModifierEffect final : public Base::EffectBase, public Logic::ISpeedModifier {
public:
    SpeedModifierEffect(const Records::SpeedModifierEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    float GetSpeedModifier() const override;
    // Reported separately from the factor, so an effect can count as running even when its
    // modifier is 1.
    bool IsRunning() const override { return _info.Running; }

private:
    const Records::SpeedModifierEffectInfo& _info;
};

}  // namespace ORV::Battle::Talents::Effects::Modifiers

namespace ORV::Battle::Talents::Effects::Custom {

// Applies its buffs once, a delay after activation.
class ApplyBuffsAfterTimeEffect final : public Base::EffectBase {
public:
    ApplyBuffsAfterTimeEffect(const Records::ApplyBuffsAfterTimeEffectInfo& info, IBuff& buff,
                              const BuffServices& services)
        : EffectBase(buff, services), _info(&info) {}
    void Activate(std::int32_t frame) override;
    void Tick(std::int32_t frame) override;
    void Deactivate(bool clear) override;
    void WriteState(Digest::StateDigest& d) const override;

private:
    std::int32_t DelayFrames() const;
    // A pointer, where the other effects hold a reference, because Deactivate sets it to null.
    // After that the object cannot apply its buffs again, even if it is activated once more.
    const Records::ApplyBuffsAfterTimeEffectInfo* _info;
    // The first frame on which Tick may apply the buffs; it has no meaning before Activate.
    std::int32_t _lastFrame = 0;
};

// Applies its buffs when the buff ends in play (not when the unit is reset).
class ApplyBuffsOnDeactivateEffect final : public Base::EffectBase {
public:
    ApplyBuffsOnDeactivateEffect(const Records::ApplyBuffsOnDeactivateEffectInfo& info, IBuff& buff,
                                 const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    // The only hook this effect needs: whether anything is applied depends on the clear flag
    // alone, not on how long the buff lasted.
    void Deactivate(bool clear) override;

private:
    const Records::ApplyBuffsOnDeactivateEffectInfo& _info;
};

// Keeps the buffs of the health band the target is in, checked every tenth frame.
class ApplyBuffsOnHealthEffect final : public Base::EffectBase {
public:
    ApplyBuffsOnHealthEffect(const Records::ApplyBuffsOnHealthEffectInfo& info, IBuff& buff,
                             const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;
    void Tick(std::int32_t frame) override;
    // Takes the band's buffs off whatever the clear flag says, so they do not outlast the effect
    // that brought them.
    void Deactivate(bool clear) override;
    void WriteState(Digest::StateDigest& d) const override;
    std::int32_t LastApplyIndex() const { return _lastApplyIndex; }

private:
    // Shared by Tick, when the band changes, and by Deactivate. It always leaves _buffs empty,
    // even when there was no target or pool to remove from.
    void RemoveApplied();
    const Records::ApplyBuffsOnHealthEffectInfo& _info;
    // Index into the record's Items of the band applied last, or -1 when none has been applied
    // since activation.
    std::int32_t _lastApplyIndex = -1;
    // Handles of the buffs applied for the current band. The pool holds the buffs themselves, so
    // each handle must be looked up again before use.
    std::vector<Logic::BuffHandle> _buffs;
};

class IgnoreBuffGroupFilterEffect final : public Base::EffectBase, public Logic::IBuffGroupChecker {
public:
    IgnoreBuffGroupFilterEffect(const Records::IgnoreBuffGroupFilterEffectInfo& info, IBuff& buff,
                                const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    // True means the incoming buff is to be turned away. It changes nothing here, so it may be
    // asked repeatedly about the same buff.
    bool IgnoreBuff(const Logic::IBuff& buff) const override;

private:
    const Records::IgnoreBuffGroupFilterEffectInfo& _info;
};

// Does not remember which channels it disabled; Deactivate goes through the record again. Both
// methods must therefore filter the channels in the same way.
class DisableChannelEffect final : public Base::EffectBase {
public:
    DisableChannelEffect(const Records::DisableChannelEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;
    void Deactivate(bool clear) override;

private:
    const Records::DisableChannelEffectInfo& _info;
};

// Has nothing to read from its record. The state sits on the target under this effect's Number,
// set by Activate and withdrawn by Deactivate.
class GhostlyEffect final : public Base::EffectBase {
public:
    GhostlyEffect(const Records::GhostlyEffectInfo&, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services) {}
    void Activate(std::int32_t frame) override;
    void Deactivate(bool clear) override;
};

// Pushes its unit along its column at a fixed speed, within half a cell beyond the end rows.
class MoveLineEffect final : public Base::EffectBase {
public:
    MoveLineEffect(const Records::MoveLineEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;
    // Moves the target one step per call and takes no account of the frame number, so it has to be
    // called exactly once per frame to keep the speed right.
    void Tick(std::int32_t frame) override;
    void Deactivate(bool clear) override;
    void WriteState(Digest::StateDigest& d) const override;

private:
    const Records::MoveLineEffectInfo& _info;
    // Limits for the target's Y, computed once in Activate from the column it stood in then; Tick
    // only reads them.
    float _lowerY = 0;
    float _upperY = 0;
};

}  // namespace ORV::Battle::Talents::Effects::Custom
