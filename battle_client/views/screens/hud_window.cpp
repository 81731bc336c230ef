/*
 * Runs the battle HUD from opening to closing. OnOpen draws the first state, fills the decks and
 * calls Subscribe, which ties values, room messages and UI events to handlers kept in WhileOpened.
 * Update then drives countdowns, pings and long presses, while card gestures go from WireCard
 * through the press, drag and release handlers to events raised for others to act on. The handlers
 * share flags for preparation, turns taken, blocked clicks and the dragging pointer, so one path
 * decides what another accepts. Dependencies must be supplied before OnOpen, and delayed callbacks
 * are bound to _opening, which OnClose ends.
 */
#include "battle_client/views/screens/hud_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/units/battle_unit.h"
#include "battle/units/battle_unit_records.h"
#include "battle/views/opponent_animation_manager.h"
#include "battle/views/unit_view.h"
#include "battle/grid/screen_card_info.h"
#include "battle/grid/slot_manager.h"
#include "battle/grid/squad_unit.h"
#include "battle_client/input/input_manager.h"
#include "battle_client/seams/buy_card_unit_info.h"
#include "battle_client/seams/card_drag_info.h"
#include "battle_client/seams/hud_player.h"
#include "battle_client/seams/placement_constraints.h"
#include "battle_client/views/deck_widget.h"
#include "battle_client/views/deck_widgets.h"
#include "battle_client/seams/teammate_shop.h"
#include "battle_client/views/screens/hud_tutorial_hud.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/waits.h"
#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "platform/random/generator.h"
#include "platform/ui/button.h"
#include "platform/di/di_container.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_data.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tweener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Battle::Views::Screens {

using Modules::Streams::Core::Streams;
using Modules::UI::ButtonRole;
using Modules::UI::ContainerRole;
using Modules::UI::InnerRefRole;
using Modules::UI::ObjectRole;
using Modules::UI::SliderRole;
using Modules::UI::StateRole;
using Modules::UI::TextRole;
using Platform::Math::Vector3;

