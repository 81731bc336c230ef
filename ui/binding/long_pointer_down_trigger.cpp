/*
 * A press on the button stores a deadline, a release clears it, and Update raises the event once
 * the deadline has passed. Destroying the component completes the stream.
 */
#include "ui/binding/long_pointer_down_trigger.h"

#include "core/utils/scene_utils.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace Modules::UI {

using Platform::Reactive::Unit;

// Only the interval is copied: a copy starts with no stream, no subscribers and no press under
// way.
ObservableLongPointerDownTrigger::ObservableLongPointerDownTrigger(const ObservableLongPointerDownTrigger& other)
    : ComponentOf(other), IntervalSecond(other.IntervalSecond) {}

Platform::Reactive::Observable<Unit> ObservableLongPointerDownTrigger::OnLongPointerDownAsObservable() {
    if (!_onLongPointerDown) _onLongPointerDown = std::make_unique<Platform::Reactive::Subject<Unit>>();
    return _onLongPointerDown->AsObservable();
}

Platform::Reactive::Observable<Unit> ObservableLongPointerDownTrigger::OnLongPointerDownAsObservable(
    Platform::UI::Button& button) {
    auto& trigger = ORV::Project::Utils::GetComponentAlways<ObservableLongPointerDownTrigger>(button.GetGameObject());
    return trigger.OnLongPointerDownAsObservable();
}

void ObservableLongPointerDownTrigger::Awake() {
    auto* button = GetGameObject().GetComponent<Platform::UI::Button>();
    // Without a button no deadline is ever set, so Update does nothing.
    if (button == nullptr) return;
    button->OnPointerDown()
        .Subscribe([this](const Platform::UI::PointerEventData&) {
            // With the default interval, a press at 10.0 is due at 10.5.
            _raiseTime = Platform::Engine::Time::RealtimeSinceStartup() + IntervalSecond;
        })
        .AddTo(this);
    button->OnPointerUp().Subscribe([this](const Platform::UI::PointerEventData&) { _raiseTime.reset(); }).AddTo(this);
}

void ObservableLongPointerDownTrigger::Update() {
    if (!_raiseTime || *_raiseTime > Platform::Engine::Time::RealtimeSinceStartup()) return;
    // Cleared before the event goes out, so the frames that follow in the same press raise
    // nothing.
    _raiseTime.reset();
    if (_onLongPointerDown) _onLongPointerDown->OnNext(Unit{});
}

void ObservableLongPointerDownTrigger::OnDestroy() {
    if (_onLongPointerDown) _onLongPointerDown->OnCompleted();
}

}  // namespace Modules::UI
