#pragma once
// A value between MinValue and MaxValue. The value is kept within the range as it is now, so
// narrowing the range moves Value() without a notification; OnValueChanged tells each SetValue
// that changed it.

#include "platform/engine/component.h"
#include "platform/reactive/subject.h"

namespace Platform::UI {

class Slider final : public Engine::ComponentOf<Slider> {
public:
    Slider() : ComponentOf(false) {}
    Slider(const Slider& other)
        : ComponentOf(other), MinValue(other.MinValue), MaxValue(other.MaxValue), _value(other._value) {}

    float MinValue = 0.0f, MaxValue = 1.0f;

    float Value() const;
    // Clamped to the range.
    void SetValue(float value);
    Reactive::Observable<float> OnValueChanged();

private:
    float _value = 0.0f;
    Reactive::Subject<float> _onValueChanged;
};

}  // namespace Platform::UI
