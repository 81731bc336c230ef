#pragma once
// Turns a press held for IntervalSecond (real time) into one event on the button's object.
// A press yields at most one event; a press released earlier yields none. Added to a button's
// object on demand by OnLongPointerDownAsObservable.

#include <memory>
#include <optional>

#include "platform/engine/component.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/subject.h"
#include "platform/ui/button.h"

namespace Modules::UI {

class ObservableLongPointerDownTrigger final : public Platform::Engine::ComponentOf<ObservableLongPointerDownTrigger> {
public:
    ObservableLongPointerDownTrigger() = default;
    ObservableLongPointerDownTrigger(const ObservableLongPointerDownTrigger& other);

    float IntervalSecond = 0.5f;

    // The stream, made on first request.
    Platform::Reactive::Observable<Platform::Reactive::Unit> OnLongPointerDownAsObservable();
    // The trigger on the button's object, added when missing.
    static Platform::Reactive::Observable<Platform::Reactive::Unit> OnLongPointerDownAsObservable(
        Platform::UI::Button& button);

    std::optional<double> RaiseTime() const { return _raiseTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Platform::Reactive::Subject<Platform::Reactive::Unit>> _onLongPointerDown;
    std::optional<double> _raiseTime;
};

}  // namespace Modules::UI
