/*
 * Holds the state each end rule needs between its construction and its last Check. The owner
 * builds a rule for one buff, polls Check with the current frame and calls Dispose when the buff
 * is released. Most rules keep a plain pointer to the buff, which they do not own, so the buff
 * must outlive their use of it. Rules fed by unit or castle events share a result flag through
 * UnitListenerDeactivation, while the others decide inside Check.
 */
#pragma once
// The end rules of buffs, one class per deactivation kind, and the plain frame-limit rule.
// Event rules listen on the target unit or on the client's own hub from their creation (the
// buff's activation) until they are disposed (the buff's release).

#include <cstdint>
#include <vector>

#include "battle/buffs/buff_services.h"
#include "battle/buffs/deactivation.h"
#include "battle/buffs/effect.h"
#include "battle/units/battle_unit_records.h"
#include "data/tables/card_buff.h"
#include "platform/math/vector3.h"
#include "platform/reactive/disposable.h"

namespace ORV::Battle::Talents::Effects::Deactivations {

using Conf = ServerData::CardBuff::ConfStruct;

// Passes from a target frame on; built in code, never from content.
class DurationDeactivation final : public IDeactivation {
public:
    explicit DurationDeactivation(std::int32_t targetFrame) : _targetFrame(targetFrame) {}
    // Moving the frame can take back a pass: at frame 10 a limit of 10 passes, but once moved to
    // 20 the rule fails again until frame 20.
    void SetTargetFrame(std::int32_t frame) { _targetFrame = frame; }
    bool Check(std::int32_t frame) override { return frame >= _targetFrame; }
    void WriteState(Digest::StateDigest& d) const override;

private:
    std::int32_t _targetFrame;
};

// The whole computation sits in the constructor; afterwards only a number is compared. No buff
// pointer is kept, so there is nothing to dispose.
class ByDurationDeactivation final : public IDeactivation {
public:
    ByDurationDeactivation(const Conf::DeactDurationInfo& info, IBuff& buff, const BuffServices& services);
    bool Check(std::int32_t frame) override { return frame >= _targetFrame; }
    void WriteState(Digest::StateDigest& d) const override;
    std::int32_t TargetFrame() const { return _targetFrame; }

private:
    std::int32_t _targetFrame = 0;
};

class OnActivationDeactivation final : public IDeactivation {
public:
    OnActivationDeactivation(const Conf::DeactOnActivationInfo&, IBuff& buff, const BuffServices&) : _buff(&buff) {}
    // A disposed rule has no buff to ask and passes.
    bool Check(std::int32_t) override { return _buff == nullptr || _buff->Activated(); }
    void Dispose() override { _buff = nullptr; }

private:
    IBuff* _buff;
};

class ByReachedDistanceDeactivation final : public IDeactivation {
public:
    ByReachedDistanceDeactivation(const Conf::DeactDistanceInfo& info, IBuff& buff, const BuffServices& services);
    bool Check(std::int32_t frame) override;
    void Dispose() override { _buff = nullptr; }
    void WriteState(Digest::StateDigest& d) const override;

private:
    IBuff* _buff;
    // In logic units, like _distance, not in the cells the row uses.
    float _trackDistance = 0;
    float _distance = 0;
    Platform::Math::Vector3 _lastTrackPosition{0, 0, 0};
};

// Shared by the rules that listen on one of the target's own events.
class UnitListenerDeactivation : public IDeactivation {
public:
    // An event only sets the flag, so the buff can end no earlier than the next poll after it.
    bool Check(std::int32_t) override { return _result; }
    void WriteState(Digest::StateDigest& d) const override;

protected:
    bool _result = false;
};

class ByAttackDeactivation final : public UnitListenerDeactivation {
public:
    ByAttackDeactivation(const Conf::DeactAttackInfo& info, IBuff& buff, const BuffServices& services);
    // Each class with its own unit listener repeats this, because a base destructor cannot reach a
    // derived Dispose. It still reads the buff if Dispose has not run before, so the buff must
    // exist until then.
    ~ByAttackDeactivation() override { Dispose(); }
    void Dispose() override;
    void WriteState(Digest::StateDigest& d) const override;

private:
    Logic::BattleUnit* Unit() const;
    IBuff* _buff;
    // Impacts still needed: at 1 the next one passes.
    std::int32_t _trackAttacksCount;
    // The number to unsubscribe with; 0 stands for no subscription.
    std::uint32_t _listener = 0;
};

class OnAttackedDeactivation final : public UnitListenerDeactivation {
public:
    OnAttackedDeactivation(const Conf::DeactOnAttackedInfo& info, IBuff& buff, const BuffServices& services);
    ~OnAttackedDeactivation() override { Dispose(); }
    void Dispose() override;
    void WriteState(Digest::StateDigest& d) const override;

private:
    IBuff* _buff;
    std::int64_t _damageTarget = 0;
    // Two hits of 2,000,000,000 already make 4,000,000,000, beyond the int32 limit of
    // 2,147,483,647.
    std::int64_t _damageValue = 0;
    std::uint32_t _listener = 0;
};

class OnStateChangedDeactivation final : public UnitListenerDeactivation {
public:
    OnStateChangedDeactivation(const Conf::DeactOnStateChangedInfo& info, IBuff& buff, const BuffServices& services);
    ~OnStateChangedDeactivation() override { Dispose(); }
    void Dispose() override;

private:
    void OnChange(const Logic::BattleUnit& unit, Logic::BattleUnitStatesE previous);
    // A reference into the row's data, read at every state change, so the row must stay loaded as
    // long as the rule listens.
    const Conf::DeactOnStateChangedInfo& _info;
    IBuff* _buff;
    std::uint32_t _listener = 0;
};

class OnCastleDamagedDeactivation final : public UnitListenerDeactivation {
public:
    OnCastleDamagedDeactivation(const Conf::DeactOnCastleDamagedInfo& info, IBuff& buff, const BuffServices& services);
    // Ends the hub subscription only. The buff pointer stays set, but no handler is left to read
    // it.
    void Dispose() override { _disposable.Dispose(); }

private:
    Platform::Reactive::Disposable _disposable;
    IBuff* _target;
    bool _enemyCastle;
};

class EffectsNotActiveDeactivation final : public IDeactivation {
public:
    EffectsNotActiveDeactivation(const Conf::DeactEffectsNotActiveInfo&, IBuff& buff, const BuffServices&)
        : _buff(&buff) {}
    bool Check(std::int32_t frame) override;
    void Dispose() override { _buff = nullptr; }

private:
    IBuff* _buff;
};

class ColumnAccompaniedDeactivation final : public IDeactivation {
public:
    ColumnAccompaniedDeactivation(const Conf::ColumnAccompaniedInfo&, IBuff& buff, const BuffServices& services)
        : _buff(&buff), _services(services) {}
    bool Check(std::int32_t frame) override;
    void Dispose() override { _buff = nullptr; }

private:
    IBuff* _buff;
    // Kept as a reference because the manager and context are looked up anew at each Check; the
    // services must outlive the rule.
    const BuffServices& _services;
};

class StopMovingDeactivation final : public IDeactivation {
public:
    StopMovingDeactivation(const Conf::DeactStopMovingInfo&, IBuff& buff, const BuffServices&) : _buff(&buff) {}
    bool Check(std::int32_t frame) override;
    void Dispose() override { _buff = nullptr; }
    void WriteState(Digest::StateDigest& d) const override;

private:
    IBuff* _buff;
    // Turns true at the first Check that finds the unit walking and stays true, so only the first
    // stop after it matters.
    bool _startMoving = false;
};

}  // namespace ORV::Battle::Talents::Effects::Deactivations