namespace {

// Scale at which the hurry-up pulse of the prepare timer starts. The tween goes on to its square,
// so the label swings between 1.5 and 2.25.
constexpr float PulseScale = 1.5F;
// Length of one leg of the pulse. Two legs, out and back, take one second, which is why the loop
// count in Update is twice the seconds left.
constexpr float PulseStep = 0.5F;

// Packs what the drag events carry: a copy of the shop entry, but bare pointers to the card and
// its widget, so both must outlive whoever holds the result.
std::shared_ptr<ORV::Battle::Grid::ScreenCardInfo> ScreenCard(Modules::UI::ReferenceView& view, const ServerData::Cards* card,
                                                              const ORV::Battle::Payloads::ShopCard& shopCard) {
    auto screen = std::make_shared<ORV::Battle::Grid::ScreenCardInfo>();
    screen->Card = card;
    screen->ShopCard = shopCard;
    screen->CardView = &view;
    return screen;
}

// Rounds up so that a countdown reaches 0 just when the time is gone: 3.0 gives "3", 2.1 also
// gives "3" and 0.2 still gives "1".
std::string Ceil(float seconds) { return std::to_string(static_cast<long long>(std::ceil(seconds))); }

// Drops fractions and treats negative time as zero: 125.9 becomes 125 and prints "02:05", while -3
// prints "00:00". Minutes are not wrapped into hours, so 6000 seconds print "100:00".
std::string Clock(float seconds) {
    const auto total = static_cast<long long>(std::max(0.0F, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
    return text;
}

// A missing object or one without a rect counts as zero width, which lets OnOpen measure the masks
// without checking them first.
float Width(Platform::Engine::GameObject* object) {
    if (object == nullptr) return 0.0F;
    auto* rect = object->GetComponent<Platform::UI::RectTransform>();
    return rect != nullptr ? rect->SizeDelta().X : 0.0F;
}

}  // namespace

// Besides what the base copies, a copy takes over the underlay duration and the dependencies.
// State of an opening, such as pings, the pointer being dragged or deck pointers, is not carried
// across.
HudWindow::HudWindow(const HudWindow& other)
    : ComponentOf(other), HpUnderlayDuration(other.HpUnderlayDuration), _deps(other._deps) {}

// Replaces the whole set rather than merging: a field left empty in the argument also clears what
// was there before.
void HudWindow::Construct(HudDeps deps) { _deps = deps; }

// Collects the services the container knows and passes them to Construct. Most are kept as bare
// pointers taken out of the resolved handles, so something else has to own them for as long as the
// window uses them. A service that is not registered stays null, and the methods that need it skip
// that part of their work.
void HudWindow::Inject(Platform::DI::DiContainer& container) {
    Window::Inject(container);
    HudDeps deps;
    deps.Storage = container.TryResolve<ORV::Data::Storage>().get();
    deps.BattleSettings = container.TryResolve<ORV::Data::BattleSettings>().get();
    deps.Tweaks = container.TryResolve<ORV::Data::Tweaks>().get();
    deps.UserInfo = container.TryResolve<ORV::Data::UserInfo>().get();
    deps.Context = container.TryResolve<Logic::BattleContext>().get();
    deps.Manager = container.TryResolve<Logic::BattleManager>().get();
    deps.Teams = container.TryResolve<Logic::Teams>().get();
    deps.SharedState = container.TryResolve<Payloads::SharedState>().get();
    deps.Player = container.TryResolve<Controllers::HudPlayer>().get();
    deps.Decks = container.TryResolve<DeckWidgets>().get();
    deps.Tweens = container.TryResolve<Platform::Tween::TweenPlayer>().get();
    deps.Slots = container.TryResolve<Grid::SlotManager>().get();
    deps.Input = container.TryResolve<Controllers::InputManager>().get();
    deps.Placement = container.TryResolve<Platform::Random::Generator>().get();
    deps.Reveal = container.TryResolve<Managers::OpponentAnimationManager>().get();
    deps.Fx = container.TryResolve<Views::FxPool>().get();
    // Points at the card list inside the shared shop, not at a copy, so what
    // OnTeammateRoundStarted writes is visible to others who read that shop. Without a shop,
    // OnOpen substitutes a list of the window's own.
    if (auto shop = container.TryResolve<Controllers::TeammateShop>()) deps.TeammateShop = &shop->Shop.Cards;
    // Kept weakly, which is why OnOpen and DetachTutorial lock it first: the HUD does not keep the
    // tutorial's object alive.
    deps.Tutorial = container.TryResolve<HudTutorialHud>();
    if (auto* storage = deps.Storage) {
        // The table is asked for at each lookup instead of being captured, so a table that storage
        // gets after injection is still found.
        deps.Cards = [storage](std::int32_t id) -> const ServerData::Cards* {
            const auto* table = storage->Cards();
            return table != nullptr ? table->Find(id) : nullptr;
        };
    }
    if (auto* manager = deps.Manager) {
        // Turns a unit handle into a small snapshot by value, so the caller holds no pointer to
        // the unit. A handle the manager no longer resolves gives nullopt, and OnUnitDamage then
        // shows no label.
        deps.Attacker = [manager](Logic::UnitHandle handle) -> std::optional<DamageAttacker> {
            const Logic::BattleUnit* unit = manager->Get(handle);
            if (unit == nullptr) return std::nullopt;
            DamageAttacker attacker;
            attacker.IsOpponent = unit->IsOpponent;
            attacker.HpLabelPosition = unit->LogicPosition;
            // The number rises from the hit-point bar that holds the label.
            if (const auto* view = dynamic_cast<const Views::UnitView*>(&unit->View())) {
                const Vector3 holder = view->Look().HpDividersPosition;
                // The divider position is relative to the view, so each axis is scaled before the
                // view's position is added: position X 2, scale X 0.5 and holder X 1 give 2.5. A
                // negative scale mirrors the offset.
                attacker.HpLabelPosition = {view->Position.X + view->Scale.X * holder.X,
                                            view->Position.Y + view->Scale.Y * holder.Y,
                                            view->Position.Z + view->Scale.Z * holder.Z};
            }
            return attacker;
        };
    }
    Construct(deps);
}

// Without a battle context the fight counts as one on one, so the turn handling between teammates
// stays off.
bool HudWindow::IsCoop() const { return _deps.Context != nullptr && _deps.Context->IsCoop(); }
bool HudWindow::IsTutorial() const { return _deps.Context != nullptr && _deps.Context->IsTutorialFight; }

// The id that incoming payloads are compared with to tell this player's messages from others'. The
// HUD's own player is preferred, the teams' Self is the fallback, and 0 is returned when neither
// is present.
std::int32_t HudWindow::SelfId() const {
    if (_deps.Player != nullptr) return _deps.Player->PlayerId;
    if (_deps.Teams != nullptr && _deps.Teams->Self != nullptr) return _deps.Teams->Self->PlayerId;
    return 0;
}

// Records the role before applying it, so the log holds the requested states in call order even
// where applying one has no effect. OnOpen empties the log.
void HudWindow::State(StateRole role) {
    _stateLog.push_back(role);
    (void)SetState(role);
}

// The order matters here: _opening begins before anything is bound to it, the fallback shop is set
// before the teammate's deck receives it, and the tutorial is attached last.
void HudWindow::OnOpen(const std::any& /*context*/) {
    _opening.Begin();
    _opened = true;
    _stateLog.clear();
    _fightLayer = GetInnerRef(InnerRefRole::Fight);
    // Ping effects use this scale. It stays at one when the settings or the mode's entry are
    // missing, so effects are then shown unscaled instead of vanishing.
    _maxFieldObjectScale = Vector3::One();
    if (_deps.BattleSettings != nullptr && _deps.Context != nullptr) {
        if (const auto* mode = _deps.BattleSettings->GetFightModeInfo(_deps.Context->FightMode())) {
            _maxFieldObjectScale = Vector3::One() * mode->FieldScale;
        }
    }
    _cardsDeckShown = false;
    State(StateRole::HideCards);

    Subscribe();

    const ServerData::GameSettings* game = _deps.Storage != nullptr ? _deps.Storage->GameSettings() : nullptr;
    // Both rows are cleared first, so reopening does not add to old hearts. Each side gets as many
    // active hearts as rounds are needed to win: with a count of 3 there are three, and LoseHeart
    // later puts them out singly. Without game settings the rows stay empty.
    for (const ContainerRole role : {ContainerRole::PlayerHearts, ContainerRole::OpponentHearts}) {
        auto* hearts = GetContainer(role);
        if (hearts == nullptr) continue;
        hearts->Clear();
        for (std::int32_t i = 0; game != nullptr && i < game->WinRoundsCount; ++i) {
            if (auto* heart = hearts->AddInstance<Modules::UI::ReferenceView>()) (void)heart->SetState(StateRole::Active);
        }
    }

    State(StateRole::Prepare);
    if (IsTutorial()) State(StateRole::Tutorial);

    if (auto* plate = GetContainer(ContainerRole::Plate); plate != nullptr && _deps.BattleSettings != nullptr) {
        plate->Clear();
        // The cell's place on the plate is the emote's index in the settings list. The handler
        // captures that number, SendSmile sends it and the receiving side looks it up in its own
        // list, so the order must not be changed here.
        for (std::size_t i = 0; i < _deps.BattleSettings->Smiles.size(); ++i) {
            auto* cell = plate->AddInstance<Modules::UI::ReferenceView>();
            if (cell == nullptr) break;
            const auto& smile = _deps.BattleSettings->Smiles[i];
            if (cell->HasImage(Modules::UI::ImageRole::Icon)) cell->SetImage(Modules::UI::ImageRole::Icon, smile.PlateImage.Get());
            if (auto* select = cell->GetButton(ButtonRole::Select)) {
                const auto index = static_cast<std::int32_t>(i);
                WhileOpened->Add(select->SubscribePointerDown([this, index] { SendSmile(index); }));
            }
        }
    }

    State(IsCoop() ? StateRole::TwoByTwo : StateRole::OneOnOne);
    _playerMask = GetObject(ObjectRole::PlayerHpMask);
    _opponentMask = GetObject(ObjectRole::OpponentHpMask);
    // The widths measured now stand for a full bar. The delayed step in OnCastleHp multiplies them
    // by the share of hit points left.
    _playerMaskWidth = Width(_playerMask);
    _opponentMaskWidth = Width(_opponentMask);

    _playerDeck = _deps.Decks != nullptr ? _deps.Decks->Get(DeckWidgets::PlayerDeck) : nullptr;
    _teammateDeck = _deps.Decks != nullptr ? _deps.Decks->Get(DeckWidgets::TeammateDeck) : nullptr;
    // From here on the shop pointer is not null. OnTeammateRoundStarted relies on this and writes
    // through it without a check.
    if (_deps.TeammateShop == nullptr) _deps.TeammateShop = &_ownTeammateShop;
    // The deck receives the address of the live hand and a callback that wires up card widgets. If
    // the panel, the deck or the player is missing, the hand is not set up, and the other parts of
    // the HUD still work.
    if (auto* self = GetInnerRef(InnerRefRole::Self); self != nullptr && _playerDeck != nullptr && _deps.Player != nullptr) {
        _playerDeck->Init(
            *self,
            _opening.Bind(std::function<void(Modules::UI::ReferenceView&, const ServerData::Cards*, const Payloads::ShopCard&)>(
                [this](Modules::UI::ReferenceView& view, const ServerData::Cards* card, const Payloads::ShopCard& shopCard) {
                    WireCard(view, card, shopCard);
                })),
            _deps.Player->Hand);
    }
    // The teammate's deck gets an empty callback, so no press or drag handlers are attached to its
    // cards from here: they are for looking at.
    if (auto* mate = GetInnerRef(InnerRefRole::Teammate); mate != nullptr && _teammateDeck != nullptr) {
        _teammateDeck->Init(*mate, {}, _deps.TeammateShop);
    }

    State(StateRole::ConnectionGood);
    // Attached at the end because the tutorial reads the player's deck through this window, and
    // that pointer has been set by now.
    if (auto tutorial = _deps.Tutorial.lock()) tutorial->Attach(this);
}

// Detaches only if this window is still the one attached, so closing an older HUD cannot cut off a
// newer one that has attached itself in the meantime.
void HudWindow::DetachTutorial() {
    if (auto tutorial = _deps.Tutorial.lock(); tutorial != nullptr && tutorial->Attached() == this) tutorial->Attach(nullptr);
}

// The subscriptions go into WhileOpened, in the numbered order of the groups below. It runs inside
// OnOpen before the masks and decks are looked up, so a handler called at once must cope with
// those not being set yet.
void HudWindow::Subscribe() {
    auto& group = *WhileOpened;
    auto& player = _deps.Player;
    // 0-11: observable values, each drawn at once.
    if (player != nullptr) {
        for (auto* value : {player->Summons, player->Money}) {
            if (value != nullptr) group.Add(value->Subscribe([this](const std::int32_t&) { RefreshPrices(); }));
        }
        RefreshPrices();
        if (player->CastleHp != nullptr) {
            group.Add(player->CastleHp->Subscribe([this](const std::int32_t&) { OnCastleHp(true); }));
        }
        if (player->OpponentCastleHp != nullptr) {
            group.Add(player->OpponentCastleHp->Subscribe([this](const std::int32_t&) { OnCastleHp(false); }));
        }
        // Draws both castles as they stand now, without waiting for the first change.
        OnCastleHp(true);
        OnCastleHp(false);
    }
    group.Add(_pingsCount.Subscribe([this](const std::int32_t& count) { SetText(TextRole::PingsCount, std::to_string(count)); }));
    if (_deps.Tweaks != nullptr) {
        group.Add(_deps.Tweaks->VisualizeHpInBattle.Subscribe([this](const bool&) { RefreshCastleNumbers(); }));
    }
    if (player != nullptr) {
        // The round start sets a castle before its full value: the bar is drawn again then.
        if (player->FullCastleHp != nullptr) {
            // A change of the full value redraws the bar through DrawBar and not OnCastleHp: it is
            // not a hit, so it must not start the delayed movement of the underlay.
            group.Add(player->FullCastleHp->Subscribe([this](const std::int32_t&) { DrawBar(true); }));
        }
        if (player->FullOpponentCastleHp != nullptr) {
            group.Add(player->FullOpponentCastleHp->Subscribe([this](const std::int32_t&) { DrawBar(false); }));
        }
    }
    RefreshCastleNumbers();
    if (auto* context = _deps.Context) {
        // The fight ends the turn taking of the preparation, so the note that the teammate has had
        // a turn is dropped with it.
        group.Add(context->BattlePhase.Subscribe([this](const Logic::BattlePhase& phase) {
            if (phase == Logic::BattlePhase::RoundFight) _teammateWasPicked = false;
        }));
        // The same check on the present value covers a HUD that is opened while a fight is already
        // running.
        if (context->BattlePhase.Value() == Logic::BattlePhase::RoundFight) _teammateWasPicked = false;
        // Either average can change the verdict, so both lead to the one method that reads the two
        // together.
        group.Add(context->MasterRoundTripTime().Average.Subscribe([this](const float&) { OnRoundTrip(); }));
        group.Add(context->PhotonRoundTripTime.Average.Subscribe([this](const float&) { OnRoundTrip(); }));
        // When the wait for the master ends, the timer's look is reset and the alert flag cleared.
        // Update can then judge the remaining time afresh and start the hurry-up pulse again if
        // the time is still short.
        group.Add(context->WaitingForMaster.Subscribe([this](const bool& waiting) {
            if (waiting) return;
            ResetTimerText();
            _redPhaseApplied = false;
        }));
    }

    // 12-18: room messages.
    Streams::AddRange(
        group,
        Streams::Subscribe<std::shared_ptr<Payloads::PingData>>(NetPlayerEvent::TeammatePing,
                                                                [this](const std::shared_ptr<Payloads::PingData>& data) {
                                                                    // Payloads travel as shared pointers, and an empty
                                                                    // one is dropped here and in the handlers below, so
                                                                    // the methods they call can take the data by
                                                                    // reference.
                                                                    if (data) OnTeammatePing(data->Coords);
                                                                }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                if (data) OnRoundFinished(*data);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                if (data) OnRoundStarted(*data);
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] { OnPreparationFinished(); }),
        Streams::Subscribe<std::shared_ptr<Payloads::SendSmileData>>(
            NetGlobalEvent::SendSmile,
            [this](const std::shared_ptr<Payloads::SendSmileData>& data) {
                if (data) OnSmileReceived(*data);
            }),
        Streams::Subscribe<std::int32_t>(NetGlobalEvent::FightReady, [this](const std::int32_t& id) { OnFightReady(id); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked,
            [this](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                if (data) OnPlayerPicked(*data);
            }));

    // 19-34: the UI's and the tutorial's events.
    Streams::AddRange(
        group, Streams::Subscribe(UiEvent::TeamsReady, [this] { OnTeamsReady(); }),
        Streams::Subscribe<Controllers::BuyCardUnitInfo>(UiEvent::BuyCardUnit,
                                                         [this](const Controllers::BuyCardUnitInfo&) {
                                                             // Runs after a purchase whether it came from a click
                                                             // or from elsewhere. It offers the ready button,
                                                             // hides the hint and ends the card interaction. Once
                                                             // the pointer id is cleared, a late end-drag from
                                                             // that finger is ignored by OnCardEndDrag.
                                                             ShowReadyButton();
                                                             if (auto* info = GetText(TextRole::Info)) info->SetActive(false);
                                                             RefreshPrices();
                                                             _cardClickBlocked = false;
                                                             _draggingPointerId = UndefinedPointerId;
                                                             if (_playerDeck != nullptr) _playerDeck->ResetMovableRect();
                                                         }),
        Streams::Subscribe<bool>(UiEvent::SetSummonClicksDisabled,
                                 [this](const bool& off) { _summonClicksDisabledByTutorial = off; }),
        Streams::Subscribe<bool>(UiEvent::SetSummonDragDisabled,
                                 [this](const bool& off) { _summonDragDisabledByTutorial = off; }),
        Streams::Subscribe<bool>(UiEvent::SetHudButtonsDisabled, [this](const bool& off) { _hudDisabled = off; }),
        Streams::Subscribe<bool>(UiEvent::SetPingsDisabled,
                                 [this](const bool& off) {
                                     // The flag changes one frame after the event, so a touch
                                     // handled in the frame that raised it is still judged by the
                                     // old value.
                                     ORV::Project::Utils::WaitOneFrame().Then(
                                         _opening.Bind([this, off] { _pingsDisabled = off; }));
                                 }),
        Streams::Subscribe(UiEvent::DisableFightButton,
                           [this] {
                               // The button is greyed out and a flag is set as well. The flag
                               // matters because OnFightClick and OnCancelClick both test it, so
                               // undo is held back together with fight.
                               if (auto* fight = GetButton(ButtonRole::Fight)) fight->SetInteractable(false);
                               _fightButtonDisabledByTutorial = true;
                           }),
        Streams::Subscribe(UiEvent::EnableFightButton,
                           [this] {
                               if (auto* fight = GetButton(ButtonRole::Fight)) fight->SetInteractable(true);
                               _fightButtonDisabledByTutorial = false;
                           }),
        Streams::Subscribe(UiEvent::TeammateCardBuy,
                           [this] {
                               if (auto* info = GetText(TextRole::Info)) info->SetActive(false);
                           }),
        Streams::Subscribe(UiEvent::StartIntro, [this] { State(StateRole::Invisible); }),
        Streams::Subscribe(UiEvent::FinishIntro, [this] { State(StateRole::Show); }),
        Streams::Subscribe(UiEvent::DisableHud, [this] { State(StateRole::Hide); }),
        Streams::Subscribe(UiEvent::EnableHud, [this] { OnEnableHud(); }),
        Streams::Subscribe(UiEvent::DebugUseBattleCard, [this] { OnDebugUseBattleCard(); }),
        Streams::Subscribe<std::shared_ptr<Logic::Player>>(UiEvent::BotReplace,
                                                           [this](const std::shared_ptr<Logic::Player>&) {
                                                               // A bot taking a seat is treated like the end of a
                                                               // wait for the master: the timer's look starts over
                                                               // and the alert may fire again.
                                                               ResetTimerText();
                                                               _redPhaseApplied = false;
                                                           }),
        Streams::Subscribe<Logic::BattleUnitDamageInfo>(
            SyncEvent::BattleUnitDamage, [this](const Logic::BattleUnitDamageInfo& info) { OnUnitDamage(info); }));

    // 35-45: the window's own buttons and the tutorial's constraints.
    if (auto* exit = GetButton(ButtonRole::Exit)) {
        group.Add(exit->Subscribe([] { Modules::UI::ScreenTypeExt::Open(Modules::UI::ScreenType::FightEscape); }));
    }
    if (auto* chat = GetButton(ButtonRole::Chat)) {
        group.Add(chat->SubscribePointerDown([this] {
            // This listens to pointer-down rather than to a click, so it checks for itself whether
            // the button is interactable. SendSmile switches the button off while the player's own
            // emote is playing.
            auto* button = GetButton(ButtonRole::Chat);
            if (button == nullptr || !button->Interactable()) return;
            // Opening waits one frame because Update folds an open plate on any press. Unfolded at
            // once, the plate could be closed again by the very press that opened it.
            ORV::Project::Utils::WaitOneFrame().Then(_opening.Bind([this] { SetPlate(true); }));
        }));
    }
    if (auto* fight = GetButton(ButtonRole::Fight)) group.Add(fight->Subscribe([this] { OnFightClick(); }));
    if (auto* cancel = GetButton(ButtonRole::Cancel)) group.Add(cancel->Subscribe([this] { OnCancelClick(); }));
    for (const ButtonRole role : {ButtonRole::AllyNickname, ButtonRole::AllyTeammateNickname, ButtonRole::OpponentNickname,
                                  ButtonRole::OpponentTeammateNickname}) {
        if (auto* nick = GetButton(role)) group.Add(nick->SubscribePointerDown([this, role] { OnNicknamePress(role); }));
    }
    Streams::AddRange(group,
                      Streams::Subscribe<Controllers::PlacementConstraints>(
                          UiEvent::EnableMovingConstraints,
                          [this](const Controllers::PlacementConstraints& constraints) { _constraints = constraints; }),
                      Streams::Subscribe(UiEvent::DisableMovingConstraints, [this] { _constraints.reset(); }),
                      Streams::Subscribe(UiEvent::BaseScreenTouch, [this] {
                          // A touch while a deck is on view closes it and marks the touch as used,
                          // so OnNicknamePress does not open a deck again with the same press. A
                          // touch with nothing on view clears the mark.
                          if (_cardsDeckShown) {
                              State(StateRole::HideCards);
                              _cardsDeckShown = false;
                              _touchCancelled = true;
                          } else {
                              _touchCancelled = false;
                          }
                      }));
}

// Ends the opening first and then lets go of what outlives a frame: the pulse, the damage labels,
// the ping effects and the tutorial's link to this window.
void HudWindow::OnClose() {
    _opening.End();
    _opened = false;
    StopPulse();
    _damageLabelPool.Clear();
    if (_deps.Fx != nullptr) {
        // The effects belong to the pool, so they are handed back before the list that remembers
        // their handles is emptied.
        for (const auto& ping : _pingEffects) _deps.Fx->Return(ping.Fx);
    }
    _pingEffects.clear();
    _pingsShowing.clear();
    DetachTutorial();
}

// Shows a number above the attacker, not above the unit that was hit. It needs the hit-point tweak
// switched on and an attacker that can still be resolved, and otherwise does nothing.
void HudWindow::OnUnitDamage(const Logic::BattleUnitDamageInfo& info) {
    if (_deps.Tweaks == nullptr || !_deps.Tweaks->VisualizeHpInBattle.Value() || !_deps.Attacker) return;
    const auto attacker = _deps.Attacker(info.Attacker);
    if (!attacker) return;
    _damageLabelPool.Show(attacker->HpLabelPosition, info.OriginalDamage, attacker->IsOpponent, RealTime());
}

// ---- prices, castles, connection

void HudWindow::RefreshPrices() {
    if (_deps.Player == nullptr) return;
    using Controllers::HudPlayer;
    SetText(TextRole::MoneyCount, std::to_string(HudPlayer::Read(_deps.Player->Money)));
    const std::int32_t summons = HudPlayer::Read(_deps.Player->Summons);
    SetText(TextRole::Counter, std::to_string(summons));
    // A negative count is reported in the log but not corrected; the text has already been set to
    // the value as read.
    if (summons < 0) {
        Platform::Log::Error("Summons imcorrect on playerController #" + std::to_string(_deps.Player->PlayerId));
    }
}

// Sets the slider to the share of hit points left: 750 of 1000 gives 0.75. The cast keeps this
// from being an integer division, and a full value of 0, as before the first round start, gives an
// empty bar instead of a division by zero.
void HudWindow::DrawBar(bool own) {
    if (_deps.Player == nullptr) return;
    using Controllers::HudPlayer;
    const auto& player = *_deps.Player;
    const std::int32_t hp = HudPlayer::Read(own ? player.CastleHp : player.OpponentCastleHp);
    const std::int32_t full = HudPlayer::Read(own ? player.FullCastleHp : player.FullOpponentCastleHp);
    auto* slider = GetSlider(own ? SliderRole::PlayerHp : SliderRole::OpponentHp);
    if (slider != nullptr) slider->SetValue(full > 0 ? static_cast<float>(hp) / static_cast<float>(full) : 0.0F);
    RefreshCastleNumbers();
}

// The bar itself moves at once. The mask behind it follows after HpUnderlayDuration, so the lost
// part stays visible for a moment.
void HudWindow::OnCastleHp(bool own) {
    if (_deps.Player == nullptr) return;
    DrawBar(own);

    auto* driver = Platform::Engine::FrameDriver::Current();
    const float now = driver != nullptr ? static_cast<float>(driver->Time().Time) : 0.0F;
    float& last = own ? _castleHpEffectTime : _opponentCastleHpEffectTime;
    // At most one wait is started per duration and side. With a duration of 1 second, hits at 10.0
    // and 10.4 start a single wait, and at 11.0 the mask moves to the bar's value after both,
    // because the callback reads the slider when it runs and not when it is made.
    if (driver != nullptr && now - last > HpUnderlayDuration) {
        last = now;
        ORV::Project::Utils::WaitSeconds(HpUnderlayDuration).Then(_opening.Bind([this, own] {
            Platform::Engine::GameObject* mask = own ? _playerMask : _opponentMask;
            auto* bar = GetSlider(own ? SliderRole::PlayerHp : SliderRole::OpponentHp);
            if (mask == nullptr || bar == nullptr) return;
            auto* rect = mask->GetComponent<Platform::UI::RectTransform>();
            if (rect == nullptr) return;
            // The mask ends slightly short of the bar: a bar at 0.5 gives 0.49, so a full width of
            // 200 becomes 98. The clamp keeps an empty bar from producing a negative width.
            const float revealed = std::clamp(bar->Value() - 0.01F, 0.0F, 1.0F);
            auto size = rect->SizeDelta();
            size.X = (own ? _playerMaskWidth : _opponentMaskWidth) * revealed;
            rect->SetSizeDelta(size);
        }));
    }
    RefreshCastleNumbers();
}

// Shows the numbers as current over full, such as "750/1000", when the tweak is on. Without tweaks
// the texts are hidden, and hidden texts are not updated, so switching the tweak on has to come
// through here again.
void HudWindow::RefreshCastleNumbers() {
    const bool visible = _deps.Tweaks != nullptr && _deps.Tweaks->VisualizeHpInBattle.Value();
    for (const TextRole role : {TextRole::PlayerPower, TextRole::EnemyPower}) {
        if (auto* text = GetText(role)) text->SetActive(visible);
    }
    if (!visible || _deps.Player == nullptr) return;
    using Controllers::HudPlayer;
    const auto& player = *_deps.Player;
    SetText(TextRole::PlayerPower,
            std::to_string(HudPlayer::Read(player.CastleHp)) + "/" + std::to_string(HudPlayer::Read(player.FullCastleHp)));
    SetText(TextRole::EnemyPower, std::to_string(HudPlayer::Read(player.OpponentCastleHp)) + "/" +
                                      std::to_string(HudPlayer::Read(player.FullOpponentCastleHp)));
}

// Judges the connection and redraws the sign only when the verdict flips, so the log gets a line
// per change and not one per measurement.
void HudWindow::OnRoundTrip() {
    if (_deps.Context == nullptr) return;
    const ServerData::GameSettings* game = _deps.Storage != nullptr ? _deps.Storage->GameSettings() : nullptr;
    if (game == nullptr) return;
    const float m = _deps.Context->MasterRoundTripTime().Average.Value();
    const float p = _deps.Context->PhotonRoundTripTime.Average.Value();
    bool bad = false;
    // The master's delay comes first, and the relay's is consulted only when the master's is
    // within its limit. With limits of 200 and 300, a master at 250 is bad whatever the relay
    // says, 150 with a relay at 350 is also bad, and 150 with 100 is good.
    if (m > game->RttTreshold) {
        if (_isBadConnection) return;
        bad = true;
    } else {
        bad = p > game->RelayRttTreshold;
        if (bad == _isBadConnection) return;
    }
    State(bad ? StateRole::ConnectionBad : StateRole::ConnectionGood);
    Platform::Log::Info("isBadConnection " + std::string(bad ? "True" : "False") + ", mRtt " + std::to_string(m) +
                        ", pRtt " + std::to_string(p));
    _isBadConnection = bad;
}

// ---- players, rounds and turns

void HudWindow::OnTeamsReady() {
    if (auto* info = GetText(TextRole::Info)) info->SetActive(true);
    // The player's own profile is preferred for name and level. The entry in the teams serves when
    // no profile is available.
    if (_deps.UserInfo != nullptr) {
        SetText(TextRole::Name, _deps.UserInfo->Nick.Value());
        SetText(TextRole::PlayerLevel, std::to_string(_deps.UserInfo->CastleLevel.Value()));
    } else if (_deps.Teams != nullptr && _deps.Teams->Self != nullptr) {
        SetText(TextRole::Name, _deps.Teams->Self->Nick);
        SetText(TextRole::PlayerLevel, std::to_string(_deps.Teams->Self->CastleLevel));
    }
    if (_deps.Teams == nullptr) return;
    const auto opponents = _deps.Teams->GetOpponents();
    // An empty seat leaves its texts as they are. The second opponent and the teammate are filled
    // in only for coop, after the return below.
    auto show = [this](const Logic::Player* player, TextRole nick, TextRole level) {
        if (player == nullptr) return;
        SetText(nick, player->Nick);
        SetText(level, std::to_string(player->CastleLevel));
    };
    show(opponents[0], TextRole::OpponentNick, TextRole::OpponentLevel);
    if (!IsCoop()) return;
    show(_deps.Teams->Teammate(), TextRole::TeammateNick, TextRole::TeammateLevel);
    show(opponents[1], TextRole::SecondOpponentNick, TextRole::SecondOpponentLevel);
}

// Sorts the message by player: this player's starts the round on the HUD, a teammate's only
// refreshes the teammate's deck, and an opponent's is ignored.
void HudWindow::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    if (data.PlayerId == SelfId()) {
        OnOwnRoundStarted(data);
    } else if (IsCoop() && _deps.Teams != nullptr && _deps.Teams->IsTeammate(data.PlayerId)) {
        OnTeammateRoundStarted(data);
    }
}

// The new cards are written into the existing list because the deck was given that list's address
// in OnOpen. ShowPanel sets the state of the cards, so the lock that follows needs to treat only
// the panel.
void HudWindow::OnTeammateRoundStarted(const Payloads::PlayerStartRoundData& data) {
    *_deps.TeammateShop = data.ShopData.Cards;
    if (_teammateDeck == nullptr) return;
    ShowPanel(_teammateDeck, data.IsPicked);
    SetPanelLock(_teammateDeck, data.IsPicked, false);
}

// Clears what the last round left behind, then sets states and timers, then opens or locks the
// panel. The round index is stored early because the durations below, and later SetIsPicked, are
// looked up by it.
void HudWindow::OnOwnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    const ServerData::GameSettings* game = _deps.Storage != nullptr ? _deps.Storage->GameSettings() : nullptr;
    // The ping allowance is filled up again each round; ConsiderPing takes one off for each ping
    // this player sends.
    _pingsCount.SetValue(game != nullptr ? game->PingsLimit : 0);
    _preparationPaused = false;
    _roundIndex = data.RoundIndex;
    _draggingPointerId = UndefinedPointerId;
    DropEndedPings(true);

