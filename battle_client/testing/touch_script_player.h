#pragma once
// Plays a seat's touch script through the real placement: each frame, before the battle's
// controllers run, it sets the engine's pointer to the running gesture's sample (the cell's view
// position through the battle camera), or touches a card's widget in the HUD's own panel through
// the UI's pointer routing, whose wiring raises the placement's events. Without the HUD's widget
// it raises those events itself. Touches last one frame. After the battle's finish it presses the
// script's result-window buttons. Ticked once per frame, main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/grid/screen_card_info.h"
#include "battle/grid/slot_manager.h"
#include "battle/views/camera_state.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/testing/touch_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/engine/tickable.h"
#include "platform/math/vector2.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/ui/pointer_router.h"

namespace ORV::Battle::Controllers::Testing {

struct TouchScriptDeps {
    const TouchScript& Script;
    const Grid::SlotManager& Slots;
    const PlayerController& Player;
    // Seconds of game time.
    std::function<double()> Now;
    Grid::CardLookup Cards{};
    // The battle camera; none: screen points are world points.
    const Views::CameraState* Camera = nullptr;
    // World units the placement lifts a dragged unit above the finger.
    float DragOffset = 0;
    // World units a touch travels before the placement lifts a unit (BattleSettings); a drag
    // shorter than that first reaches as far, then its end, as a finger that swings out does.
    float StartTouchDistance = 0;
    // Called once a round's gestures are played and their squad had its frame to go out (at
    // once for a round the script leaves out).
    std::function<void()> OnRoundPlayed{};
};

class TouchScriptPlayer final : public Platform::Engine::ITickable {
public:
    // Frames a drag takes from its press to its release.
    static constexpr std::int32_t DragMoves = 6;
    // Frames after the last gesture before the round counts as played: the squad's broadcast
    // goes out on the frame after the change.
    static constexpr std::int32_t SettleFrames = 2;

    explicit TouchScriptPlayer(TouchScriptDeps deps);
    ~TouchScriptPlayer() override;
    TouchScriptPlayer(const TouchScriptPlayer&) = delete;
    TouchScriptPlayer& operator=(const TouchScriptPlayer&) = delete;

    void Tick() override;
    // Gestures run so far in this battle.
    std::int32_t Played() const { return _played; }
    // The current round's gestures are all played.
    bool RoundPlayed() const { return _roundPlayed; }

private:
    Platform::Math::Vector2 ScreenOf(Platform::Math::Vector3 world) const;
    Platform::Math::Vector2 CellPoint(const Logic::Coords& cell, float lift) const;
    Platform::Math::Vector3 CellWorld(const Logic::Coords& cell, float lift) const;
    void Touch(Platform::Engine::TouchPhase phase, Platform::Math::Vector2 at) const;
    void Played(std::int32_t framesAfter);
    // One frame of the running gesture; true when it is over.
    bool Step(const Gesture& gesture);
    // The same for a gesture on a card's widget; false at its first frame when the HUD shows no
    // widget of that hand card.
    bool StepOnCard(const Gesture& gesture, bool& over);
    void TouchUi(Platform::Engine::TouchPhase phase, Platform::Math::Vector2 at);

    TouchScriptDeps _deps;
    const std::vector<Gesture>* _round = nullptr;
    double _roundStart = 0;
    std::size_t _next = 0;
    bool _running = false;
    std::int32_t _step = 0;
    double _gestureStart = 0;
    std::int32_t _played = 0;
    bool _roundPlayed = false;
    // Between the own round start and the preparation's end.
    bool _inRound = false;
    // Frames since the round's last gesture ended.
    std::int32_t _afterLast = 0;
    // After the battle's finish: when it came, and the next of the script's result presses.
    bool _finished = false;
    double _finishAt = 0;
    std::size_t _nextResult = 0;
    void TickResults();
    std::shared_ptr<Grid::ScreenCardInfo> _dragged;
    // The running card gesture touches the widget at this point; false: it raises the events.
    bool _onWidget = false;
    Platform::Math::Vector2 _cardPoint;
    // The own panel's cards, where the finger is raycast.
    Platform::Engine::Ref<Platform::Engine::GameObject> _panel;
    Platform::UI::PointerRouter _router;
    Platform::Reactive::CompositeDisposable _subscriptions;
};

}  // namespace ORV::Battle::Controllers::Testing
