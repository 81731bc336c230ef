#pragma once
// Stand-ins for the unit's view and buff holder: a view that records what it was told, a holder
// of fixed modifiers, an event sink that keeps the records, and cards built in code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/battle_unit.h"
#include "battle/units/battle_unit_records.h"
#include "battle/units/buff_holder.h"
#include "battle/units/unit_view.h"

namespace ORV::Battle::Testing {

class RecordingUnitView final : public Logic::IUnitView {
public:
    void SetUniqId(std::int32_t id) override { UniqId = id; }
    void SetIsOpponent(bool opponent) override { IsOpponent = opponent; }
    void SetMaxHp(std::int32_t hp) override { MaxHp = hp; }
    void SetHp(std::int32_t hp) override { Hp = hp; }
    void SetBuffCount(std::int32_t) override {}
    void SetBuffFactor(float) override {}
    void SetMergeLevel(std::int32_t) override {}
    void ShowFace(Logic::UnitFace face, std::int32_t) override { Face = face; }
    void ShowMob() override { IsMob = true; }
    void PlayLoop(std::string_view animation) override { Played.emplace_back(animation); }
    void PlayOnce(std::string_view animation, std::int32_t limit) override {
        Played.emplace_back(animation);
        LastLimit = limit;
    }
    void PlayIdleToWalk() override {}
    void PlayDamageEffect() override { ++DamageEffects; }
    void SetAnimationSpeed(float) override {}
    void SetSortingOrder(std::int32_t order) override { Order = order; }
    void SetPosition(Platform::Math::Vector3 position) override { Position = position; }
    void SetGhostly(bool on) override { Ghostly = on; }
    void ClearEffects() override { Fx.clear(); }
    void AddFx(std::string_view path, std::uint32_t owner, bool) override { Fx.emplace_back(std::string(path), owner); }
    void RemoveFx(std::uint32_t owner) override {
        std::erase_if(Fx, [owner](const auto& entry) { return entry.second == owner; });
    }
    void PreRelease() override {}
    void Release() override { ++Releases; }
    bool IsMainAnimationPlaying() const override { return true; }
    std::string GetCode() const override { return "U" + std::to_string(UniqId); }

    std::int32_t UniqId = 0;
    bool IsOpponent = false;
    bool IsMob = false;
    bool Ghostly = false;
    std::int32_t MaxHp = 0;
    std::int32_t Hp = 0;
    std::int32_t Order = 0;
    std::int32_t LastLimit = 0;
    std::int32_t DamageEffects = 0;
    std::int32_t Releases = 0;
    Logic::UnitFace Face = Logic::UnitFace::Back;
    Platform::Math::Vector3 Position{0, 0, 0};
    std::vector<std::string> Played;
    std::vector<std::pair<std::string, std::uint32_t>> Fx;
};

struct FixedModifier final : Logic::IDamageModifier,
                             Logic::IIncomeDamageModifier,
                             Logic::IParamValuesModifier,
                             Logic::ISpeedModifier {
    bool IsActive = true;
    float Factor = 1;
    Logic::ParamValues Params;
    bool Running = false;
    bool Active() const override { return IsActive; }
    float GetDamageModifier() const override { return Factor; }
    float GetIncomeDamageModifier() const override { return Factor; }
    Logic::ParamValues GetParamValues() const override { return Params; }
    float GetSpeedModifier() const override { return Factor; }
    bool IsRunning() const override { return Running; }
};

// A holder whose effect lists are set by the test.
class FixedModifierHolder final : public Logic::IBuffHolder {
public:
    void Add(Logic::IBuff& buff) override { Added.push_back(&buff); }
    void Remove(Logic::IBuff&) override {}
    void ApplyChanges(std::int32_t) override {}
    void Tick(std::int32_t) override { ++Ticks; }
    void Clear() override { ++Clears; }
    const std::vector<Logic::IDamageModifier*>& DamageModifiers() const override { return Damage; }
    const std::vector<Logic::IIncomeDamageModifier*>& IncomeDamageModifiers() const override { return Income; }
    const std::vector<Logic::IParamValuesModifier*>& ParamValuesModifiers() const override { return Params; }
    const std::vector<Logic::ISpeedModifier*>& SpeedModifiers() const override { return Speed; }
    const std::vector<Logic::IBuffGroupChecker*>& BuffGroupCheckers() const override { return Checkers; }
    void ForeachBuffNumber(void (*)(void*, std::uint32_t), void*) const override {}

    std::vector<Logic::IDamageModifier*> Damage;
    std::vector<Logic::IIncomeDamageModifier*> Income;
    std::vector<Logic::IParamValuesModifier*> Params;
    std::vector<Logic::ISpeedModifier*> Speed;
    std::vector<Logic::IBuffGroupChecker*> Checkers;
    std::vector<Logic::IBuff*> Added;
    std::int32_t Ticks = 0;
    std::int32_t Clears = 0;
};

class RecordingUnitEvents final : public Logic::IBattleUnitEvents {
public:
    void OnDamage(const Logic::BattleUnitDamageInfo& info) override { Damage.push_back(info); }
    void OnSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override { SubUnitDeaths.push_back(info); }
    void OnFirstAttack(const std::string& code) override { FirstAttacks.push_back(code); }
    std::vector<Logic::BattleUnitDamageInfo> Damage;
    std::vector<Logic::BattleSubUnitDeathInfo> SubUnitDeaths;
    std::vector<std::string> FirstAttacks;
};

struct UnitCardSetup {
    std::int32_t Id = 1;
    std::int32_t Hp = 100;
    std::int32_t Damage = 10;
    std::int32_t Subunits = 1;
    float Speed = 1;
    float AttackDelay = 0.5f;
    float AttackCooldown = 1;
    bool Melee = true;
};
// A card row with no store behind it: its level stats are its own Hp and damage.
std::shared_ptr<ServerData::Cards> MakeUnitCard(const UnitCardSetup& setup);

struct UnitParts {
    RecordingUnitView* View = nullptr;
    FixedModifierHolder* Holder = nullptr;
};
// A unit with a recording view, a fixed holder and a skeleton whose every animation lasts
// `animationSeconds`.
std::unique_ptr<Logic::BattleUnit> MakeUnit(const ServerData::Cards& card, Logic::IBattleUnitEvents* events,
                                            UnitParts* parts = nullptr, float animationSeconds = 0.8f);

}  // namespace ORV::Battle::Testing
