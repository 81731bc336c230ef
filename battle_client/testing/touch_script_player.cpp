/*
 * Turns a script's gestures into input, one frame at a time. Battle events choose the round's
 * gesture list and start its clock; Tick then begins the next gesture when its time has come and
 * runs one step of it per frame until that step reports the end. A step reaches the game as a
 * touch in the engine's pointer, as a direct button press, or, for cards, as a routed touch on the
 * hand widget with raised UI events as the fallback. Once the battle's finish has come, only the
 * script's result presses are played.
 */
#include "battle_client/testing/touch_script_player.h"

#include <cmath>
#include <memory>

#include "battle/grid/screen_card_info.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle_client/controllers/buy_card_unit_info.h"
#include "battle_client/controllers/card_drag_info.h"
#include "core/events/streams.h"
#include "battle_client/views/deck_widget.h"
#include "battle_client/views/screens/hud_window.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "ui/binding/button_role.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_records.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers::Testing {

namespace {

using Modules::Streams::Core::Streams;
using Platform::Engine::TouchPhase;
using Platform::Math::Vector2;
using Platform::Math::Vector3;

// Far off every field.
constexpr float OffField = -1000;

// The cast passes a null window on as null and gives null for a window of another type, so callers
// need a single test.
Views::Screens::HudWindow* OpenHud() {
    return dynamic_cast<Views::Screens::HudWindow*>(Modules::UI::Window::GetWindow(Modules::UI::ScreenType::HudNew));
}

// The HUD's own panel is still dealing its cards: a finger waits for them.
bool PanelDealing() {
    auto* hud = OpenHud();
    auto* deck = hud != nullptr ? hud->PlayerDeck() : nullptr;
    // With no HUD or no deck nothing counts as dealing, so a card gesture does not wait and goes
    // on to the raised events.
    return deck != nullptr && !deck->CardPanelShown;
}

// A tapped card is still flying to its cell: its purchase is not made yet.
bool CardFlying() {
    auto* hud = OpenHud();
    return hud != nullptr && hud->CardClickBlocked();
}

}  // namespace

TouchScriptPlayer::TouchScriptPlayer(TouchScriptDeps deps) : _deps(std::move(deps)) {
    Streams::AddRange(_subscriptions,
                      Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
                          NetGlobalEvent::RoundStarted,
                          [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                              // Round starts come for other players too; taking one of those would
                              // restart this seat's gestures and clock.
                              if (!data || data->PlayerId != _deps.Player.PlayerId()) return;
                              // A null list means the script leaves this round out. Only a pointer
                              // is kept, so the list has to outlive the round.
                              _round = _deps.Script.Of(data->RoundIndex);
                              // Gesture times count from here: with a start at 40 s, a gesture at
                              // 2.5 may begin on the first frame at or after 42.5 s.
                              _roundStart = _deps.Now();
                              _next = 0;
                              // Drops a gesture the previous round cut short, so the new round's
                              // first one begins at its own step 0.
                              _running = false;
                              _roundPlayed = false;
                              _afterLast = 0;
                              _inRound = true;
                          }),
                      Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished, [this] {
                          // Gestures not yet played are abandoned here. Tick then returns before
                          // its calls to Played, so a round cut off this way is not reported.
                          _round = nullptr;
                          _inRound = false;
                      }),
                      Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
                          NetPlayerEvent::BattleFinish, [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>&) {
                              // Only the first finish sets the clock; a repeated one would push
                              // the result presses back.
                              if (_finished) return;
                              _finished = true;
                              _finishAt = _deps.Now();
                              _round = nullptr;
                              _inRound = false;
                          }));
}

// The handlers capture this, so they are dropped before the members they use are destroyed.
TouchScriptPlayer::~TouchScriptPlayer() { _subscriptions.Dispose(); }

Vector2 TouchScriptPlayer::ScreenOf(Vector3 world) const {
    const auto* camera = _deps.Camera;
    // Without a usable camera the world X and Y serve as the screen point, unscaled.
    if (camera == nullptr || !camera->HasScreen()) return {world.X, world.Y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.X, screen.Y};
}

