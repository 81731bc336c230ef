#pragma once
// The battle's main window: nicknames and castle levels, the round hearts, both castle bars with
// their delayed damage underlay, the preparation countdown with its hurry-up pulse, the fight
// clock, the card panels, the ready and undo buttons, the co-op turn state and the connection
// indicator. It follows the master's round messages and the tutorial's UI events, and sends the
// player's readiness and undo. Every collaborator may be missing (a HUD opened before the battle
// is set up): what needs a missing one is skipped. Main thread only.

#include <any>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/logic/coords.h"
#include "battle/payloads/shop_card.h"
#include "battle/views/fx_pool.h"
#include "battle/units/unit_handle.h"
#include "battle_client/seams/placement_constraints.h"
#include "battle_client/views/screens/battle_card_info_context.h"
#include "battle_client/views/screens/damage_label_pool.h"
#include "battle_client/views/screens/opening_guard.h"
#include "platform/engine/component.h"
#include "platform/math/vector2.h"
#include "platform/promise/promise.h"
#include "platform/math/vector3.h"
#include "platform/reactive/reactive_property.h"
#include "platform/tween/tween.h"
#include "ui/binding/button_role.h"
#include "ui/binding/state_role.h"
#include "ui/screens/window.h"

namespace ORV::Data {
class Storage;
class BattleSettings;
class Tweaks;
class UserInfo;
}  // namespace ORV::Data
namespace ORV::Battle::Logic {
struct BattleUnitDamageInfo;
class BattleContext;
class BattleManager;
class Teams;
}  // namespace ORV::Battle::Logic
namespace ORV::Battle::Payloads {
struct SharedState;
class PlayerStartRoundData;
class PlayerEndRoundData;
class PlayerPickedData;
class SendSmileData;
}  // namespace ORV::Battle::Payloads
namespace ORV::Battle::Controllers {
struct HudPlayer;
class InputManager;
}
namespace ORV::Battle::Views {
class DeckWidget;
class DeckWidgets;
}  // namespace ORV::Battle::Views
namespace Platform::Tween {
class TweenPlayer;
}
namespace ORV::Battle::Managers {
class OpponentAnimationManager;
}
namespace Platform::Random {
class Generator;
}
namespace ORV::Battle::Grid {
class SlotManager;
}
namespace ServerData {
class Cards;
}

namespace ORV::Battle::Views::Screens {

class HudTutorialHud;

// Where a hit's number rises from: the attacker's hit-point label, and whose unit it is.
struct DamageAttacker {
    Platform::Math::Vector3 HpLabelPosition{};
    bool IsOpponent = false;
};

// What the HUD works with; Inject fills it from the scene's container.
struct HudDeps {
    ORV::Data::Storage* Storage = nullptr;
    const ORV::Data::BattleSettings* BattleSettings = nullptr;
    ORV::Data::Tweaks* Tweaks = nullptr;
    const ORV::Data::UserInfo* UserInfo = nullptr;
    Logic::BattleContext* Context = nullptr;
    Logic::BattleManager* Manager = nullptr;
    Logic::Teams* Teams = nullptr;
    Payloads::SharedState* SharedState = nullptr;
    const Controllers::HudPlayer* Player = nullptr;
    DeckWidgets* Decks = nullptr;
    // The teammate's hand as the HUD last received it; the HUD keeps its own when none is given.
    std::vector<Payloads::ShopCard>* TeammateShop = nullptr;
    // The opponents' reveal at a fight start: its length, which the shared state's fight timer
    // counts and the clock shows without, and its playing, which holds the clock. None: no reveal.
    const Managers::OpponentAnimationManager* Reveal = nullptr;
    // The shared effect pool the pings' effects come from (the battle settings' ping effect); a
    // pinged cell is showing until its effect ends. None, or no such effect: only the grid's
    // mark shows, and the cell is showing until the next round starts.
    Views::FxPool* Fx = nullptr;
    Platform::Tween::TweenPlayer* Tweens = nullptr;
    // The own squad's cells (the squad units on them) and the generator of new units' cells.
    Grid::SlotManager* Slots = nullptr;
    Platform::Random::Generator* Placement = nullptr;
    // The frame's pointer sample, read for the pings.
    const Controllers::InputManager* Input = nullptr;
    // The content card of a hand card; null for an unknown card.
    std::function<const ServerData::Cards*(std::int32_t cardId)> Cards;
    // The tutorial's view of this HUD, which the HUD attaches to while it is open; the scene's
    // container may go before the window.
    std::weak_ptr<HudTutorialHud> Tutorial;
    // The attacker of a hit; none for a unit gone.
    std::function<std::optional<DamageAttacker>(Logic::UnitHandle attacker)> Attacker;
};

class HudWindow final : public Platform::Engine::ComponentOf<HudWindow, Modules::UI::Window> {
public:
    static constexpr std::int32_t UndefinedPointerId = -100;
    using LabelPool = DamageLabelPool;

