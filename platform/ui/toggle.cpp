/*
 * Stores a toggle's new state before publishing it, and stays silent when the value is already
 * set.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/internal/widget_stream.h"

namespace Platform::UI {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) return;
    _isOn = isOn;
    _onValueChanged.OnNext(isOn);
}

Reactive::Observable<bool> Toggle::OnValueChanged() { return Internal::WidgetStream(*this, _onValueChanged); }

}  // namespace Platform::UI