Vector3 TouchScriptPlayer::CellWorld(const Logic::Coords& cell, float lift) const {
    // A gesture without a cell is aimed off the field instead of at row and column values that
    // mean nothing.
    if (!cell.HasValue) return {OffField, OffField, 0};
    Vector3 world = _deps.Slots.GetNormalViewPosition(cell.Row, cell.Col);
    // The placement holds a dragged unit above the finger, so the finger aims lower by that much:
    // for a cell at Y 3 and a lift of 0.5 it goes to 2.5, and the unit is over the cell.
    world.Y -= lift;
    return world;
}

Vector2 TouchScriptPlayer::CellPoint(const Logic::Coords& cell, float lift) const { return ScreenOf(CellWorld(cell, lift)); }

void TouchScriptPlayer::Touch(TouchPhase phase, Vector2 at) const {
    Platform::Engine::Input::Pointer().Touches.push_back({0, phase, at});
}

void TouchScriptPlayer::Tick() {
    auto& pointer = Platform::Engine::Input::Pointer();
    // Cleared ahead of every return, so a gesture cut short by the end of the preparation leaves
    // no touch behind.
    pointer.Touches.clear();
    if (_finished) {
        TickResults();
        return;
    }
    if (!_inRound) return;
    if (_round == nullptr) {
        // Passing the full settle count reports a left-out round on its first frame, with nothing
        // to wait for.
        Played(SettleFrames);
        return;
    }
    const double now = _deps.Now();
    if (!_running) {
        // An empty list comes here at once and still waits out the settle frames.
        if (_next >= _round->size()) {
            // A tapped card buys when its flight lands; the squad goes out after that.
            if (CardFlying()) {
                // The count starts over while a card flies, so the settle frames are counted from
                // its landing.
                _afterLast = 0;
                return;
            }
            // Counted before the test: the first quiet frame gives 1, the second gives 2 and
            // reports the round.
            Played(++_afterLast);
            return;
        }
        // Gestures go strictly in list order. One whose time passed while another was running
        // starts late; it is not skipped.
        if ((*_round)[_next].At > now - _roundStart) return;
        _running = true;
        _step = 0;
        _gestureStart = now;
    }
    // Step sees 0 on the very frame the gesture starts, as the counter moves only afterwards.
    if (Step((*_round)[_next])) {
        _running = false;
        ++_next;
        ++_played;
    } else {
        // This also brings the -1 that StepOnCard sets while the panel deals back to 0.
        ++_step;
    }
}

void TouchScriptPlayer::Played(std::int32_t framesAfter) {
    if (_roundPlayed || framesAfter < SettleFrames) return;
    // Set before the callback, so RoundPlayed() is already true inside it, and later frames of the
    // round do not call it again.
    _roundPlayed = true;
    if (_deps.OnRoundPlayed) _deps.OnRoundPlayed();
}