    HudWindow() = default;
    HudWindow(const HudWindow& other);

    // Seconds of game time before a castle bar's damage underlay catches up.
    float HpUnderlayDuration = 1.0F;

    void Construct(HudDeps deps);
    void Inject(Platform::DI::DiContainer& container) override;

    // ---- what tests and the tutorial read
    bool IsPreparation() const { return _isPreparation; }
    bool IsBadConnection() const { return _isBadConnection; }
    bool PreparationPaused() const { return _preparationPaused; }
    bool FightUndoClicksBlocked() const { return _fightUndoClicksBlocked; }
    bool HudDisabled() const { return _hudDisabled; }
    bool PingsDisabled() const { return _pingsDisabled; }
    bool SummonClicksDisabledByTutorial() const { return _summonClicksDisabledByTutorial; }
    bool SummonDragDisabledByTutorial() const { return _summonDragDisabledByTutorial; }
    bool FightButtonDisabledByTutorial() const { return _fightButtonDisabledByTutorial; }
    bool WasPicked() const { return _wasPicked; }
    bool TeammateWasPicked() const { return _teammateWasPicked; }
    std::int32_t RoundIndex() const { return _roundIndex; }
    std::int32_t PingsCount() const { return _pingsCount.Value(); }
    float PreparationPopupDelay() const { return _preparationPopupDelay; }
    bool PulseRunning() const { return _pulseTween.IsActive(); }
    Platform::Math::Vector3 MaxFieldObjectScale() const { return _maxFieldObjectScale; }
    // Every window state set since the window opened, in order (the window keeps only the last).
    const std::vector<Modules::UI::StateRole>& StateLog() const { return _stateLog; }
    DeckWidget* PlayerDeck() const { return _playerDeck; }
    DeckWidget* TeammateDeck() const { return _teammateDeck; }

    // The buttons' actions as the Fight and Cancel clicks run them, with their guards.
    void OnFightClick();
    void OnCancelClick();

    // ---- a hand card's widget, as its Select button's pointer streams call them
    void OnCardPress(const ServerData::Cards* card, const Payloads::ShopCard& shopCard);
    void OnCardRelease(Modules::UI::ReferenceView& view, const ServerData::Cards* card, const Payloads::ShopCard& shopCard);
    void OnCardClick(Modules::UI::ReferenceView& view, const ServerData::Cards* card, const Payloads::ShopCard& shopCard);
    void OnCardBeginDrag(Modules::UI::ReferenceView& view, const ServerData::Cards* card, const Payloads::ShopCard& shopCard,
                         std::int32_t pointerId, Platform::Math::Vector2 position);
    void OnCardDrag(std::int32_t pointerId, Platform::Math::Vector2 position);
    void OnCardEndDrag(Modules::UI::ReferenceView& view, const ServerData::Cards* card, const Payloads::ShopCard& shopCard,
                       std::int32_t pointerId);
    bool CardClickBlocked() const { return _cardClickBlocked; }
    std::int32_t DraggingPointerId() const { return _draggingPointerId; }
    bool CardPressPending() const { return _cardPointerDownTime > 0.0; }
    bool CardsDeckShown() const { return _cardsDeckShown; }

    // A pointer release on the cell (none: off the field): a co-op ping for the teammate.
    void ConsiderPing(const Logic::Coords& cell);
    const std::vector<Logic::Coords>& PingsShowing() const { return _pingsShowing; }
    // The ping effects on screen, in the order they were shown.
    std::vector<const PooledFx*> PingEffects() const;

    // A press on the emote plate's cell of that index; the plate shows no other.
    void SendSmile(std::int32_t index);
    bool PlateUnfolded() const { return _plateUnfolded; }

    // The floating damage numbers of the developer switch; the attackers are found in the
    // battle's units unless a lookup is given.
    const LabelPool& DamageLabels() const { return _damageLabelPool; }
    void SetAttackerLookup(std::function<std::optional<DamageAttacker>(Logic::UnitHandle)> lookup) {
        _deps.Attacker = std::move(lookup);
    }

    // A press on a nickname: that player's deck beside it.
    void OnNicknamePress(Modules::UI::ButtonRole role);

protected:
    void OnOpen(const std::any& context) override;
    void OnClose() override;
    void OnInternalDestroy() override {
        _opening.End();
        DetachTutorial();
    }
    void Update() override;

private:
    void Subscribe();
    void DetachTutorial();
    void State(Modules::UI::StateRole role);
    bool IsCoop() const;
    bool IsTutorial() const;

