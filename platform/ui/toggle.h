#pragma once
// An on/off widget. OnValueChanged tells each change of IsOn, whoever made it (code or user).

#include "platform/engine/component.h"
#include "platform/reactive/subject.h"

namespace Platform::UI {

class Toggle final : public Engine::ComponentOf<Toggle> {
public:
    Toggle() : ComponentOf(false) {}
    Toggle(const Toggle& other) : ComponentOf(other), Interactable(other.Interactable), _isOn(other._isOn) {}

    bool Interactable = true;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    Reactive::Observable<bool> OnValueChanged();

private:
    bool _isOn = false;
    Reactive::Subject<bool> _onValueChanged;
};

}  // namespace Platform::UI
