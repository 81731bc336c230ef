/*
 * Looks up, for the design tools, what a link's fields point to among the window templates in the
 * facts database. The steps feed one another: an installer id gives a screen list, a screen gives
 * its windows, an index gives one window, and a path gives a view inside it. Each step answers a
 * missing input with an empty or null result, so callers can chain them without checking in
 * between.
 */
#include "ui/screens/ref_link_templates.h"

#include <cstddef>

#include "core/facts/db.h"
#include "platform/engine/game_object.h"
#include "ui/binding/reference_view.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/universal_links.h"
#include "ui/screens/window.h"

namespace Modules::UI::LinkTemplates {

std::shared_ptr<ScreenInstaller> Installer(int screenInstallerId) {
    return ORV::Facts::DB::GetById<ScreenInstaller>(screenInstallerId);
}

std::vector<ValueDropdownItem> ScreenInstallerIds() {
    std::vector<ValueDropdownItem> items;
    for (const auto& installer : ORV::Facts::DB::GetAll<ScreenInstaller>()) items.push_back({installer->Name, installer->Id});
    return items;
}

std::vector<ScreenType> ScreenTypes(const ScreenInstaller* installer) {
    if (installer == nullptr) return {ScreenType::Undefined};
    std::vector<ScreenType> screens;
    screens.reserve(installer->Screens.size());
    // A screen listed twice appears twice, since rows are copied one for one.
    for (const ScreenData& row : installer->Screens) screens.push_back(row.Screen);
    return screens;
}

std::vector<Platform::Engine::Ref<Window>> Windows(const ScreenInstaller* installer, ScreenType screen) {
    if (installer == nullptr || screen == ScreenType::Undefined) return {};
    for (const ScreenData& row : installer->Screens) {
        // Stops at the first match, so the windows of a later row for the same screen are not
        // reached.
        if (row.Screen == screen) return row.Elements;
    }
    return {};
}

std::vector<ValueDropdownItem> WindowIndexes(const std::vector<Platform::Engine::Ref<Window>>& windows) {
    std::vector<ValueDropdownItem> items;
    items.reserve(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // A missing template keeps its place, so each value stays the window's real index in the
        // list.
        const Window* window = windows[i].Get();
        items.push_back({window != nullptr ? window->GetGameObject().Name() : "None", static_cast<int>(i)});
    }
    return items;
}

Window* WindowAt(const std::vector<Platform::Engine::Ref<Window>>& windows, int index) {
    // For two windows only 0 and 1 pass. A valid index can still give null when the template there
    // is missing.
    if (index < 0 || static_cast<std::size_t>(index) >= windows.size()) return nullptr;
    return windows[static_cast<std::size_t>(index)].Get();
}

ReferenceView* View(Window* window, const std::vector<PathItem>& path) {
    if (window == nullptr) return nullptr;
    ReferenceView* view = UniversalLinks::RootView(*window);
    // An empty path returns the root view itself. The check before each hop keeps a failed hop
    // from being followed by another.
    for (const PathItem& hop : path) {
        if (view == nullptr) return nullptr;
        view = hop.Transit(view);
    }
    return view;
}

}  // namespace Modules::UI::LinkTemplates
