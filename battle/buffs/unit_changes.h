#pragma once
// Effects that change a unit while their buff lives (a charm to the other side, a replacement
// bullet, a run that speeds a walk up, a damage factor, a golem that stands while alone in its
// column) and one that swaps the places of two groups of units once.

#include <cstdint>
#include <memory>
#include <optional>

#include "battle/buffs/effect_base.h"
#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "data/tables/buff_effects.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Talents::Effects {
using Records = ServerData::EffectsChoiceItem;
}

namespace ORV::Battle::Talents::Effects::Custom {

// Overlapping charms share one record of the unit's own side: the newest charm owns the unit,
// an older one ends without restoring anything, and whichever charm ends while it owns the unit
// gives it back its own team, flag, direction and target row (in the column it stands in).
class CharmEffect final : public Base::EffectBase, public ICharmEffect {
public:
    struct OwnSide {
        Logic::Team Team = Logic::Team::Blue;
        bool Opponent = false;
        Platform::Math::Vector3 Direction{0, 1, 0};
        Logic::Coords TargetCoords{};
        std::uint32_t Owner = 0;  // the charm that holds the unit; 0 when none does
    };

    CharmEffect(const Records::CharmEffectInfo& info, IBuff& buff, const BuffServices& services);
    void Activate(std::int32_t frame) override;
    void Deactivate(bool clear) override;

private:
    std::shared_ptr<OwnSide> _own;
    Logic::Team _team = Logic::Team::Blue;
    bool _opponent = false;
    Platform::Math::Vector3 _direction{0, 1, 0};
    Logic::Coords _targetCoords{};
};

class ChangeBulletEffect final : public Base::EffectBase {
public:
    ChangeBulletEffect(const Records::ChangeBulletEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;
    void Deactivate(bool clear) override;

private:
    const Records::ChangeBulletEffectInfo& _info;
};

class RunOnMovingEffect final : public Base::EffectBase, public Logic::ISpeedModifier {
public:
    RunOnMovingEffect(const Records::RunOnMovingEffectInfo& info, IBuff& buff, const BuffServices& services);
    void Activate(std::int32_t frame) override;
    void Deactivate(bool clear) override;
    void Tick(std::int32_t frame) override;
    float GetSpeedModifier() const override { return _speedModifier; }
    bool IsRunning() const override { return _running; }

private:
    const Records::RunOnMovingEffectInfo& _info;
    std::int32_t _lastBattleCryFrame = 0;
    float _speedModifier = 1;
    bool _running = false;
    bool _needStopRunningOnNextTick = false;
    std::uint32_t _subscription = 0;
};

// Stands still while no other unit of its team and card type Unit shares its column; when one
// comes it plays its accompany animation and walks again once that has played, counted in round
// frames from the card's skeleton data.
class RobogolemEffect final : public Base::EffectBase {
public:
    RobogolemEffect(const Records::RobogolemEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;
    void Deactivate(bool clear) override;
    void Tick(std::int32_t frame) override;
    bool IsAlone() const;

private:
    void Close(Logic::BattleUnit& unit) const;
    void CancelReopen();
    const Records::RobogolemEffectInfo& _info;
    std::optional<bool> _alone;
    std::uint32_t _pendingReopen = 0;
};

class SwitchUnitsEffect final : public Base::EffectBase {
public:
    SwitchUnitsEffect(const Records::SwitchUnitsEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    void Activate(std::int32_t frame) override;

private:
    void Teleport(Logic::BattleUnit& unit, Platform::Math::Vector3 position) const;
    const Records::SwitchUnitsEffectInfo& _info;
};

}  // namespace ORV::Battle::Talents::Effects::Custom

namespace ORV::Battle::Talents::Effects::Modifiers {

class DamageModifierEffect final : public Base::EffectBase, public Logic::IDamageModifier {
public:
    DamageModifierEffect(const Records::DamageModifierEffectInfo& info, IBuff& buff, const BuffServices& services)
        : EffectBase(buff, services), _info(info) {}
    float GetDamageModifier() const override;

private:
    const Records::DamageModifierEffectInfo& _info;
};

}  // namespace ORV::Battle::Talents::Effects::Modifiers