    State(StateRole::Prepare);
    State(StateRole::Empty);
    if (IsTutorial()) State(StateRole::Tutorial);
    SetPlate(false);

    _redPhaseApplied = false;
    if (_deps.Context != nullptr) {
        // While this delay runs, Update leaves the seconds alone, so the label stands at the full
        // prepare duration, set next, until the end-of-round popup has had its time.
        _preparationPopupDelay = _deps.Context->GetEndRoundPopupDuration(_roundIndex);
        ShowPrepareSeconds(_deps.Context->GetUiPrepareDuration(_roundIndex));
    }
    RefreshPrices();

    const bool coop = IsCoop();
    // Only the first round opens the panel from here. In coop its cards start locked unless this
    // player has the first turn; one on one they start unlocked.
    if (_roundIndex == 0) ShowPanel(_playerDeck, !coop || data.IsPicked);
    if (coop) {
        // Both notes are cleared before SetIsPicked reads them. With leftovers from the last
        // round, the first turn would look like a second one and the wrong panel would be folded.
        _wasPicked = false;
        _teammateWasPicked = false;
        SetPanelLock(_playerDeck, data.IsPicked, false);
        State(data.IsPicked ? StateRole::PlayerTurn : StateRole::TeammateTurn);
        SetIsPicked(data.IsPicked);
    } else {
        _isPreparation = true;
        SetPanelLock(_playerDeck, true, false);
    }
    const bool force = _deps.Tweaks != nullptr && _deps.Tweaks->ForceShowFightButton;
    // With no cards on offer there is nothing to buy, and the purchase that normally brings up the
    // ready button would not come, so it is shown at once.
    if (force || data.ShopData.Cards.empty()) ShowReadyButton();
}

