/*
 * Stores a slider's value and clamps it both when written and when read.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/ui/internal/widget_stream.h"

namespace Platform::UI {

namespace {
// std::clamp requires low not above high, so reversed limits are put in order first.
float ClampToRange(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }
}  // namespace

float Slider::Value() const { return ClampToRange(_value, MinValue, MaxValue); }

void Slider::SetValue(float value) {
    const float clamped = ClampToRange(value, MinValue, MaxValue);
    // Compared as read through the present range: a stored 0.9 under a maximum lowered to 0.5
    // counts as 0.5, so setting 0.5 notifies nobody.
    const float before = Value();
    _value = clamped;
    if (clamped != before) _onValueChanged.OnNext(clamped);
}

Reactive::Observable<float> Slider::OnValueChanged() { return Internal::WidgetStream(*this, _onValueChanged); }

}  // namespace Platform::UI