namespace {

// A press as a finger gives it: down, up, and the click of a button that takes clicks. A HUD
// that is not open, or lacks the widget, takes nothing.
void PressWidget(Platform::UI::Button* button) {
    if (button == nullptr) return;
    button->PointerDown({});
    button->PointerUp({});
    (void)button->Click();
}

void PressHudButton(HudButton which) {
    using Modules::UI::ButtonRole;
    auto* hud = Modules::UI::Window::GetWindow(Modules::UI::ScreenType::HudNew);
    if (hud == nullptr) return;
    ButtonRole role = ButtonRole::Fight;
    switch (which) {
        case HudButton::Fight: role = ButtonRole::Fight; break;
        case HudButton::Cancel: role = ButtonRole::Cancel; break;
        case HudButton::Chat: role = ButtonRole::Chat; break;
        case HudButton::AllyNick: role = ButtonRole::AllyNickname; break;
        case HudButton::MateNick: role = ButtonRole::AllyTeammateNickname; break;
        case HudButton::OpponentNick: role = ButtonRole::OpponentNickname; break;
        case HudButton::OpponentMateNick: role = ButtonRole::OpponentTeammateNickname; break;
        case HudButton::Exit: role = ButtonRole::Exit; break;
    }
    if (auto* button = hud->GetButton(role)) PressWidget(button->Button.Get());
}

void PressWindowButton(WindowButton which) {
    using Modules::UI::ButtonRole;
    using Modules::UI::ScreenType;
    // The defaults are the pair for EscapeOk; a case below changes only what differs, so FinishOk
    // and CoopOk keep the Ok role.
    ScreenType screen = ScreenType::FightEscape;
    ButtonRole role = ButtonRole::Ok;
    switch (which) {
        case WindowButton::None: return;
        case WindowButton::EscapeOk: break;
        case WindowButton::EscapeCancel: role = ButtonRole::Cancel; break;
        case WindowButton::FinishOk: screen = ScreenType::FightFinish; break;
        case WindowButton::RewardsContinue: screen = ScreenType::FightRewards; role = ButtonRole::Continue; break;
        case WindowButton::RewardsWatch: screen = ScreenType::FightRewards; role = ButtonRole::WatchAd; break;
        case WindowButton::RewardsLeft: screen = ScreenType::FightRewards; role = ButtonRole::Left; break;
        case WindowButton::RewardsRight: screen = ScreenType::FightRewards; role = ButtonRole::Right; break;
        case WindowButton::CoopOk: screen = ScreenType::CoopFinish; break;
    }
    auto* window = Modules::UI::Window::GetWindow(screen);
    if (window == nullptr) return;
    if (auto* button = window->GetButton(role)) PressWidget(button->Button.Get());
}

// The Select button of a hand card's widget in the open HUD's own panel.
Platform::UI::Button* CardButton(const Payloads::ShopCard& shopCard, Modules::UI::ReferenceView*& card) {
    auto* hud = OpenHud();
    auto* deck = hud != nullptr ? hud->PlayerDeck() : nullptr;
    auto* view = deck != nullptr ? deck->FindCardView(shopCard) : nullptr;
    // Set even when the button is missing. A non-null button therefore implies a non-null card,
    // which StepOnCard relies on.
    card = view;
    auto* select = view != nullptr ? view->GetButton(Modules::UI::ButtonRole::Select) : nullptr;
    return select != nullptr ? select->Button.Get() : nullptr;
}

void PressEmoteCell(std::int32_t index) {
    auto* hud = Modules::UI::Window::GetWindow(Modules::UI::ScreenType::HudNew);
    auto* plate = hud != nullptr ? hud->GetContainer(Modules::UI::ContainerRole::Plate) : nullptr;
    // An index past the plate's cells presses nothing, and the gesture still counts as played.
    if (plate == nullptr || index >= static_cast<std::int32_t>(plate->Instances().size())) return;
    auto* cell = plate->Instances()[static_cast<std::size_t>(index)].Get();
    auto* view = cell != nullptr ? cell->GetComponent<Modules::UI::ReferenceView>() : nullptr;
    auto* select = view != nullptr ? view->GetButton(Modules::UI::ButtonRole::Select) : nullptr;
    if (select != nullptr) PressWidget(select->Button.Get());
}

}  // namespace

void TouchScriptPlayer::TouchUi(TouchPhase phase, Vector2 at) {
    if (auto* panel = _panel.Get()) _router.RoutePart(*panel, {{0, phase, at}});
}

