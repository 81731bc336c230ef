#pragma once
// What a unit asks of its buffs: the holder that queues, activates and ticks them (built with
// the buff engine), and the effect kinds the unit's own rules read. Every list is in holder
// order (buffs in the order they joined, then their effects in the buff's order), which is the
// order the factors multiply in on every client.

#include <cstdint>
#include <vector>

#include "battle/units/param_values.h"
#include "battle/units/unit_handle.h"

namespace ServerData {
class CardBuff;
}

namespace ORV::Battle::Logic {

class BattleUnit;

class IUnitEffect {
public:
    virtual ~IUnitEffect() = default;
    virtual bool Active() const = 0;
};

class IDamageModifier : public virtual IUnitEffect {
public:
    virtual float GetDamageModifier() const = 0;
};

class IIncomeDamageModifier : public virtual IUnitEffect {
public:
    virtual float GetIncomeDamageModifier() const = 0;
};

class IParamValuesModifier : public virtual IUnitEffect {
public:
    virtual ParamValues GetParamValues() const = 0;
};

class ISpeedModifier : public virtual IUnitEffect {
public:
    virtual float GetSpeedModifier() const = 0;
    virtual bool IsRunning() const = 0;
};

class IBuff;

class IBuffGroupChecker : public virtual IUnitEffect {
public:
    virtual bool IgnoreBuff(const IBuff& buff) const = 0;
};

// A runtime buff as the unit sees it; creation numbers order buffs for ties and the digest.
class IBuff {
public:
    virtual ~IBuff() = default;
    virtual void Apply(BattleUnit& target) = 0;
    virtual std::uint32_t CreationNumber() const = 0;
};

class IBuffHolder {
public:
    virtual ~IBuffHolder() = default;
    virtual void Add(IBuff& buff) = 0;
    virtual void Remove(IBuff& buff) = 0;
    virtual void ApplyChanges(std::int32_t frame) = 0;
    virtual void Tick(std::int32_t frame) = 0;
    virtual void Clear() = 0;
    // The effects of the held buffs (active and waiting), in holder order.
    virtual const std::vector<IDamageModifier*>& DamageModifiers() const = 0;
    virtual const std::vector<IIncomeDamageModifier*>& IncomeDamageModifiers() const = 0;
    virtual const std::vector<IParamValuesModifier*>& ParamValuesModifiers() const = 0;
    virtual const std::vector<ISpeedModifier*>& SpeedModifiers() const = 0;
    virtual const std::vector<IBuffGroupChecker*>& BuffGroupCheckers() const = 0;
    // Creation numbers of the held buffs, in holder order (for the state digest).
    virtual void ForeachBuffNumber(void (*each)(void*, std::uint32_t), void* context) const = 0;
    // The definitions of the held buffs, the active ones first, then those added earlier in the
    // frame; stops at the first for which `each` answers true, and says whether it did.
    virtual bool ForeachBuffs(bool (*each)(void*, const ServerData::CardBuff&), void* context) const {
        (void)each;
        (void)context;
        return false;
    }
};

// A holder with no buffs, for units of a battle that has no buff engine yet.
class EmptyBuffHolder final : public IBuffHolder {
public:
    void Add(IBuff&) override {}
    void Remove(IBuff&) override {}
    void ApplyChanges(std::int32_t) override {}
    void Tick(std::int32_t) override {}
    void Clear() override {}
    const std::vector<IDamageModifier*>& DamageModifiers() const override { return _damage; }
    const std::vector<IIncomeDamageModifier*>& IncomeDamageModifiers() const override { return _income; }
    const std::vector<IParamValuesModifier*>& ParamValuesModifiers() const override { return _params; }
    const std::vector<ISpeedModifier*>& SpeedModifiers() const override { return _speed; }
    const std::vector<IBuffGroupChecker*>& BuffGroupCheckers() const override { return _checkers; }
    void ForeachBuffNumber(void (*)(void*, std::uint32_t), void*) const override {}

private:
    std::vector<IDamageModifier*> _damage;
    std::vector<IIncomeDamageModifier*> _income;
    std::vector<IParamValuesModifier*> _params;
    std::vector<ISpeedModifier*> _speed;
    std::vector<IBuffGroupChecker*> _checkers;
};

}  // namespace ORV::Battle::Logic
