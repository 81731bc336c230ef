/*
 * Walks from a screen through one of its windows and a path of hops to a single view, giving
 * nullptr as soon as a step finds nothing.
 */
#include "ui/screens/universal_links.h"

#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace Modules::UI {

ReferenceView* UniversalLinks::RootView(Window& window) {
    if (auto* refs = window.Refs.Get()) return refs;
    return window.GetGameObject().GetComponent<ReferenceView>();
}

ReferenceView* UniversalLinks::GetView(ScreenType screen, int windowIndex, const std::vector<PathItem>& path) {
    const auto controller = UIController::Instance();
    if (!controller) return nullptr;
    const ScreenInfo* entry = nullptr;
    for (const auto& candidate : controller->UiStack()) {
        if (candidate && candidate->Screen == screen) {
            entry = candidate.get();
            break;
        }
    }
    // The sign is tested before the cast, so a negative index does not turn into a huge unsigned
    // one.
    if (entry == nullptr || !entry->Views || windowIndex < 0 || static_cast<std::size_t>(windowIndex) >= entry->Views->size()) {
        return nullptr;
    }
    auto* window = (*entry->Views)[static_cast<std::size_t>(windowIndex)].Get();
    if (window == nullptr) return nullptr;
    ReferenceView* view = RootView(*window);
    for (const auto& hop : path) {
        // Keeps Transit from being handed a null view after a hop that found nothing. An empty
        // path skips the loop and yields the window's root view.
        if (view == nullptr) break;
        view = hop.Transit(view);
    }
    return view;
}

}  // namespace Modules::UI