// Two answers: the return value says whether the widget takes this gesture, and over says whether
// it has ended. On false, over means nothing and Step falls back to the events.
bool TouchScriptPlayer::StepOnCard(const Gesture& gesture, bool& over) {
    if (_step == 0) {
        // A gesture dropped in the middle by a round change may have left this true.
        _onWidget = false;
        // A purchase at a given cell is not a tap: the panel's tap picks its own.
        if (gesture.Kind == GestureKind::Buy && gesture.Cell.HasValue) return false;
        if (PanelDealing()) {
            // The gesture starts again next frame.
            _step = -1;
            over = false;
            return true;
        }
        const auto& hand = _deps.Player.ShopData.Cards;
        if (gesture.HandCard >= static_cast<std::int32_t>(hand.size())) return false;
        Modules::UI::ReferenceView* card = nullptr;
        Platform::UI::Button* button = CardButton(hand[static_cast<std::size_t>(gesture.HandCard)], card);
        if (button == nullptr) return false;
        // The card's parent holds all the panel's cards; it is both what gets laid out and where
        // the finger is raycast.
        auto* rect = dynamic_cast<Platform::UI::RectTransform*>(card->GetTransform().Parent());
        if (rect == nullptr) return false;
        _onWidget = true;
        // Nothing marks the panel's layout when its cards come: lay it out as the screen shows
        // it, or every card would sit where the first does.
        Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
        // The finger is raycast within the panel's cards: headless, every window lies at the
        // screen's origin, the battle's intro over the HUD.
        _panel = Platform::Engine::Ref<Platform::Engine::GameObject>(&rect->GetGameObject());
        // Read only after the rebuild, since the centre depends on the layout, and kept because
        // the later frames touch the same point or start from it.
        _cardPoint = Platform::UI::PointerRouter::RectWithin(rect->GetGameObject(), button->GetGameObject()).Center();
        TouchUi(TouchPhase::Began, _cardPoint);
        over = false;
        return true;
    }
    // The way chosen on the first frame holds to the end, so a gesture does not switch from events
    // to widget halfway.
    if (!_onWidget) return false;
    switch (gesture.Kind) {
        case GestureKind::Buy:
            TouchUi(TouchPhase::Ended, _cardPoint);
            over = true;
            break;
        case GestureKind::HoldCard:
            // Step 0 has already returned, so even a hold of zero seconds presses on one frame and
            // lifts on a later one.
            over = _deps.Now() - _gestureStart >= gesture.Seconds;
            TouchUi(over ? TouchPhase::Ended : TouchPhase::Stationary, _cardPoint);
            break;
        default: {
            // Out of the panel to the cell over the drag's moves, and lifted there.
            const Vector2 to = CellPoint(gesture.Cell, 0);
            // Steps 1 to 6 move by sixths, so step 3 is halfway, and step 7 lifts at the cell:
            // eight frames with the press.
            over = _step > DragMoves;
            const float k = over ? 1.0f : static_cast<float>(_step) / static_cast<float>(DragMoves);
            TouchUi(over ? TouchPhase::Ended : TouchPhase::Moved, Vector2::LerpUnclamped(_cardPoint, to, k));
            break;
        }
    }
    if (over) _onWidget = false;
    return true;
}