    void RefreshPrices();
    void OnCastleHp(bool own);
    void DrawBar(bool own);
    void RefreshCastleNumbers();
    void OnRoundTrip();
    void OnTeamsReady();
    void OnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnOwnRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnTeammateRoundStarted(const Payloads::PlayerStartRoundData& data);
    void OnPlayerPicked(const Payloads::PlayerPickedData& data);
    void SetIsPicked(bool isPicked);
    void OnPreparationFinished();
    void OnRoundFinished(const Payloads::PlayerEndRoundData& data);
    void OnFightReady(std::int32_t playerId);
    void OnEnableHud();
    void ShowReadyButton();
    void Ready();
    void Undo();

    void ResetTimerText();
    float GetPrepareTimer() const;
    void ShowPrepareSeconds(float seconds);
    void ShowFightClock(float seconds);
    void StopPulse();
    bool StepPopupDelay(float deltaTime);
    void LoseHeart(Modules::UI::ContainerRole hearts);
    void ShowPanel(DeckWidget* deck, bool unlocked);
    void SetPanelLock(DeckWidget* deck, bool unlocked, bool cardsToo);
    std::int32_t SelfId() const;
    void WireCard(Modules::UI::ReferenceView& view, const ServerData::Cards* card, const Payloads::ShopCard& shopCard);
    bool HasSquadUnit(std::int32_t uniqId) const;
    // The content cards the panel handed over with its widgets, then the store's.
    void RememberCard(std::int32_t cardId, const ServerData::Cards* card);
    const ServerData::Cards* CardOf(std::int32_t cardId) const;
    bool InHand(const Payloads::ShopCard& shopCard) const;
    bool HandleCardLongPress();
    void OnDebugUseBattleCard();
    static double RealTime();
    void SetPlate(bool unfolded);
    void HandlePointer();
    bool SomeonePicked() const;
    void ShowPing(const Logic::Coords& cell);
    // Cells whose effect has ended stop showing; with `roundStart` so do those without one.
    void DropEndedPings(bool roundStart);
    void OnTeammatePing(const Logic::Coords& cell);
    void OnSmileReceived(const Payloads::SendSmileData& data);
    Platform::Promises::Promise<> ShowSmile(Modules::UI::ContainerRole where, std::int32_t index);
    void OnUnitDamage(const Logic::BattleUnitDamageInfo& info);

    HudDeps _deps;

    std::int32_t _roundIndex = 0;
    std::int32_t _draggingPointerId = UndefinedPointerId;
    bool _wasPicked = false;
    bool _hudDisabled = false;
    bool _pingsDisabled = false;
    bool _isPreparation = false;
    bool _isBadConnection = false;
    bool _cardClickBlocked = false;
    bool _preparationPaused = false;
    bool _teammateWasPicked = false;
    bool _fightUndoClicksBlocked = false;
    bool _summonDragDisabledByTutorial = false;
    bool _fightButtonDisabledByTutorial = false;
    bool _summonClicksDisabledByTutorial = false;
    bool _redPhaseApplied = false;
    float _preparationPopupDelay = -1.0F;
    double _cardPointerDownTime = 0.0;
    std::optional<BattleCardInfoContext> _cardInfoContext;
    float _castleHpEffectTime = -1.0e9F;
    float _opponentCastleHpEffectTime = -1.0e9F;

    Platform::Engine::GameObject* _playerMask = nullptr;
    Platform::Engine::GameObject* _opponentMask = nullptr;
    float _playerMaskWidth = 0.0F;
    float _opponentMaskWidth = 0.0F;
    DeckWidget* _playerDeck = nullptr;
    DeckWidget* _teammateDeck = nullptr;
    Modules::UI::ReferenceView* _fightLayer = nullptr;
    Platform::Tween::Tween _pulseTween;
    std::vector<Payloads::ShopCard> _ownTeammateShop;
    std::vector<std::pair<std::int32_t, const ServerData::Cards*>> _knownCards;

    Platform::Math::Vector3 _maxFieldObjectScale = Platform::Math::Vector3::One();
    Platform::Reactive::ReactiveProperty<std::int32_t> _pingsCount{0};
    bool _cardsDeckShown = false;
    bool _touchCancelled = false;
    bool _plateUnfolded = false;
    std::vector<Logic::Coords> _pingsShowing;
    struct PingEffect {
        Logic::Coords Cell{};
        FxHandle Fx{};
    };
    std::vector<PingEffect> _pingEffects;
    std::optional<Controllers::PlacementConstraints> _constraints;
    LabelPool _damageLabelPool;

    bool _opened = false;
    std::vector<Modules::UI::StateRole> _stateLog;
    OpeningGuard _opening;
};

}  // namespace ORV::Battle::Views::Screens
