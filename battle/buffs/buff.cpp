/*
 * Runs one buff from creation to reuse. Apply binds the target and builds the effects, Activate
 * starts them along with the end rule and visuals, Tick runs them until the rule ends the buff,
 * Deactivate stops them, and Release destroys effects and rule. The holder must call Deactivate
 * itself, since Tick merely clears the alive flag. Units are kept as handles and looked up through
 * the arena at each use, and the creation number is the key for adding and removing visuals.
 */
#include "battle/buffs/buff.h"

#include <limits>
#include <utility>

#include "battle/buffs/buff_context.h"
#include "battle/buffs/deactivation_factory.h"
#include "battle/buffs/effect_factory.h"
#include "battle/units/battle_unit.h"
#include "battle/units/unit_arena.h"
#include "data/tables/card_buff.h"

namespace ORV::Battle::Talents::Effects {

using DeactivationInfoE = ServerData::CardBuff::ConfStruct::DeactivationInfoE;

namespace {

void Push(Logic::AnimationOverrideContainer& stack, std::uint32_t owner, const ServerData::AnimationOverride* row) {
    if (row == nullptr || row->Data == nullptr) return;
    stack.Add(owner, {row->Data->Animation, row->Data->Priority});
}

}  // namespace

std::shared_ptr<BuffContext> MakeBuffContext(const Logic::BattleUnit& unit) {
    auto context = std::make_shared<BuffContext>();
    context->LogicCoords = unit.LogicCoords;
    context->LogicPosition = unit.LogicPosition;
    return context;
}

Buff::Buff(const ServerData::CardBuff& card, std::shared_ptr<const BuffContext> context, Logic::BattleUnit* caster,
           std::uint32_t number, const EffectFactory* effects, const DeactivationFactory* deactivations)
    : _card(&card), _effectFactory(effects), _deactivationFactory(deactivations) {
    Reset(card, std::move(context), caster, number);
}

// The factories and the memory stay as they were; the rest returns to its starting state. Recycle
// runs first so that no effect or rule of the previous use survives, and clearing the effect
// vector keeps its capacity for the next Apply.
void Buff::Reset(const ServerData::CardBuff& card, std::shared_ptr<const BuffContext> context, Logic::BattleUnit* caster,
                 std::uint32_t number) {
    Recycle();
    _card = &card;
    _context = std::move(context);
    _arena = nullptr;
    _target = {};
    _caster = {};
    _number = number;
    _startFrame = 0;
    _activated = false;
    _alive = false;
    _deactivated = false;
    Self = {};
    if (caster != nullptr) {
        _caster = caster->Self;
        _arena = caster->Arena;
    }
}

void Buff::Recycle() {
    Release();
    _context.reset();
}

Logic::BattleUnit* Buff::Target() const { return _arena != nullptr ? _arena->Get(_target) : nullptr; }
Logic::BattleUnit* Buff::Caster() const { return _arena != nullptr ? _arena->Get(_caster) : nullptr; }

void Buff::Apply(Logic::BattleUnit& target) {
    _target = target.Self;
    // A buff without a caster has no arena yet and takes the target's; with none, Target() would
    // return null.
    if (_arena == nullptr) _arena = target.Arena;
    if (_effectFactory == nullptr) return;
    BuffMemory::Scope memory(_memory);
    _effects.reserve(_card->Conf->Effects.size());
    for (const auto& choice : _card->Conf->Effects) {
        if (choice == nullptr) continue;
        // A null from the factory is skipped, so _effects can be shorter than the row's list and
        // their indexes need not match.
        if (auto effect = _effectFactory->Create(*choice, *this)) _effects.push_back(std::move(effect));
    }
}

bool Buff::IsOnActivation() const { return _card->Conf->DeactivationInfoType() == DeactivationInfoE::OnActivation; }

void Buff::Activate(std::int32_t frame) {
    _startFrame = frame;
    // A rule set earlier through SetDeactivation is kept, because the row's rule is made only when
    // none is there.
    if (_card->Conf->DeactivationInfoType() != DeactivationInfoE::Never && _deactivationFactory != nullptr &&
        _deactivation == nullptr) {
        BuffMemory::Scope memory(_memory);
        _deactivation = _deactivationFactory->Create(*_card, *this);
    }
    for (auto& effect : _effects) effect->Activate(frame);
    if (Logic::BattleUnit* target = Target()) {
        const auto& conf = *_card->Conf;
        Push(target->IdleAnimation, _number, conf.IdleAnimation.get());
        Push(target->WalkAnimation, _number, conf.WalkAnimation.get());
        Push(target->AttackAnimation, _number, conf.AttackAnimation.get());
        if (!_card->ActivateAnimation.empty()) {
            target->View().PlayOnce(_card->ActivateAnimation, 0);
        } else {
            target->UpdateWalkAnimation();
        }
    }
    AttachFx();
    _activated = true;
    _alive = true;
}

void Buff::AttachFx() {
    const auto& conf = *_card->Conf;
    // An activation-only buff shows the effect for its own length; the others until removed.
    const float duration = IsOnActivation() ? 0.0f : std::numeric_limits<float>::quiet_NaN();
    if (Logic::BattleUnit* caster = Caster()) {
        // The opponent path wins only when the unit is an opponent and that path is filled; an
        // opponent with an empty one gets the ordinary path.
        const std::string& path = caster->IsOpponent && !conf.CasterOpponentFx.empty() ? conf.CasterOpponentFx : conf.CasterFx;
        if (!path.empty()) caster->AddFx(path, _number, duration);
    }
    if (Logic::BattleUnit* target = Target()) {
        const std::string& path = target->IsOpponent && !conf.TargetOpponentFx.empty() ? conf.TargetOpponentFx : conf.TargetFx;
        if (!path.empty()) target->AddFx(path, _number, duration);
    }
}

void Buff::DetachFx() {
    // The effect objects of an activation-only buff run for their own length, so removing them
    // here could cut them short.
    if (IsOnActivation()) return;
    if (Logic::BattleUnit* caster = Caster()) caster->RemoveFx(_number);
    if (Logic::BattleUnit* target = Target()) target->RemoveFx(_number);
}

void Buff::Deactivate(bool clear) {
    // One deactivation per buff, however many times it was listed for removal.
    if (_deactivated) return;
    _deactivated = true;
    _alive = false;
    // Effects are told to stop but stay in the list until Release, so Effects() can still be read
    // after this.
    for (auto& effect : _effects) effect->Deactivate(clear);
    if (Logic::BattleUnit* target = Target()) {
        target->IdleAnimation.Remove(_number);
        target->WalkAnimation.Remove(_number);
        target->AttackAnimation.Remove(_number);
        if (!_card->DeactivateAnimation.empty()) {
            target->View().PlayOnce(_card->DeactivateAnimation, 0);
        } else {
            target->UpdateWalkAnimation();
        }
    }
    DetachFx();
}

void Buff::Release() {
    _effects.clear();
    // Dispose runs before the rule is destroyed; with both fields emptied, a second Release does
    // nothing.
    if (_deactivation) _deactivation->Dispose();
    _deactivation.reset();
}

void Buff::Tick(std::int32_t frame) {
    if (!_alive) return;
    // Effects run before the end check, so they still get the frame on which the rule ends the
    // buff; later ticks return at once.
    for (auto& effect : _effects) effect->Tick(frame);
    if (_deactivation && _deactivation->Check(frame)) _alive = false;
}

void Buff::SetDeactivation(std::unique_ptr<Deactivations::IDeactivation> rule) {
    if (_deactivation) _deactivation->Dispose();
    _deactivation = std::move(rule);
}

std::string Buff::ToString() const { return _card->Title; }

}  // namespace ORV::Battle::Talents::Effects