// A message about this player switches the turn. One saying that the teammate's turn is over,
// after they have had it, puts the HUD into waiting; messages about opponents are ignored.
void HudWindow::OnPlayerPicked(const Payloads::PlayerPickedData& data) {
    if (data.PlayerId == SelfId()) {
        SetIsPicked(data.IsPicked);
        return;
    }
    if (_deps.Teams == nullptr || !_deps.Teams->IsTeammate(data.PlayerId)) return;
    if (!data.IsPicked && _teammateWasPicked) State(StateRole::Waiting);
}

// Switches the HUD between this player's coop turn and the teammate's. _wasPicked and
// _teammateWasPicked tell which turns have passed. If this player goes first, the calls are true,
// then false: own panel open, then folded for the teammate's turn. If the teammate goes first,
// they are false, true, false: locked, then own turn with a popup, then waiting.
void HudWindow::SetIsPicked(bool isPicked) {
    // The pulse of the previous turn is stopped and the scale reset before the new seconds are
    // written.
    ResetTimerText();
    _isPreparation = isPicked;
    const float uiPrepare = _deps.Context != nullptr ? _deps.Context->GetUiPrepareDuration(_roundIndex) : 0.0F;
    const float popup = _deps.Context != nullptr ? _deps.Context->GetEndRoundPopupDuration(_roundIndex) : 0.0F;
    ShowPrepareSeconds(uiPrepare);
    _preparationPopupDelay = popup;

    auto phrase = [this](std::string_view code) {
        return _deps.Storage != nullptr ? _deps.Storage->GetPhrase(code, code) : std::string(code);
    };
    if (isPicked) {
        Streams::Raise(UiEvent::SquadManagementEnable);
        SetText(TextRole::Content, phrase("HUDnew_tmp_02"));
        SetPanelLock(_playerDeck, true, true);
        SetPanelLock(_teammateDeck, false, false);
        State(StateRole::PlayerTurn);
        // The teammate has already played, so their panel folds and a popup announces the change
        // of turn. On the round's first turn there is nothing to fold and no popup.
        if (_teammateWasPicked) {
            if (_teammateDeck != nullptr) (void)_teammateDeck->HideCardPanel();
            Streams::Raise(UiEvent::AddTurnPopup, StateRole::PlayerTurn);
        }
        _wasPicked = true;
        return;
    }
    Streams::Raise(UiEvent::SquadManagementDisable);
    SetText(TextRole::Content, phrase("HUDnew_tmp_13"));
    State(StateRole::Empty);
    if (_wasPicked) {
        if (_playerDeck != nullptr) (void)_playerDeck->HideCardPanel();
        SetText(TextRole::Content, phrase("HUDnew_tmp_14"));
        // Part of the popup's time may already be used up. With a duration of 30, 28 seconds left
        // and a popup of 5, 2 seconds are used and the delay is 3; if 5 or more are used, it is 0
        // and ends at the next step.
        const float used = std::max(0.0F, uiPrepare - GetPrepareTimer());
        _preparationPopupDelay = used < popup ? popup - used : 0.0F;
        ShowPrepareSeconds(GetPrepareTimer());
    } else {
        // This player has not had a turn yet, so the panel stays in view and is locked together
        // with its cards, not folded.
        SetPanelLock(_playerDeck, false, true);
    }
    if (_teammateWasPicked) {
        State(StateRole::Waiting);
    } else {
        State(StateRole::TeammateTurn);
        SetPanelLock(_teammateDeck, true, true);
    }
    // Set last, because the choice between waiting and the teammate's turn above must see the
    // value from before this call.
    _teammateWasPicked = true;
}

