/*
 * Keeps pooled views for squad units and moves, scales and shows them through tweens. The pool and
 * the unit that shows a view share its ownership, so a reference count of one marks a view as
 * free: Take hands out a shared pointer and Release drops the unit's. Moves and scalings are
 * tweens keyed by the address of the view's position or scale, and a new one first kills the one
 * under the same key. Initialize warms the effects and waits for TeamsReady, whose handler fills
 * the pool from the decks.
 */
#include "battle_client/views/placement_views.h"

#include <string>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/squad_unit.h"
#include "battle/players/player.h"
#include "battle/views/battle_utils.h"
#include "battle/views/fx_pool.h"
#include "battle/views/unit_view.h"
#include "core/events/streams.h"
#include "data/facts/battle_settings.h"
#include "data/tables/cards.h"
#include "platform/tween/tweener.h"

namespace ORV::Battle::Views {

namespace {

using Modules::Streams::Core::Streams;
using Platform::Math::Vector3;
namespace Tw = Platform::Tween;

// Null both for a unit without a view and for one whose view is another implementation of the
// interface, so callers test the result before using it.
UnitView* ViewOf(const Grid::SquadUnit& unit) { return dynamic_cast<UnitView*>(unit.View.get()); }

// A zero-length tween still waits for the next step; these land at once.
constexpr float Instant = 0.0F;

}  // namespace

// _tweens reads the member _deps, not the moved-from parameter, which works only while _deps is
// declared before _tweens.
PlacementViews::PlacementViews(PlacementViewsDeps deps)
    : _deps(std::move(deps)), _tweens(_deps.Views.Tweens != nullptr ? _deps.Views.Tweens : &Tw::TweenPlayer::Default()) {}

PlacementViews::~PlacementViews() {
    // The subscription ends first, so TeamsReady can no longer start a preload on a pool that is
    // going away.
    Dispose();
    // Their callbacks name the views and the grid, which go with the scene.
    for (auto& [card, views] : _pool) {
        // The player can outlive this object, being the default one or the caller's, so the tweens
        // have to be killed here.
        for (auto& view : views) StopTweens(*view);
    }
}

void PlacementViews::Initialize() {
    WarmUpEffects();
    _subscriptions.Add(Streams::Subscribe(UiEvent::TeamsReady, [this] { PreloadDecks(); }));
}

void PlacementViews::WarmUpEffects() {
    if (_deps.Views.Fx == nullptr || _deps.Settings == nullptr) return;
    const Data::BattleSettings& s = *_deps.Settings;
    for (const auto* link : {&s.FxEnemyAppearStationary, &s.FxEnemyAppearNew, &s.DamageEffectPrefab,
                             &s.MortalDeathEffectPrefab, &s.DeathEffectFrontPrefab, &s.DeathEffectBackPrefab,
                             &s.CastleDamageEffectPrefab, &s.PingEffectPrefab, &s.BuffIndicatorPrefab}) {
        if (link->Path.empty()) continue;
        // A path the pool already knows keeps its registration; EffectSeconds applies to new paths
        // only.
        if (!_deps.Views.Fx->Has(link->Path)) _deps.Views.Fx->Register(link->Path, _deps.Views.EffectSeconds, 1);
        _deps.Views.Fx->Return(_deps.Views.Fx->Take(link->Path));
    }
}

void PlacementViews::PreloadDecks() {
    if (_deps.Manager == nullptr) return;
    for (const auto& player : _deps.Manager->Players) {
        if (!player) continue;
        for (const auto& entry : player->Deck) {
            // The entry's own card wins; the lookup by id serves entries without one, and with
            // neither the entry is skipped.
            const ServerData::Cards* card = entry.Card != nullptr ? entry.Card : _deps.Cards ? _deps.Cards(entry.CardId) : nullptr;
            if (card == nullptr || card->Prefab.empty() || LookOf(*card) == nullptr) continue;
            // A card a view of which is free already needs no other.
            if (auto view = Free(*card)) {
                // The local pointer dies at the end of this pass, which brings the count back to
                // one. A deck of 1, 1, 2 therefore makes two views: the second 1 finds the first
                // one's view free.
                view->Init(*card);
                view->Release();
            }
        }
    }
}

const UnitViewTemplate* LookOf(const PlacementViewsSetup& setup, const UnitViewTemplate& plain, const ServerData::Cards& card) {
    if (!setup.Looks) return &plain;
    return setup.Looks(card);
}

std::shared_ptr<UnitView> MakeUnitView(const PlacementViewsSetup& setup, const UnitViewTemplate& plain, UnitViewDeps deps,
                                       const ServerData::Cards& card) {
    const UnitViewTemplate* look = LookOf(setup, plain, card);
    if (look == nullptr) return nullptr;
    // The setup overwrites these three whatever the caller put in deps; context, settings and
    // camera pass through.
    deps.Fx = setup.Fx;
    deps.HpInCell = setup.HpInCell;
    deps.Durations = setup.Durations;
    return std::make_shared<UnitView>(*look, std::move(deps));
}

const UnitViewTemplate* PlacementViews::LookOf(const ServerData::Cards& card) const {
    return Views::LookOf(_deps.Views, _defaultLook, card);
}

std::shared_ptr<UnitView> PlacementViews::Free(const ServerData::Cards& card) {
    auto& views = _pool[card.Id];
    // Bound by reference on purpose: a copy in the loop would itself raise the count to two, and
    // no view would ever look free.
    for (const auto& view : views) {
        // Free: no unit holds it any more.
        if (view.use_count() == 1) return view;
    }
    UnitViewDeps deps;
    deps.Context = _deps.Context;
    deps.Settings = _deps.Settings;
    deps.Camera = _deps.Camera;
    auto view = MakeUnitView(_deps.Views, _defaultLook, std::move(deps), card);
    if (view == nullptr) return nullptr;
    views.push_back(std::move(view));
    ++_made;
    // The returned copy raises the count to two, so the view is taken from here on, even before a
    // unit holds it.
    return views.back();
}

std::size_t PlacementViews::InUse() const {
    std::size_t count = 0;
    for (const auto& [card, views] : _pool) {
        for (const auto& view : views) count += view.use_count() > 1 ? 1 : 0;
    }
    return count;
}

std::shared_ptr<Grid::ISquadUnitView> PlacementViews::Take(const Grid::ScreenCardInfo& info) {
    if (info.Card == nullptr) return nullptr;
    auto view = Free(*info.Card);
    if (!view) return nullptr;
    view->Init(*info.Card);
    view->SetUniqId(info.ShopCard.UniqId);
    view->SetMergeLevel(0);
    view->ShowFace(Logic::UnitFace::Back, -1);
    view->PlayDefaultIdle();
    return view;
}

void PlacementViews::StopTweens(UnitView& view) {
    // Tweens are killed by target, and stopping a move leaves a scaling running, so a view going
    // back to the pool needs all three calls.
    Tweens().Kill(&view);
    Tweens().Kill(&view.Position);
    Tweens().Kill(&view.Scale);
}

void PlacementViews::Release(Grid::SquadUnit& unit) {
    if (UnitView* view = ViewOf(unit)) {
        // Stopped while the unit still exists, because a move's callbacks hold its raw pointer,
        // and a pooled view must not go on moving under its next unit.
        StopTweens(*view);
        if (view->IsShown()) view->Release();
    }
    // Dropping the unit's reference is what makes the view free again for the next Take.
    unit.View.reset();
}

void PlacementViews::Place(Grid::SquadUnit& unit, Vector3 position) {
    UnitView* view = ViewOf(unit);
    if (view == nullptr) return;
    // The killed move never completes, so its promise stays pending; nobody may rely on a
    // placement to settle it.
    Tweens().Kill(&view->Position);
    view->SetPosition(position);
}

Platform::Promises::Promise<> PlacementViews::MoveTo(Grid::SquadUnit& unit, Vector3 position, float seconds) {
    UnitView* view = ViewOf(unit);
    if (view == nullptr) return Platform::Promises::Promise<>::Resolved();
    Tweens().Kill(&view->Position);
    // The unit drawn above or below its neighbours as it passes them; a released view's tweens
    // are stopped before its unit goes.
    auto sort = [this, moving = &unit] {
        _sorting.assign(1, moving);
        _deps.Slots.UpdateSortingLayers(_sorting);
    };
    if (seconds <= Instant) {
        view->SetPosition(position);
        sort();
        return Platform::Promises::Promise<>::Resolved();
    }
    Platform::Promises::Promise<> arrived;
    // The lambdas hold a raw view pointer, valid because the pool never drops a view before the
    // destructor has killed the tweens.
    Tw::To<Vector3>([view] { return view->Position; }, [view](Vector3 p) { view->SetPosition(p); }, position, seconds,
                    Tweens())
        .SetTarget(&view->Position)
        .OnUpdate(sort)
        .OnComplete([sort, arrived] {
            // Sorted once more at the final height, and only then settled, so whoever waits finds
            // the unit in place and in order.
            sort();
            if (arrived.IsPending()) arrived.Resolve();
        });
    return arrived;
}

void PlacementViews::ScaleTo(Grid::SquadUnit& unit, bool shown, float seconds) {
    UnitView* view = ViewOf(unit);
    if (view == nullptr) return;
    Tweens().Kill(&view->Scale);
    const Vector3 end = shown ? view->MaxScale : Vector3{0, 0, 0};
    if (seconds <= Instant) {
        view->Scale = end;
        return;
    }
    Tw::To<Vector3>([view] { return view->Scale; }, [view](Vector3 s) { view->Scale = s; }, end, seconds, Tweens())
        .SetTarget(&view->Scale);
}

void PlacementViews::PlayLevelUp(Grid::SquadUnit& unit) {
    if (UnitView* view = ViewOf(unit)) view->PlayLevelUp();
}

void PlacementViews::Appear(Grid::SquadUnit& unit) {
    UnitView* view = ViewOf(unit);
    if (view == nullptr) return;
    // A second appearance starts over instead of running beside the first.
    Tweens().Kill(view);
    Tweens().Kill(&view->Scale);
    // Default settings stand in when there are none, so the animation still runs; the static is
    // built once, on first use.
    static const Data::BattleSettings noSettings;
    BattleUtils::AnimateSquadUnitAppear(unit, _deps.Slots, _deps.Settings != nullptr ? *_deps.Settings : noSettings,
                                        Tweens());
    // The cast fixes the payload type to the interface pointer, the type a listener names when it
    // subscribes.
    Streams::Raise(BattleSoundEvent::Create, static_cast<Logic::IUnitView*>(view));
}

void PlacementViews::SetMovableLook(Grid::SquadUnit& unit, bool movable) {
    if (UnitView* view = ViewOf(unit)) view->SetIsMovable(movable);
}

}  // namespace ORV::Battle::Views
