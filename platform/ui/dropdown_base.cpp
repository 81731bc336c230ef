/*
 * Keeps the chosen index within the options and announces real changes only.
 */
#include "platform/ui/dropdown_base.h"

#include <algorithm>

#include "platform/ui/internal/widget_stream.h"

namespace Platform::UI {

void DropdownBase::SetValue(int value) {
    // Three options give 2; none give max(0, -1) = 0, so the clamp's bounds stay ordered.
    const int last = std::max(0, static_cast<int>(Options.size()) - 1);
    value = std::clamp(value, 0, last);
    if (value == _value) return;
    // Stored before the event, so subscribers reading Value() see the new index.
    _value = value;
    _onValueChanged.OnNext(value);
}

Reactive::Observable<int> DropdownBase::OnValueChanged() { return Internal::WidgetStream(*this, _onValueChanged); }

}  // namespace Platform::UI