void HudWindow::OnFightReady(std::int32_t playerId) {
    // Ready raises the same event with this player's own id, so that id is filtered out here; only
    // a teammate's ready folds the teammate's panel.
    if (playerId == SelfId() || _deps.Teams == nullptr || !_deps.Teams->IsTeammate(playerId)) return;
    if (_teammateDeck != nullptr) (void)_teammateDeck->HideCardPanel();
}

void HudWindow::OnEnableHud() {
    State(StateRole::Show);
    // One on one, the cards come back unlocked. In coop they do so only if this player has already
    // had a turn this round.
    ShowPanel(_playerDeck, _wasPicked || !IsCoop());
}

void HudWindow::OnPreparationFinished() {
    if (auto* info = GetText(TextRole::Info)) info->SetActive(false);
    State(StateRole::Fight);
    if (IsTutorial()) State(StateRole::Tutorial);
    ResetTimerText();
    _isPreparation = false;
    _redPhaseApplied = false;
    // A negative delay means none is running, so a popup delay left from the preparation no longer
    // holds back the prepare timer.
    _preparationPopupDelay = -1.0F;
    const float fight = _deps.SharedState != nullptr ? _deps.SharedState->FightTimer : 0.0F;
    // The opponents' reveal takes its time out of the fight, so the clock already shows what will
    // be left after it: a fight timer of 63 with a reveal of 3 shows "01:00". Update does not
    // touch the clock while the reveal plays.
    ShowFightClock(fight - (_deps.Reveal != nullptr ? _deps.Reveal->GetTotalDuration() : 0.0F));
    if (_playerDeck != nullptr) {
        (void)_playerDeck->HideCardPanel();
        _playerDeck->ResetMovableRect();
    }
    if (_teammateDeck != nullptr) (void)_teammateDeck->HideCardPanel();
}

void HudWindow::OnRoundFinished(const Payloads::PlayerEndRoundData& data) {
    Streams::Raise(data.IsWinner ? BattleSoundEvent::RoundWin : BattleSoundEvent::RoundDefeat,
                   static_cast<Modules::UI::Window*>(this));
    // The two conditions are independent. In a round that neither side wins, both lose a heart.
    if (!data.IsWinner) LoseHeart(ContainerRole::PlayerHearts);
    if (!data.IsOpponentWin) LoseHeart(ContainerRole::OpponentHearts);
}

// Goes from the last heart to the first and puts out one that is still active. With active,
// active, inactive, the middle one goes out. When none is left, nothing happens.
void HudWindow::LoseHeart(ContainerRole role) {
    auto* hearts = GetContainer(role);
    if (hearts == nullptr) return;
    const auto& instances = hearts->Instances();
    for (auto it = instances.rbegin(); it != instances.rend(); ++it) {
        Platform::Engine::GameObject* object = it->Get();
        // Instances that are switched off are not hearts on view and are passed over.
        if (object == nullptr || !object->ActiveSelf()) continue;
        auto* heart = object->GetComponent<Modules::UI::ReferenceView>();
        if (heart == nullptr || heart->LastState != StateRole::Active) continue;
        (void)heart->SetState(StateRole::Inactive);
        return;
    }
}

// Opens the panel and locks or unlocks the cards in it. The look of the panel itself is not
// changed here; that is SetPanelLock's part.
void HudWindow::ShowPanel(DeckWidget* deck, bool unlocked) {
    if (deck == nullptr) return;
    (void)deck->ShowCardPanel();
    deck->SetCardsState(unlocked ? StateRole::Unlocked : StateRole::Locked);
}

// Sets the panel's own state, and the cards' as well if asked. Callers that have just used
// ShowPanel, or want the cards left as they are, pass false.
void HudWindow::SetPanelLock(DeckWidget* deck, bool unlocked, bool cardsToo) {
    if (deck == nullptr) return;
    const StateRole state = unlocked ? StateRole::Unlocked : StateRole::Locked;
    if (cardsToo) deck->SetCardsState(state);
    if (deck->View != nullptr) (void)deck->View->SetState(state);
}

// ---- ready and undo

void HudWindow::ShowReadyButton() {
    // In coop a second state is laid over the first. It tells whether the teammate has had a turn
    // already, in which case the button reads as the final go for the team.
    State(StateRole::Ready);
    if (IsCoop()) State(_teammateWasPicked ? StateRole::GoTeam : StateRole::ReadyTeam);
}

void HudWindow::OnFightClick() {
    // The checks that apply to a player's click sit here, while Ready itself guards only against
    // clicks during the panel's animation. In coop, _isPreparation is false outside this player's
    // turn, so the button does nothing then.
    if (_hudDisabled || !_isPreparation || _fightButtonDisabledByTutorial) return;
    Ready();
}

void HudWindow::OnCancelClick() {
    // The same gate as for the fight button, including the tutorial's flag, so a tutorial that
    // blocks fight also blocks taking it back.
    if (_hudDisabled || !_isPreparation || _fightButtonDisabledByTutorial) return;
    Undo();
}

// Declares this player ready, stops card clicks and drags through _preparationPaused and folds the
// panel. Further fight and undo clicks are refused until the fold has finished, so a quick double
// click cannot send two opposite messages.
void HudWindow::Ready() {
    if (_fightUndoClicksBlocked) return;
    _preparationPaused = true;
    _fightUndoClicksBlocked = true;
    Streams::Raise(NetGlobalEvent::FightReady, SelfId());
    Streams::Raise(UiEvent::SquadManagementDisable);
    // Undo is offered only one on one outside the tutorial; otherwise being ready is final.
    State(IsTutorial() || IsCoop() ? StateRole::Empty : StateRole::Undo);
    Streams::Raise(UiEvent::TutorialFightButtonPressed);
    auto unblock = _opening.Bind([this] { _fightUndoClicksBlocked = false; });
    // Without a deck there is no animation to wait for, so the block is lifted directly; otherwise
    // it would stay in place and undo would be dead.
    if (_playerDeck != nullptr) {
        _playerDeck->HideCardPanel().Then(unblock);
    } else {
        unblock();
    }
}

// Mirrors Ready: lifts the pause, gives squad management back, shows the ready button and opens
// the panel. The same flag blocks clicks until the panel is open.
void HudWindow::Undo() {
    if (_fightUndoClicksBlocked) return;
    _fightUndoClicksBlocked = true;
    _preparationPaused = false;
    // Being ready is raised as a global event, but taking it back is raised as a master event.
    Streams::Raise(NetMasterEvent::FightNotReady, SelfId());
    Streams::Raise(UiEvent::SquadManagementEnable);
    ShowReadyButton();
    RefreshPrices();
    auto unblock = _opening.Bind([this] { _fightUndoClicksBlocked = false; });
    if (_playerDeck != nullptr) {
        _playerDeck->ShowCardPanel().Then(unblock);
    } else {
        unblock();
    }
}

// ---- timers

void HudWindow::StopPulse() {
    if (_pulseTween.IsActive()) _pulseTween.Kill();
    _pulseTween = {};
}

// The pulse has to stop before the scale is set back, or a running tween would write its own scale
// over it again. Callers that want the alert to fire once more clear _redPhaseApplied themselves.
void HudWindow::ResetTimerText() {
    StopPulse();
    if (auto* timer = GetText(TextRole::TimerPrepare); timer != nullptr && timer->Text) {
        timer->Text->GetGameObject().GetTransform().SetLocalScale(Vector3::One());
    }
    State(StateRole::Reset);
}

// Chooses the countdown that matters to this player and never returns less than 0. One on one, or
// when either teammate's state is missing, it is the shared prepare timer.
float HudWindow::GetPrepareTimer() const {
    if (_deps.SharedState == nullptr) return 0.0F;
    const auto& shared = *_deps.SharedState;
    float timer = shared.PrepareTimer;
    if (IsCoop() && _deps.Teams != nullptr) {
        const Logic::Player* mate = _deps.Teams->Teammate();
        const auto* own = shared.GetState(SelfId());
        const auto* other = mate != nullptr ? shared.GetState(mate->PlayerId) : nullptr;
        if (own != nullptr && other != nullptr) {
            // In this player's turn their own pick timer counts. Before their first turn, while
            // the teammate is picking, the teammate's counts. Once this player's turn has passed,
            // the shared timer is shown again.
            if (own->IsPicked) {
                timer = own->PickTimer;
            } else if (!own->WasPicked && other->IsPicked) {
                timer = other->PickTimer;
            }
        }
    }
    return std::max(0.0F, timer);
}

void HudWindow::ShowPrepareSeconds(float seconds) { SetText(TextRole::TimerPrepare, Ceil(seconds)); }
void HudWindow::ShowFightClock(float seconds) { SetText(TextRole::TimerBattle, Clock(seconds)); }

// Returns true while the popup still holds the timer. From 0.05 with steps of 0.02 it gives true
// at 0.03 and at 0.01, then drops below zero, is set to -1 and gives false, so the timer is drawn
// again in that same frame.
bool HudWindow::StepPopupDelay(float deltaTime) {
    if (_preparationPopupDelay < 0.0F) return false;
    _preparationPopupDelay -= deltaTime;
    if (_preparationPopupDelay > 0.0F) return true;
    _preparationPopupDelay = -1.0F;
    return false;
}

