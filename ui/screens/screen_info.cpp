/*
 * Applies one stack entry's state to its screen's windows: opening, canvas visibility and sibling
 * order. Views may be null and a weak reference may have died, so the loops that touch windows
 * skip what is gone.
 */
#include "ui/screens/screen_info.h"

#include <algorithm>

#include "core/utils/scene_utils.h"
#include "platform/engine/transform.h"

namespace Modules::UI {

bool ScreenInfo::IsFullScreen() const {
    if (!Views) return false;
    return std::any_of(Views->begin(), Views->end(), [](const auto& w) { return w && w->Fullscreen; });
}

std::int32_t ScreenInfo::SortingOrder() const {
    return ScreenData.OverrideSorting ? ScreenData.SortingOrder : NoSortingOverride;
}

void ScreenInfo::SetOpened(bool active) {
    if (Views) {
        // A copy: an open hook may open the type again, and the list is shared.
        const WindowList windows = *Views;
        for (const auto& window : windows) {
            if (Window* w = window.Get()) w->SetOpened(active, Context, Screen);
        }
    }
    // Written after the loop, so a hook that reads the flag still sees the value from before this
    // call.
    IsOpened = active;
}

void ScreenInfo::SetVisible(bool visible) {
    // Recorded before the null check, so IsVisible reports the last request even when there are no
    // windows.
    _visible = visible;
    if (!Views) return;
    for (const auto& window : *Views) {
        if (Window* w = window.Get()) ORV::Project::Utils::SetVisible(w->GetGameObject(), visible);
    }
}

void ScreenInfo::RestoreSiblings() const {
    if (!Views) return;
    for (const auto& window : *Views) {
        Window* w = window.Get();
        if (w != nullptr && w->GetGameObject().ActiveSelf()) w->GetTransform().SetAsLastSibling();
    }
}

}  // namespace Modules::UI
