#pragma once
// The unit views the squad placement shows: one pooled view per card template, taken for a
// bought, dragged or woken unit and given back when the unit goes; moves and scales as tweens
// on the given player, a move keeping the view's drawing order in step with its height; the
// appear flash and scale-in of a bought unit with its creation sound. At start the battle's
// effects are warmed up in the shared effect pool, and once the teams are seated every deck
// card's view is made and given back, so that no purchase makes a view or an effect. It only
// draws: nothing here reaches the battle's state. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/grid/slot_manager.h"
#include "battle/units/unit_view.h"
#include "battle/views/unit_view.h"
#include "battle/views/unit_view_template.h"
#include "battle_client/seams/placement_views.h"
#include "platform/di/initializable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/tween/tween_player.h"

namespace ORV::Data {
class BattleSettings;
}
namespace ORV::Battle::Logic {
class BattleContext;
class BattleManager;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Views {

class FxPool;
class UnitView;
struct CameraState;

// What the scene's caller gives the views.
struct PlacementViewsSetup {
    // The shared effect pool, which the session's battle scene ticks and the HUD's pings take
    // their effects from as well; none: no effects.
    FxPool* Fx = nullptr;
    // The card's view template; none: the card has no view to load. Absent: one plain template
    // for every card.
    std::function<const UnitViewTemplate*(const ServerData::Cards&)> Looks{};
    // Animation lengths as the simulation reads them.
    Logic::UnitSkeleton Durations{};
    std::int32_t HpInCell = 0;
    // Null: the default player.
    Platform::Tween::TweenPlayer* Tweens = nullptr;
    // Seconds a warmed-up effect lives, for a template the pool did not know yet.
    float EffectSeconds = 0.5F;
};

// The look the setup gives a card: `plain` when the setup names no looks; none when the card has
// no view to load.
const UnitViewTemplate* LookOf(const PlacementViewsSetup& setup, const UnitViewTemplate& plain, const ServerData::Cards& card);

// A new view of the card by its look, drawn with the setup's effects, hit-point cells and
// animation lengths; `deps` gives the battle's context, settings and camera. None: no look.
std::shared_ptr<UnitView> MakeUnitView(const PlacementViewsSetup& setup, const UnitViewTemplate& plain, UnitViewDeps deps,
                                       const ServerData::Cards& card);

struct PlacementViewsDeps {
    Grid::SlotManager& Slots;
    // The battle's phase and the field scale of its mode.
    const Logic::BattleContext* Context = nullptr;
    // The effects' names; none: no effect is warmed up, the appear flash has no name.
    const Data::BattleSettings* Settings = nullptr;
    // The players whose decks are preloaded when the teams are ready.
    const Logic::BattleManager* Manager = nullptr;
    Grid::CardLookup Cards{};
    const CameraState* Camera = nullptr;
    PlacementViewsSetup Views{};
};

class PlacementViews final : public Controllers::IPlacementViews,
                             public Platform::DI::IInitializable,
                             public Platform::Reactive::IDisposable {
public:
    explicit PlacementViews(PlacementViewsDeps deps);
    ~PlacementViews() override;
    PlacementViews(const PlacementViews&) = delete;
    PlacementViews& operator=(const PlacementViews&) = delete;

    // Warms the effects up and waits for the teams.
    void Initialize() override;
    void Dispose() override { _subscriptions.Dispose(); }

    std::shared_ptr<Grid::ISquadUnitView> Take(const Grid::ScreenCardInfo& card) override;
    void Release(Grid::SquadUnit& unit) override;
    void Place(Grid::SquadUnit& unit, Platform::Math::Vector3 position) override;
    Platform::Promises::Promise<> MoveTo(Grid::SquadUnit& unit, Platform::Math::Vector3 position, float seconds) override;
    void ScaleTo(Grid::SquadUnit& unit, bool shown, float seconds) override;
    void PlayLevelUp(Grid::SquadUnit& unit) override;
    void Appear(Grid::SquadUnit& unit) override;
    void SetMovableLook(Grid::SquadUnit& unit, bool movable) override;

    // One instance of each battle effect taken from the pool and given back at once.
    void WarmUpEffects();
    // Every deck card with a view template gets one view made and given back.
    void PreloadDecks();

    // Views made so far, and those units hold now.
    std::size_t Made() const { return _made; }
    std::size_t InUse() const;

private:
    std::shared_ptr<UnitView> Free(const ServerData::Cards& card);
    const UnitViewTemplate* LookOf(const ServerData::Cards& card) const;
    void StopTweens(UnitView& view);
    Platform::Tween::TweenPlayer& Tweens() const { return *_tweens; }

    PlacementViewsDeps _deps;
    Platform::Tween::TweenPlayer* _tweens;
    // For cards without a template of their own when there is no template function.
    UnitViewTemplate _defaultLook;
    // By card id, in the order they were made; a view no unit holds is free.
    std::map<std::int32_t, std::vector<std::shared_ptr<UnitView>>> _pool;
    std::size_t _made = 0;
    // Reused by the moves' drawing order.
    std::vector<Grid::SquadUnit*> _sorting;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Battle::Views