// Labels and pings are stepped first because they run on without the master. The countdowns and
// the pointer come after the check for it and stand still while it is awaited.
void HudWindow::Update() {
    if (!_opened) return;
    // Real time: the labels fly on while the master is awaited.
    _damageLabelPool.Step(RealTime());
    // Done before the pointer is read, so a cell whose effect has just ended can be pinged again
    // in this frame.
    DropEndedPings(false);
    if (_deps.Context == nullptr) return;
    if (_deps.Context->WaitingForMaster.Value()) {
        // Every countdown of the pointer stops while the master is awaited.
        _cardPointerDownTime = 0.0;
        return;
    }
    auto* driver = Platform::Engine::FrameDriver::Current();
    const float deltaTime = driver != nullptr ? static_cast<float>(driver->DeltaTime()) : 0.0F;
    // While the popup delay runs, both the seconds and the hurry-up alert are held back.
    if (!StepPopupDelay(deltaTime)) {
        const float t = GetPrepareTimer();
        const ServerData::GameSettings* game = _deps.Storage != nullptr ? _deps.Storage->GameSettings() : nullptr;
        // The flag makes the alert fire once, not on each frame below the limit. It is cleared
        // when a round starts, the preparation ends, a wait for the master is over or a bot takes
        // a seat.
        if (!_redPhaseApplied && game != nullptr && t <= game->PrepareTimerAlertSeconds) {
            _redPhaseApplied = true;
            StopPulse();
            State(StateRole::HurryUp);
            auto* timer = GetText(TextRole::TimerPrepare);
            // With no time left, the state still changes but no pulse starts: zero seconds would
            // mean zero loops.
            if (t > 0.0F && timer != nullptr && timer->Text) {
                // The tween keeps this bare pointer, so it must be stopped before the label goes
                // away. StopPulse in OnClose sees to that.
                Platform::Engine::Transform* transform = &timer->Text->GetGameObject().GetTransform();
                transform->SetLocalScale(Vector3::One() * PulseScale);
                auto& tweens = _deps.Tweens != nullptr ? *_deps.Tweens : Platform::Tween::TweenPlayer::Default();
                // With 4.3 seconds left, the time is rounded up to 5, giving 10 legs of half a
                // second, which is 5 seconds. The even number lets the yoyo end where it began, at
                // 1.5, and the completion step brings the label back to 1.
                _pulseTween =
                    Platform::Tween::To<Vector3>([transform] { return transform->LocalScale(); },
                                                 [transform](Vector3 scale) { transform->SetLocalScale(scale); },
                                                 Vector3::One() * (PulseScale * PulseScale), PulseStep, tweens)
                        .SetLoops(2 * static_cast<int>(std::ceil(t)), Platform::Tween::LoopType::Yoyo)
                        .OnComplete(_opening.Bind([this, transform] {
                            transform->SetLocalScale(Vector3::One());
                            State(StateRole::Reset);
                        }));
            }
        }
        ShowPrepareSeconds(t);
    }
    // During the reveal the clock keeps the reduced value set by OnPreparationFinished; writing
    // the raw timer here would make it jump.
    if (_deps.SharedState != nullptr && (_deps.Reveal == nullptr || !_deps.Reveal->IsPlaying())) {
        ShowFightClock(_deps.SharedState->FightTimer);
    }
    // Any press while the plate is open folds it one frame later (a press on a cell has sent
    // its emote by then).
    if (_plateUnfolded && Platform::Engine::Input::PrimaryWentDown()) {
        ORV::Project::Utils::WaitOneFrame().Then(_opening.Bind([this] { SetPlate(false); }));
    }
    // A long press that has just opened the card's info uses up this frame, so the same touch is
    // not also taken as a ping.
    if (!HandleCardLongPress()) HandlePointer();
}

// ---- pings

void HudWindow::HandlePointer() {
    if (_deps.Input == nullptr || _deps.Slots == nullptr) return;
    const Controllers::TouchInfo touch = _deps.Input->GetTouch();
    // Only a finished touch counts, so holding or sliding a finger over the field does not send a
    // row of pings.
    if (!touch.HasValue || touch.Phase != Controllers::TouchInfo::PhaseE::Ended) return;
    ConsiderPing(_deps.Slots->GetCoords(touch.WorldPosition));
}

// Tells whether a coop turn is in progress for either teammate. A missing state or an empty
// teammate seat counts as not picking.
bool HudWindow::SomeonePicked() const {
    if (_deps.SharedState == nullptr || _deps.Teams == nullptr) return false;
    const auto* own = _deps.SharedState->GetState(SelfId());
    const Logic::Player* mate = _deps.Teams->Teammate();
    const auto* other = mate != nullptr ? _deps.SharedState->GetState(mate->PlayerId) : nullptr;
    return (own != nullptr && own->IsPicked) || (other != nullptr && other->IsPicked);
}

// Decides whether a touch on the field becomes a ping. The silent refusals for phase, turn, an
// open info screen and a cell already showing come before the limit, so the notice about the limit
// does not appear where pinging is not possible anyway.
void HudWindow::ConsiderPing(const Logic::Coords& cell) {
    if (!IsCoop() || _deps.Context == nullptr || _deps.Context->BattlePhase.Value() == Logic::BattlePhase::RoundFight) return;
    // Pings are for advising the teammate: this player's own turn must be over or not begun, the
    // teammate must have been given the turn, and somebody must still be picking.
    if (_isPreparation || !_teammateWasPicked || !SomeonePicked()) return;
    if (Modules::UI::ScreenTypeExt::IsOpened(Modules::UI::ScreenType::BattleCardInfo)) return;
    if (cell.HasValue && std::find(_pingsShowing.begin(), _pingsShowing.end(), cell) != _pingsShowing.end()) return;
    // The tutorial may restrict the cells that can be touched, and the same limits apply to pings.
    if (_constraints && !_constraints->IsValid(cell)) return;
    if (_pingsCount.Value() <= 0) {
        const std::string text = _deps.Storage != nullptr
                                     ? _deps.Storage->GetPhrase("cooppvp_preparephase_pinglimit", "cooppvp_preparephase_pinglimit")
                                     : std::string("cooppvp_preparephase_pinglimit");
        Streams::Raise(UiEvent::ShowNotification, text);
        return;
    }
    if (!cell.HasValue || _deps.Slots == nullptr || !_deps.Slots->IsInsideSquadArea(cell) || _pingsDisabled) return;
    if (const Logic::Player* mate = _deps.Teams != nullptr ? _deps.Teams->Teammate() : nullptr) {
        // The ping goes to the teammate and is drawn here without waiting for an answer. The
        // allowance is reduced last, so a refused ping costs nothing.
        mate->Send(Payloads::PingData::Create(cell));
    }
    ShowPing(cell);
    _pingsCount.SetValue(_pingsCount.Value() - 1);
}

// A teammate's ping is not charged to this player's allowance and does not go through the checks
// of phase and turn in ConsiderPing.
void HudWindow::OnTeammatePing(const Logic::Coords& cell) {
    // The gate refuses a cell off the squad area; a ping on a showing cell adds nothing.
    if (_deps.Slots == nullptr || !cell.HasValue || !_deps.Slots->IsInsideSquadArea(cell)) return;
    if (std::find(_pingsShowing.begin(), _pingsShowing.end(), cell) != _pingsShowing.end()) return;
    ShowPing(cell);
}

// Draws a ping, whoever sent it. The pooled effect is optional: without a pool, a path or a free
// effect, the grid's own mark is still shown and the cell is still remembered.
void HudWindow::ShowPing(const Logic::Coords& cell) {
    const std::string* effect = _deps.BattleSettings != nullptr ? &_deps.BattleSettings->PingEffectPrefab.Path : nullptr;
    if (_deps.Fx != nullptr && effect != nullptr && !effect->empty() && _deps.Slots != nullptr) {
        const FxHandle handle = _deps.Fx->Take(*effect);
        if (PooledFx* fx = _deps.Fx->Get(handle)) {
            fx->Position = _deps.Slots->GetNormalViewPosition(cell.Row, cell.Col);
            fx->Scale = _maxFieldObjectScale;
            _pingEffects.push_back({cell, handle});
        }
    }
    if (_deps.Slots != nullptr) _deps.Slots->ShowPingEffect(cell);
    Streams::Raise(UiEvent::TutorialPingShown);
    // As long as the cell is in this list, another ping on it is refused. DropEndedPings takes it
    // out again.
    _pingsShowing.push_back(cell);
}

// Frees cells whose effect has run out so they can be pinged again. At a round start it also frees
// cells that never had an effect; a cell with an effect still running keeps its place.
void HudWindow::DropEndedPings(bool roundStart) {
    // The pool takes an effect back when its time runs out.
    const auto ended = [this](const PingEffect& ping) { return _deps.Fx == nullptr || _deps.Fx->Get(ping.Fx) == nullptr; };
    // The cells are released before the effect records are erased, because those records are what
    // links a finished effect to its cell.
    for (const auto& ping : _pingEffects) {
        if (!ended(ping)) continue;
        const auto at = std::find(_pingsShowing.begin(), _pingsShowing.end(), ping.Cell);
        if (at != _pingsShowing.end()) _pingsShowing.erase(at);
    }
    _pingEffects.erase(std::remove_if(_pingEffects.begin(), _pingEffects.end(), ended), _pingEffects.end());
    if (!roundStart) return;
    // A cell without an effect has only the grid's mark, which the round start ends.
    std::erase_if(_pingsShowing, [this](const Logic::Coords& cell) {
        return std::none_of(_pingEffects.begin(), _pingEffects.end(), [&cell](const PingEffect& ping) { return ping.Cell == cell; });
    });
}

// Lists the effects still alive in the pool. The pointers belong to the pool and end with the
// effect, so they are for immediate use and not for keeping.
std::vector<const PooledFx*> HudWindow::PingEffects() const {
    std::vector<const PooledFx*> shown;
    if (_deps.Fx == nullptr) return shown;
    for (const auto& ping : _pingEffects) {
        if (const PooledFx* fx = _deps.Fx->Get(ping.Fx)) shown.push_back(fx);
    }
    return shown;
}

// ---- emotes

void HudWindow::SetPlate(bool unfolded) {
    // The flag is kept even if there is no layer to draw on, because SendSmile and Update go by
    // the flag and not by the picture.
    _plateUnfolded = unfolded;
    if (_fightLayer != nullptr) (void)_fightLayer->SetState(unfolded ? StateRole::Unfold : StateRole::Fold);
}

