/*
 * Subscribes handlers for the battle's sound cues and turns each cue into at most one ExecuteChain
 * event. Unit cues look for a link in the view's template, talent cues go through PlayTalent, and
 * scene cues go straight to a settings link. All of them end in the two-argument Play, the one
 * place that raises the event. Nothing is heard before Initialize, and dropping the subscription
 * bag ends it all.
 */
#include "battle/views/battle_sound_controller.h"

#include "battle/views/unit_view.h"
#include "core/events/streams.h"
#include "data/tables/card_talents.h"

namespace ORV::Battle::Views {

using Modules::Streams::Core::Streams;
using ViewPtr = Logic::IUnitView*;

namespace {

// The view's own sounds; a view of another kind has none.
const UnitViewTemplate* LookOf(ViewPtr view) {
    // The cast gives null both for a null view and for another kind of view; either leads to the
    // default link.
    const auto* unitView = dynamic_cast<const UnitView*>(view);
    return unitView != nullptr ? &unitView->Look() : nullptr;
}

}  // namespace

void BattleSoundController::Play(const std::any& scope, const Link* viewChain, const Link& defaultChain) {
    const Link& link = viewChain != nullptr && !viewChain->Path.empty() ? *viewChain : defaultChain;
    if (auto asset = link.Asset()) Play(scope, asset);
}

void BattleSoundController::Play(const std::any& scope, const Chain& chain) {
    if (chain) Streams::Raise(SoundEvent::ExecuteChain, chain, scope);
}

void BattleSoundController::PlayTalent(ViewPtr caster, const ServerData::CardTalents* talent) const {
    if (caster == nullptr || talent == nullptr || talent->UseSound.empty()) return;
    // The any holds exactly an IUnitView*, so a listener must any_cast to that pointer type.
    const std::any scope(caster);
    // UseSound is tried as a resource path first; the return keeps a name that is also a settings
    // key from playing twice.
    if (auto resource = Link(talent->UseSound).Asset()) {
        Play(scope, resource);
        return;
    }
    if (const Link* keyed = _settings.GetBattleSound(talent->UseSound)) Play(scope, keyed->Asset());
}

void BattleSoundController::Initialize() {
    // Made before Subscribe, which dereferences it. On a second call the assignment destroys the
    // old bag, so cues are not doubled.
    _subscriptions = std::make_unique<Platform::Reactive::CompositeDisposable>();
    Subscribe();
}

void BattleSoundController::Subscribe() {
    auto& bag = *_subscriptions;
    const Sound::SoundSettings& s = _settings;
    // A unit's cue: its view's own link (through the member pointer), else the default.
    auto unitCue = [this, &bag](BattleSoundEvent cue, const Link UnitViewTemplate::*own, const Link& fallback) {
        // `fallback` refers to the settings' own member: a link changed there later is used by the
        // next cue, and the settings must outlive the subscriptions.
        Streams::Subscribe<ViewPtr>(cue, [this, own, &fallback](const ViewPtr& view) {
            if (view == nullptr || IsMuted()) return;
            const UnitViewTemplate* look = LookOf(view);
            Play(std::any(view), look != nullptr && own != nullptr ? &(look->*own) : nullptr, fallback);
        }).AddTo(bag);
    };
    unitCue(BattleSoundEvent::Create, &UnitViewTemplate::CreateSound, s.BattleCreateSound);
    unitCue(BattleSoundEvent::AttackStart, &UnitViewTemplate::AttackStartSound, s.BattleAttackSound);
    unitCue(BattleSoundEvent::AttackImpact, &UnitViewTemplate::AttackImpactSound, s.BattleAttackSound);
    unitCue(BattleSoundEvent::Hit, &UnitViewTemplate::HitSound, s.BattleHitSound);
    unitCue(BattleSoundEvent::Death, &UnitViewTemplate::DeathSound, s.BattleDeathSound);
    Streams::Subscribe<ViewPtr, const ServerData::CardTalents*>(
        BattleSoundEvent::Talent,
        [this](const ViewPtr& view, const ServerData::CardTalents* const& talent) {
            if (!IsMuted()) PlayTalent(view, talent);
        })
        .AddTo(bag);
    // The null member pointer sends every view to the default.
    unitCue(BattleSoundEvent::LevelUp, nullptr, s.BattleLevelUpSound);
    auto sceneCue = [this, &bag](BattleSoundEvent cue, const Link& chain) {
        Streams::Subscribe<std::any>(cue, [this, &chain](const std::any& scope) {
            if (scope.has_value() && !IsMuted()) Play(scope, nullptr, chain);
        }).AddTo(bag);
    };
    sceneCue(BattleSoundEvent::PingEffect, s.BattlePingEffectSound);
    sceneCue(BattleSoundEvent::RoundWin, s.BattleRoundWinSound);
    sceneCue(BattleSoundEvent::RoundDefeat, s.BattleRoundDefeatSound);
}

}  // namespace ORV::Battle::Views
