/*
 * Turns a live view and a role into a link text and proves the link by resolving it again before
 * handing it out. Failures come back as readable text in place of the link, so callers get a
 * string either way and have no error to catch. Both functions are member templates defined here,
 * so a unit that uses them with a new role type must include this header.
 */
#pragma once
// The manager's link operations, generic over the role enumeration: the design tools pick a
// view under the canvas, and the manager makes the link that leads back to it.

#include <algorithm>
#include <string>
#include <string_view>

#include "core/utils/scene_utils.h"
#include "platform/engine/clipboard.h"
#include "platform/log/log.h"
#include "ui/screens/ref_link.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/universal_links.h"

namespace Modules::UI {

template <class T>
std::string UIController::GetUniversalLinkString(const ViewPredicate& predicate, T role) const {
    const std::string roleText = std::string(EnumNames<T>::TypeName) + "." + EnumText(role);
    auto* canvas = _canvas.Get();
    if (canvas == nullptr) return "No canvas to find " + roleText + " under";
    ReferenceView* view = nullptr;
    // Inactive views are searched too, and the first match in hierarchy order wins.
    for (auto* candidate : canvas->GetGameObject().GetComponentsInChildren<ReferenceView>(true)) {
        if (predicate(*candidate)) {
            view = candidate;
            break;
        }
    }
    if (view == nullptr) return "No view under the canvas holds " + roleText;
    auto* window = view->GetGameObject().GetComponentInParent<Window>(true);
    const std::string scenePath = ORV::Project::Utils::GetScenePath(view->GetGameObject());
    if (window == nullptr) return "No window above " + roleText + ", RV scene path: " + scenePath;
    const auto& screens = *_screens;
    const auto entry = std::find_if(screens.begin(), screens.end(), [&](const ScreenData& d) { return d.Screen == window->ScreenType; });
    if (entry == screens.end()) return "No screen list entry for " + EnumText(window->ScreenType) + ", RV scene path: " + scenePath;

    RefLink<T> link;
    link.ScreenInstallerId = _screenInstaller ? _screenInstaller->FactId() : 0;
    link.Screen = window->ScreenType;
    // Live copies carry their template's name with a suffix.
    const std::string_view liveName = window->GetGameObject().Name();
    // Stays -1 when no template name matches; the check at the end then decides the outcome.
    link.WindowIndex = -1;
    for (std::size_t i = 0; i < entry->Elements.size(); ++i) {
        auto* element = entry->Elements[i].Get();
        // Prefix comparison, because of the suffix; the first matching element in list order wins.
        if (element != nullptr && liveName.substr(0, element->GetGameObject().Name().size()) == element->GetGameObject().Name()) {
            link.WindowIndex = static_cast<int>(i);
            break;
        }
    }
    if (auto* root = UniversalLinks::RootView(*window)) link.Path = root->GetPathToView(view);
    link.Role = role;
    ReferenceView* found = nullptr;
    // The link must lead back to this very view. Resolving to another view counts as unreachable.
    if (UniversalLinks::TryGetView(link, found) && found == view) return link.Serialize();
    return "Unreachable role: " + roleText + ", RV scene path: " + scenePath;
}

// An explanation of a failed lookup is logged and copied just like a link. The "path = " prefix
// goes to the log alone.
template <class T>
void UIController::CopyLink(const ViewPredicate& predicate, T role) const {
    std::string text = GetUniversalLinkString(predicate, role);
    Platform::Log::Info("path = " + text);
    Platform::Engine::Clipboard::SetText(std::move(text));
}

}  // namespace Modules::UI