// Sends the player's own emote and shows it here without waiting for it to come back;
// OnSmileReceived therefore skips messages with this player's id.
void HudWindow::SendSmile(std::int32_t index) {
    // A press that reaches a folded plate's cell sends nothing.
    if (!_plateUnfolded) return;
    const std::size_t count = _deps.BattleSettings != nullptr ? _deps.BattleSettings->Smiles.size() : 0;
    // The index comes from this window's own plate, so one out of range means the plate and the
    // settings disagree, and that is thrown. An index from another player is only logged.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("HudWindow: no emote " + std::to_string(index));
    }
    SetPlate(false);
    Streams::Raise(NetGlobalEvent::SendSmile, Payloads::SendSmileData::Create(SelfId(), index));
    Streams::Raise(UiEvent::LocalSmileShown);
    // The chat button stays off until the emote has played. ShowSmile gives a resolved promise
    // when it cannot show anything, so the button comes back in that case too.
    if (auto* chat = GetButton(ButtonRole::Chat)) chat->SetInteractable(false);
    ShowSmile(IsCoop() ? ContainerRole::PlayerSmiles : ContainerRole::TeammateSmiles, index)
        .Then(_opening.Bind([this] {
            if (auto* chat = GetButton(ButtonRole::Chat)) chat->SetInteractable(true);
        }));
}

void HudWindow::OnSmileReceived(const Payloads::SendSmileData& data) {
    if (data.PlayerId == SelfId()) return;
    const std::size_t count = _deps.BattleSettings != nullptr ? _deps.BattleSettings->Smiles.size() : 0;
    // The gate refuses such an index; this is the last line for a path around it.
    if (data.Index < 0 || static_cast<std::size_t>(data.Index) >= count) {
        Platform::Log::Error("#ui# HudWindow: emote " + std::to_string(data.Index) + " of player " +
                             std::to_string(data.PlayerId) + " is not in the list");
        return;
    }
    // Without teams there is no telling whose emote it is, so nothing is shown. The same goes for
    // a sender who is neither the teammate nor a known player.
    if (_deps.Teams == nullptr) return;
    ContainerRole where = ContainerRole::OpponentSmiles;
    if (_deps.Teams->IsTeammate(data.PlayerId)) {
        where = ContainerRole::TeammateSmiles;
    } else if (const Logic::Player* player = _deps.Teams->GetPlayer(data.PlayerId)) {
        // In coop, the opponent whose order is 0 uses the second opponent's place. Other opponents
        // keep the default chosen above.
        if (IsCoop() && player->CoopOrder == 0) where = ContainerRole::SecondOpponentSmiles;
    } else {
        return;
    }
    (void)ShowSmile(where, data.Index);
}

// Plays an emote in the given place and returns a promise for the end of its idle animation.
// Callers must have checked the index against the list, since it is used here unchecked.
Platform::Promises::Promise<> HudWindow::ShowSmile(ContainerRole where, std::int32_t index) {
    auto* container = GetContainer(where);
    if (container == nullptr || _deps.BattleSettings == nullptr) return Platform::Promises::Promise<>::Resolved();
    // A failure while building the emote is logged and turned into a resolved promise, so a broken
    // animation neither leaves this method as an exception nor keeps the chat button switched off.
    try {
        // A new emote replaces one still playing in the same place.
        container->Clear();
        auto& instance = container->AddInstance();
        instance.GetTransform().SetLocalPosition(Vector3::Zero());
        auto* graphic = instance.GetComponent<Platform::Animation::SkeletonGraphic>();
        if (graphic == nullptr) graphic = &instance.AddComponent<Platform::Animation::SkeletonGraphic>();
        const auto& smile = _deps.BattleSettings->Smiles[static_cast<std::size_t>(index)];
        auto skeleton = smile.Animation.Get();
        // The skeleton is assigned before Initialize, and the animation state is asked for only
        // after it.
        graphic->SetSkeleton(skeleton);
        graphic->Initialize();
        // If there is no animation state or no "idle" entry, the length stays 0 and the emote is
        // hidden after a wait of zero seconds.
        float idle = 0.0F;
        if (auto* state = graphic->State()) {
            if (auto* entry = state->SetAnimation(0, "idle", false)) idle = entry->Duration;
        }
        Platform::Engine::GameObject* object = &instance;
        return ORV::Project::Utils::WaitSeconds(idle).Then(_opening.Bind([object] {
            // No animator plays a fade-out here: the emote goes at once.
            object->SetActive(false);
        }));
    } catch (const std::exception& e) {
        Platform::Log::Exception(std::string("#ui# HudWindow: emote failed: ") + e.what());
        return Platform::Promises::Promise<>::Resolved();
    }
}

// ---- deck views

void HudWindow::OnNicknamePress(ButtonRole role) {
    // This press has just closed a deck on view, so it must not open one as well.
    if (_touchCancelled) return;
    if (_deps.Teams == nullptr) return;
    const auto opponents = _deps.Teams->GetOpponents();
    const Logic::Player* first = opponents[0];
    const Logic::Player* second = opponents[1];
    // A person with a bot teammate: the bot's deck sits under the first opponent's button.
    if (IsCoop() && first != nullptr && second != nullptr && !first->IsBot && second->IsBot) std::swap(first, second);
    const Logic::Player* player = nullptr;
    StateRole side = StateRole::HideCards;
    ContainerRole where = ContainerRole::CardsLeft;
    bool ally = true;
    // Each button stands for a player, a side of the screen and a container. The first of each
    // pair opens on the left, the second on the right, and ally says how the cards are marked.
    switch (role) {
        case ButtonRole::AllyNickname: player = _deps.Teams->Self; side = StateRole::AllyLeftCards; break;
        case ButtonRole::AllyTeammateNickname:
            player = _deps.Teams->Teammate();
            side = StateRole::AllyRightCards;
            where = ContainerRole::CardsRight;
            break;
        case ButtonRole::OpponentNickname: player = first; side = StateRole::OpponentLeftCards; ally = false; break;
        case ButtonRole::OpponentTeammateNickname:
            player = second;
            side = StateRole::OpponentRightCards;
            where = ContainerRole::CardsRight;
            ally = false;
            break;
        default: return;
    }
    // A player who left (or a seat never filled) has no deck to show.
    if (player == nullptr) return;
    // Set only once there is a deck to show, so the next touch on the screen knows that it has
    // something to close.
    _cardsDeckShown = true;
    State(side);
    // Both sides are cleared, since the deck shown before may have been in the other container.
    for (const ContainerRole role2 : {ContainerRole::CardsLeft, ContainerRole::CardsRight}) {
        if (auto* container = GetContainer(role2)) container->Clear();
    }
    auto* container = GetContainer(where);
    if (container == nullptr) return;
    const Logic::Player* self = _deps.Teams->Self;
    for (const auto& deckCard : player->Deck) {
        auto* view = container->AddInstance<Modules::UI::ReferenceView>();
        if (view == nullptr) return;
        // The deck entry may carry its card; if not, it is looked up by id. If that fails too, the
        // view still gets its side and level but is not filled from card data.
        const ServerData::Cards* card = deckCard.Card != nullptr ? deckCard.Card : CardOf(deckCard.CardId);
        if (card != nullptr) card->FillView(*view, true);
        (void)view->SetState(ally ? StateRole::Ally : StateRole::Opponent);
        // Levels are stored from 0 and shown from 1, so index 0 reads "1".
        view->SetText(TextRole::Level, std::to_string(deckCard.LevelIndex + 1));
        StateRole level = StateRole::CommonLevelCard;
        // For opponents, the mark tells how this player's own copy compares: an opponent's index
        // of 3 against an own index of 5 gives the higher mark, 5 against 3 the lower one. Equal
        // levels and cards not in the own deck stay common, as do the cards of allies.
        if (!ally && self != nullptr) {
            for (const auto& own : self->Deck) {
                if (own.CardId != deckCard.CardId) continue;
                if (deckCard.LevelIndex < own.LevelIndex) level = StateRole::HigherLevelCard;
                if (deckCard.LevelIndex > own.LevelIndex) level = StateRole::LowerLevelCard;
                break;
            }
        }
        (void)view->SetState(level);
    }
}

// ---- hand cards

double HudWindow::RealTime() {
    // The added second cancels out wherever two readings are compared, so press lengths are not
    // affected.
    auto* driver = Platform::Engine::FrameDriver::Current();
    // Never 0: a press time of 0 means none.
    return driver != nullptr ? driver->RealtimeSinceStartup() + 1.0 : 1.0;
}

namespace {
using PointerHandler = std::function<void(const Platform::UI::PointerEventData&)>;
}

// Connects a card widget's pointer events to the handlers below. The subscriptions live in the
// widget's own WhileEnabled group and are bound to the current opening too. A widget without a
// select button gets no handlers.
void HudWindow::WireCard(Modules::UI::ReferenceView& view, const ServerData::Cards* card, const Payloads::ShopCard& shopCard) {
    auto* select = view.GetButton(ButtonRole::Select);
    if (select == nullptr || !select->Button) return;
    auto& button = *select->Button;
    auto& life = view.WhileEnabled();
    // Remembered by id so that CardOf can answer later calls that have only the shop entry to go
    // by.
    RememberCard(shopCard.CardId, card);
    auto guarded = [this](PointerHandler handler) { return _opening.Bind(std::move(handler)); };
    Modules::UI::ReferenceView* widget = &view;
    // The handlers run long after this call, so they take copies of the entry and not the
    // reference.
    const Payloads::ShopCard shop = shopCard;
    life.Add(button.OnPointerDown().Subscribe(guarded(
        [this, card, shop](const Platform::UI::PointerEventData&) { OnCardPress(card, shop); })));
    life.Add(button.OnPointerUp().Subscribe(guarded(
        [this, widget, card, shop](const Platform::UI::PointerEventData&) { OnCardRelease(*widget, card, shop); })));
    life.Add(button.OnBeginDrag().Subscribe(guarded(
        [this, widget, card, shop](const Platform::UI::PointerEventData& event) {
            OnCardBeginDrag(*widget, card, shop, event.PointerId, event.Position);
        })));
    life.Add(button.OnDrag().Subscribe(guarded(
        [this](const Platform::UI::PointerEventData& event) { OnCardDrag(event.PointerId, event.Position); })));
    life.Add(button.OnEndDrag().Subscribe(guarded(
        [this, widget, card, shop](const Platform::UI::PointerEventData& event) {
            OnCardEndDrag(*widget, card, shop, event.PointerId);
        })));
}

