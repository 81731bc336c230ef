#pragma once
// Runs the talents of the battle's units: whether a trigger fires, the cast (state, cooldown,
// view), the apply after the talent's delay, the start buffs, the battle-cry schedule of each
// round and the unit events that are triggers. Every decision reads only the battle state and
// `Round.Frame`, so all clients cast alike; a cast never throws (bad timings are refused at load
// and only logged here). It also keeps the round's waiting actions.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "battle/buffs/buff_context.h"
#include "battle/buffs/round_frame_waiter.h"
#include "battle/talents/talent_engine.h"
#include "battle/predicates/once_warnings.h"
#include "battle/targeting/unit_list_pool.h"
#include "battle/units/battle_unit.h"
#include "data/tables/card_talents.h"

namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
class BattleTargetManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Talents::Effects {
class IBuffApplier;
}

namespace ORV::Battle::Digest {
class StateDigest;
}

namespace ORV::Battle::Talents {

// Casts left and seconds to the next cast of one cooldown talent of a unit.
using TalentCooldownData = Logic::TalentCooldownData;

class TalentManager final : public IRoundFrameWaiter, public ITalentEngine {
public:
    // One battle cry of the round's schedule, in the order the schedule gave start frames.
    struct CryPair {
        Logic::BattleUnit* Unit = nullptr;
        const ServerData::CardTalents* Talent = nullptr;
        std::int64_t Priority = 0;  // the lowest value: no priority row
        std::size_t Position = 0;   // in the round's unit list
    };

    using TriggersE = ServerData::CardTalents::ConfStruct::TriggersE;
    using ContextPtr = std::shared_ptr<const Effects::BuffContext>;
    // The owner under which talent effects are put on unit views.
    static constexpr std::uint32_t FxOwner = 0x7A100000u;

    // `skeleton`: animation lengths of the cards' skeletons (view timing only; may be empty).
    TalentManager(Logic::BattleContext& context, Logic::BattleManager& manager, Logic::BattleTargetManager& targets,
                  Effects::IBuffApplier& applier, Logic::UnitSkeleton skeleton = {});

    // Talent rows the content check refused: for the fight they are not on their cards.
    void SetRefusedTalents(std::set<std::int32_t> refused);

    std::int32_t CurrentFrame() const;
    // The card's talents that take part in the fight, in card order.
    std::span<const ServerData::CardTalents* const> TalentsOf(const Logic::BattleUnit& unit);
    bool HasTalent(const Logic::BattleUnit& unit, TriggersE trigger) override;
    bool CanUseTalent(const Logic::BattleUnit& unit);
    bool CheckTrigger(TriggersE trigger, const ServerData::CardTalents& talent, Logic::BattleUnit& caster,
                      const Effects::BuffContext* context);

    bool TryCast(TriggersE trigger, Logic::BattleUnit& caster, const ContextPtr& context) override;
    bool TryCast(TriggersE trigger, Logic::BattleUnit& caster) { return TryCast(trigger, caster, nullptr); }
    bool TryCast(std::span<const ServerData::CardTalents* const> talents, TriggersE trigger,
                 Logic::BattleUnit& caster, const ContextPtr& context);
    bool TryCast(const ServerData::CardTalents& talent, Logic::BattleUnit& caster, const ContextPtr& context = nullptr);
    void Cast(const ServerData::CardTalents& talent, Logic::BattleUnit& caster, const ContextPtr& context);

    PendingId WaitRoundFrame(PendingAction action) override;
    void CancelPending(PendingId id) override;
    // Runs the due actions, from the last kept to the first.
    void RoundFrameTick() override;
    // Round end: every kept action is cancelled (its Cancel runs) and dropped.
    void ClearRound() override;
    std::size_t PendingCount() const { return _pending.size(); }
    const PendingAction& PendingAt(std::size_t index) const { return _pending[index].Action; }

    void ApplyTalentToTarget(Logic::BattleUnit& caster, Logic::BattleUnit& target, const ServerData::CardTalents& talent,
                             const ContextPtr& context, bool applyToCaster);
    void ApplyStartBuffs(std::span<const Logic::UnitHandle> units) override;
    void ApplyBattleCry(std::span<const Logic::UnitHandle> units) override;
    // The last schedule's pairs, sorted; valid until the units change.
    std::span<const CryPair> BattleCryOrder() const { return _battleCryTalentCache; }

    void BattleUnitsReady() override;
    void OnColumnLeaveUnit(const Logic::BattleUnit& deadUnit, std::int32_t col, Logic::Team team);
    void OnUnitChangeCol(const Logic::UnitChangeColInfo& info) override;
    // The bullet plays no part in the casts.
    bool OnDamageEnemy(Logic::BattleUnit& unit, const Logic::BattleUnit& enemy,
                       const Logic::BattleBullet* bullet = nullptr) override;
    void OnBattleUnitDead(Logic::BattleUnit& unit) override;
    void OnBattleSubUnitDeath(const Logic::BattleSubUnitDeathInfo& info) override;

    // The kept actions (frame, kind, caster id, talent) in list order.
    void Digest(Digest::StateDigest& digest) const;

    // Where a sub-unit death is raised as a battle event; unset, it is answered here at once.
    std::function<void(const Logic::BattleSubUnitDeathInfo&)> RaiseSubUnitDeath;
    // The cast sound of a talent with `UseSound` (view only).
    std::function<void(Logic::IUnitView&, const ServerData::CardTalents&)> TalentSound;

private:
    struct Kept {
        PendingId Id = 0;
        bool Dead = false;
        PendingAction Action{};
    };

    bool TryCastInternal(const ServerData::CardTalents& talent, Logic::BattleUnit& caster, const ContextPtr& context);
    void ApplyCast(Logic::UnitHandle casterHandle, const ServerData::CardTalents& talent, const ContextPtr& context);
    void PlayCasterAnimations(const ServerData::CardTalents& talent, Logic::BattleUnit& unit);
    ContextPtr ContextAt(const Logic::BattleUnit& unit, Logic::UnitHandle interactor) const;

    Logic::BattleContext& _context;
    Logic::BattleManager& _manager;
    Logic::BattleTargetManager& _targets;
    Effects::IBuffApplier& _applier;
    Logic::UnitSkeleton _skeleton;
    std::set<std::int32_t> _refused;
    std::unordered_map<const ServerData::Cards*, std::vector<const ServerData::CardTalents*>> _cardTalents;
    std::vector<CryPair> _battleCryTalentCache;
    std::vector<Kept> _pending;
    PendingId _lastId = 0;
    std::int32_t _ticking = 0;
    Logic::UnitListPool _lists;
    Logic::OnceWarnings _warnings;
};

}  // namespace ORV::Battle::Talents