bool TouchScriptPlayer::Step(const Gesture& gesture) {
    const float lift = _deps.DragOffset;
    switch (gesture.Kind) {
        case GestureKind::Tap:
        case GestureKind::Ping:
            Touch(_step == 0 ? TouchPhase::Began : TouchPhase::Ended, CellPoint(gesture.Cell, 0));
            return _step > 0;
        case GestureKind::Hold: {
            // The step test keeps the press and the release on separate frames, even for zero
            // seconds.
            const bool over = _step > 0 && _deps.Now() - _gestureStart >= gesture.Seconds;
            Touch(_step == 0 ? TouchPhase::Began : over ? TouchPhase::Ended : TouchPhase::Stationary,
                  CellPoint(gesture.Cell, 0));
            return over;
        }
        case GestureKind::Drag: {
            const Vector2 from = CellPoint(gesture.Cell, 0);
            // Only the end is lowered by the lift: the press has to land on the unit where it
            // stands.
            const Vector2 to = CellPoint(gesture.To, lift);
            if (_step == 0) {
                Touch(TouchPhase::Began, from);
                return false;
            }
            // Too short a drag for the placement to lift the unit: the first move swings out
            // along the way as far as it takes, the others go from there to the end.
            const Vector3 start = CellWorld(gesture.Cell, 0);
            const Vector3 end = CellWorld(gesture.To, lift);
            const float dx = end.X - start.X;
            const float dy = end.Y - start.Y;
            const float length = std::sqrt(dx * dx + dy * dy);
            // With a threshold of 1 and a way of 0.5, step 1 swings out to 1.01 and steps 2 to 6
            // go from there to the end. Step 7 fails the last test here and is released by the
            // common code below.
            if (_deps.StartTouchDistance > 0 && length < _deps.StartTouchDistance && _step <= DragMoves) {
                const float reach = _deps.StartTouchDistance * 1.01f;
                // Start and end at the same point give no direction and would divide by zero, so
                // the swing goes straight up.
                const Vector3 way = length > 0 ? Vector3{dx / length, dy / length, 0} : Vector3{0, 1, 0};
                const Vector2 out = ScreenOf({start.X + way.X * reach, start.Y + way.Y * reach, start.Z});
                if (_step == 1) {
                    Touch(TouchPhase::Moved, out);
                    return false;
                }
                // Five moves remain after the swing: step 2 gives 0.2 and step 6 gives 1, exactly
                // the end point.
                const float k = static_cast<float>(_step - 1) / static_cast<float>(DragMoves - 1);
                Touch(TouchPhase::Moved, Vector2::LerpUnclamped(out, to, k));
                return false;
            }
            const bool over = _step > DragMoves;
            const float k = over ? 1.0f : static_cast<float>(_step) / static_cast<float>(DragMoves);
            Touch(over ? TouchPhase::Ended : TouchPhase::Moved, Vector2::LerpUnclamped(from, to, k));
            return over;
        }
        case GestureKind::Press:
            // A window button takes precedence; the HUD button is used only when none is set.
            if (gesture.Window != WindowButton::None) {
                PressWindowButton(gesture.Window);
            } else {
                PressHudButton(gesture.Button);
            }
            return true;
        case GestureKind::Emote:
            PressEmoteCell(gesture.Emote);
            return true;
        case GestureKind::Card:
        case GestureKind::Buy:
        case GestureKind::HoldCard:
            break;
    }
    if (bool over = false; StepOnCard(gesture, over)) return over;
    // Holding a card has no event to stand in for it, so without a widget it ends at once.
    if (gesture.Kind == GestureKind::HoldCard) return true;
    const auto& hand = _deps.Player.ShopData.Cards;
    // No such card in the hand: the gesture ends as played, and the script does not stall on it.
    if (gesture.HandCard >= static_cast<std::int32_t>(hand.size())) return true;
    auto info = std::make_shared<Grid::ScreenCardInfo>();
    info->ShopCard = hand[static_cast<std::size_t>(gesture.HandCard)];
    info->Card = _deps.Cards ? _deps.Cards(info->ShopCard.CardId) : nullptr;
    if (gesture.Kind == GestureKind::Buy) {
        BuyCardUnitInfo buy;
        buy.Card = info->Card;
        buy.ShopCard = info->ShopCard;
        // Empty when a tap found no widget to touch; the event then carries a cell without a
        // value.
        buy.Coords = gesture.Cell;
        Streams::Raise(UiEvent::ReserveBuyCardUnit);
        Streams::Raise(UiEvent::BuyCardUnit, buy);
        return true;
    }
    // A card drag: begun, moved over the cell, dropped, one frame each; the hand card is the one
    // the drag began with.
    if (_step == 0) {
        _dragged = info;
        Streams::Raise(UiEvent::CardDragBegin, info);
        return false;
    }
    if (_step == 1) {
        Streams::Raise(UiEvent::CardDrag, CardDragInfo{CellPoint(gesture.Cell, 0)});
        return false;
    }
    // Info is built anew on each frame, but the drop has to carry the very object the drag began
    // with.
    Streams::Raise(UiEvent::CardDragEnd, _dragged);
    _dragged.reset();
    return true;
}

// One press a frame, each once its time since the finish has come.
void TouchScriptPlayer::TickResults() {
    const auto& presses = _deps.Script.Results;
    // Presses go in list order, and two due at the same time fall on successive frames.
    if (_nextResult >= presses.size() || presses[_nextResult].At > _deps.Now() - _finishAt) return;
    PressWindowButton(presses[_nextResult].Window);
    ++_nextResult;
    // Counted in the same total as the gestures, whether or not the window was open to take the
    // press.
    ++_played;
}

}  // namespace ORV::Battle::Controllers::Testing