// Keeps one entry per id, and a newer pointer replaces the old one. Null is ignored, so a widget
// without a card cannot wipe out a card already known.
void HudWindow::RememberCard(std::int32_t cardId, const ServerData::Cards* card) {
    if (card == nullptr) return;
    for (auto& known : _knownCards) {
        if (known.first == cardId) {
            known.second = card;
            return;
        }
    }
    _knownCards.emplace_back(cardId, card);
}

// Cards seen on widgets are tried before the storage table. Null means that neither knows the id.
const ServerData::Cards* HudWindow::CardOf(std::int32_t cardId) const {
    for (const auto& known : _knownCards) {
        if (known.first == cardId) return known.second;
    }
    return _deps.Cards ? _deps.Cards(cardId) : nullptr;
}

// Tells by the unique id whether this very card already stands on the grid; two copies of the same
// card have different entries. Without a grid the answer is no.
bool HudWindow::HasSquadUnit(std::int32_t uniqId) const {
    if (_deps.Slots == nullptr) return false;
    for (const auto& slot : _deps.Slots->Slots.Slots) {
        if (slot.Unit != nullptr && slot.Unit->UniqId == uniqId) return true;
    }
    return false;
}

// Compares the whole entry with the live hand, so a widget whose card has been sold or replaced no
// longer counts.
bool HudWindow::InHand(const Payloads::ShopCard& shopCard) const {
    if (_deps.Player == nullptr || _deps.Player->Hand == nullptr) return false;
    const auto& hand = *_deps.Player->Hand;
    return std::find(hand.begin(), hand.end(), shopCard) != hand.end();
}

// Starts measuring the press and prepares what the info screen will need. Whether it becomes a
// click or a long press is settled in OnCardRelease or HandleCardLongPress. A press during a drag
// or a purchase is ignored.
void HudWindow::OnCardPress(const ServerData::Cards* card, const Payloads::ShopCard& shopCard) {
    if (_cardClickBlocked || _draggingPointerId != UndefinedPointerId) return;
    _cardPointerDownTime = RealTime();
    _cardInfoContext = BattleCardInfoContext{card, shopCard.LevelIndex, 1.0F, 0, nullptr};
}

// Counts as a click only if the finger comes up before the long-press delay. In either case the
// measurement ends here.
void HudWindow::OnCardRelease(Modules::UI::ReferenceView& view, const ServerData::Cards* card,
                              const Payloads::ShopCard& shopCard) {
    if (_cardClickBlocked || _draggingPointerId != UndefinedPointerId) return;
    const ServerData::GameSettings* game = _deps.Storage != nullptr ? _deps.Storage->GameSettings() : nullptr;
    const double delay = game != nullptr ? game->CardInfoLongTapDelay : 0.0;
    // With a delay of 0.5, a release after 0.3 seconds is a click. A press held longer has had its
    // time set to 0 by HandleCardLongPress, and a drag sets it to 0 as well, so neither ends in a
    // click.
    if (_cardPointerDownTime > 0.0 && RealTime() - _cardPointerDownTime < delay) OnCardClick(view, card, shopCard);
    _cardPointerDownTime = 0.0;
    _cardInfoContext.reset();
}

// Called each frame while the window is open; returns true only in the frame that opens the info
// screen, so that Update leaves out the ping.
bool HudWindow::HandleCardLongPress() {
    if (_cardPointerDownTime <= 0.0 || !_cardInfoContext) return false;
    if (_deps.Manager != nullptr && _deps.Manager->IsBattleUnitInfoDisabled.Value()) return false;
    const ServerData::GameSettings* game = _deps.Storage != nullptr ? _deps.Storage->GameSettings() : nullptr;
    // A negative delay in the settings switches the long press off.
    if (game == nullptr || game->CardInfoLongTapDelay < 0.0F) return false;
    if (RealTime() - _cardPointerDownTime <= game->CardInfoLongTapDelay) return false;
    // Cleared before the screen opens, so one press opens it once and the release that follows is
    // not a click.
    _cardPointerDownTime = 0.0;
    Modules::UI::ScreenTypeExt::Open(Modules::UI::ScreenType::BattleCardInfo, *_cardInfoContext);
    return true;
}

// Buys a card by click: finds a cell, flies the card there and then raises the purchase. The
// checks mirror those of a drag, and the card must also still be in the hand and not yet on the
// grid.
void HudWindow::OnCardClick(Modules::UI::ReferenceView& view, const ServerData::Cards* card,
                            const Payloads::ShopCard& shopCard) {
    if (!_isPreparation || _summonClicksDisabledByTutorial || _preparationPaused || _cardClickBlocked) return;
    if (_playerDeck == nullptr || !_playerDeck->CardPanelShown || _hudDisabled) return;
    if (_draggingPointerId != UndefinedPointerId || !InHand(shopCard) || HasSquadUnit(shopCard.UniqId)) return;
    if (card == nullptr) card = CardOf(shopCard.CardId);
    // A cell stored with the shop entry is used as it is; otherwise the grid picks one for this
    // card. If none is found, the method ends before anything is blocked or reserved.
    Logic::Coords cell = shopCard.Coords;
    if (!cell.HasValue && card != nullptr && _deps.Slots != nullptr && _deps.Placement != nullptr) {
        cell = _deps.Slots->GetNewUnitCoords(*card, *_deps.Placement);
    }
    if (!cell.HasValue) return;
    // Stays set while the card is in flight, so no second click, press or drag can start on a card
    // meanwhile.
    _cardClickBlocked = true;
    Streams::Raise(UiEvent::ReserveBuyCardUnit);
    Modules::UI::ReferenceView* widget = &view;
    const Payloads::ShopCard shop = shopCard;
    _playerDeck->AnimateCardViewFromDeckToCoords(cell, view, card).Then(_opening.Bind([this, widget, card, shop, cell] {
        // Checked again on arrival, because the preparation may have ended, or the unit may have
        // been placed, while the card was flying.
        if (_isPreparation && !HasSquadUnit(shop.UniqId)) {
            Controllers::BuyCardUnitInfo info;
            info.Card = card;
            info.ShopCard = shop;
            info.Coords = cell;
            info.CardView = widget;
            // The placement takes the widget out of the panel as it places the unit.
            Streams::Raise(UiEvent::BuyCardUnit, info);
        }
        // The purchase handler clears this as well, but it does not run when the check above
        // fails, and card input would then stay blocked.
        _cardClickBlocked = false;
    }));
}

// Starts dragging a card with one pointer. That pointer owns the drag until it ends or a purchase
// clears the id, and the other handlers ignore events from any other finger.
void HudWindow::OnCardBeginDrag(Modules::UI::ReferenceView& view, const ServerData::Cards* card,
                                const Payloads::ShopCard& shopCard, std::int32_t pointerId,
                                Platform::Math::Vector2 position) {
    if (_cardClickBlocked) return;
    // Cleared before the remaining checks, so a press that turned into a drag is neither a click
    // nor a long press, even if the drag is refused.
    _cardPointerDownTime = 0.0;
    if (!_isPreparation || _summonDragDisabledByTutorial || _preparationPaused || _hudDisabled) return;
    if (_playerDeck == nullptr || !_playerDeck->CardPanelShown) return;
    if (_draggingPointerId != UndefinedPointerId && _draggingPointerId != pointerId) return;
    if (HasSquadUnit(shopCard.UniqId)) return;
    if (auto* info = GetText(TextRole::Info)) info->SetActive(false);
    // The floating card is set up first, since the offset to the finger is worked out for it.
    _playerDeck->InitMovableForCard(&view, card);
    _playerDeck->CalcMovableOffset(position);
    _draggingPointerId = pointerId;
    Streams::Raise(UiEvent::CardDragBegin, ScreenCard(view, card, shopCard));
}

// Moves the floating card and passes the position on. Events from a finger that does not own the
// drag, or after the drag is over, are dropped.
void HudWindow::OnCardDrag(std::int32_t pointerId, Platform::Math::Vector2 position) {
    if (_draggingPointerId == UndefinedPointerId || pointerId != _draggingPointerId) return;
    if (_playerDeck != nullptr) _playerDeck->SetMovablePosition(position);
    Streams::Raise(UiEvent::CardDrag, Controllers::CardDragInfo{position});
}

// Lets go of the pointer before raising the event, so its listeners already find no drag in
// progress. Nothing is bought here; if a purchase follows, the BuyCardUnit handler puts the
// floating card back.
void HudWindow::OnCardEndDrag(Modules::UI::ReferenceView& view, const ServerData::Cards* card,
                              const Payloads::ShopCard& shopCard, std::int32_t pointerId) {
    if (_draggingPointerId == UndefinedPointerId || pointerId != _draggingPointerId) return;
    _draggingPointerId = UndefinedPointerId;
    Streams::Raise(UiEvent::CardDragEnd, ScreenCard(view, card, shopCard));
}

// Acts as a click on the first card in the hand that has a widget, through the same checks as a
// real click. It stops after that card even if the click is refused.
void HudWindow::OnDebugUseBattleCard() {
    if (_playerDeck == nullptr || _deps.Player == nullptr || _deps.Player->Hand == nullptr) return;
    for (const auto& shopCard : *_deps.Player->Hand) {
        auto* view = _playerDeck->FindCardView(shopCard);
        if (view == nullptr) continue;
        OnCardClick(*view, CardOf(shopCard.CardId), shopCard);
        return;
    }
}

}  // namespace ORV::Battle::Views::Screens
