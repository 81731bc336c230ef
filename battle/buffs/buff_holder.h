#pragma once
// A unit's buffs: new ones wait until the frame's buff-changes point, where they join in the
// order they came and are activated; removed ones leave there too, each deactivated once. So the
// list of active buffs never changes while it is walked. One container per effect interface the
// unit reads is kept from the holder's creation, so a buff reaches each container exactly once.

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/buffs/effect.h"
#include "battle/buffs/effect_container.h"

namespace ORV::Battle::Talents::Effects {

class BuffPool;

class BuffHolder final : public Logic::IBuffHolder {
public:
    // Released buffs go back to `pool` when given.
    explicit BuffHolder(BuffPool* pool = nullptr) : _pool(pool) {}
    // Buffs still held stay in the pool until the battle's pool ends.
    ~BuffHolder() override = default;

    void Add(Logic::IBuff& buff) override;
    void Remove(Logic::IBuff& buff) override;
    void ApplyChanges(std::int32_t frame) override;
    void Tick(std::int32_t frame) override;
    // Deactivates with the clear flag and releases: no rule stays subscribed to a reset unit.
    void Clear() override;

    const std::vector<Logic::IDamageModifier*>& DamageModifiers() const override { return _damage.Effects(); }
    const std::vector<Logic::IIncomeDamageModifier*>& IncomeDamageModifiers() const override {
        return _income.Effects();
    }
    const std::vector<Logic::IParamValuesModifier*>& ParamValuesModifiers() const override {
        return _params.Effects();
    }
    const std::vector<Logic::ISpeedModifier*>& SpeedModifiers() const override { return _speed.Effects(); }
    const std::vector<Logic::IBuffGroupChecker*>& BuffGroupCheckers() const override { return _checkers.Effects(); }
    void ForeachBuffNumber(void (*each)(void*, std::uint32_t), void* context) const override;

    // Active buffs, then waiting ones; stops at the first for which the callback answers true.
    bool ForeachBuffs(const std::function<bool(IBuff&)>& callback) const;
    bool ForeachBuffs(bool (*each)(void*, const ServerData::CardBuff&), void* context) const override;
    const std::vector<IBuff*>& Buffs() const { return _buffs; }
    const std::vector<IBuff*>& NewBuffs() const { return _newBuffsCache; }
    const std::vector<IBuff*>& DeactivatedBuffs() const { return _deactivatedBuffsCache; }

private:
    void Queue(IBuff& buff);
    void Free(IBuff& buff);

    BuffPool* _pool;
    std::vector<IBuff*> _buffs;
    std::vector<IBuff*> _newBuffsCache;
    std::vector<IBuff*> _deactivatedBuffsCache;
    EffectContainer<Logic::IDamageModifier> _damage;
    EffectContainer<Logic::IIncomeDamageModifier> _income;
    EffectContainer<Logic::IParamValuesModifier> _params;
    EffectContainer<Logic::ISpeedModifier> _speed;
    EffectContainer<Logic::IBuffGroupChecker> _checkers;
    IEffectContainer* const _containers[5] = {&_damage, &_income, &_params, &_speed, &_checkers};
};

}  // namespace ORV::Battle::Talents::Effects
