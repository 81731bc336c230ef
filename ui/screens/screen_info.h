#pragma once
// One entry of a scene's screen stack. Every entry of one screen type shares the manager's
// list of that type's windows, so a second open of a type reuses the same instances. Windows
// are held weakly: an entry kept past its scene finds them gone instead of dangling.

#include <any>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/ref.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_data.h"
#include "ui/screens/window.h"

namespace Modules::UI {

class ScreenInfo {
public:
    using WindowList = std::vector<Platform::Engine::Ref<Window>>;
    // The sorting order of an entry whose screen does not override the sorting.
    static constexpr std::int32_t NoSortingOverride = std::numeric_limits<std::int32_t>::min();

    ScreenType Screen = ScreenType::Undefined;
    std::shared_ptr<WindowList> Views;
    // The first row of the scene's screen list with this type.
    Modules::UI::ScreenData ScreenData;
    // Handed to every window's open hook.
    std::any Context;
    // True between the entry's opening and its closing; written by SetOpened only.
    bool IsOpened = false;

    // At least one of the windows covers the screen.
    bool IsFullScreen() const;
    // The row's sorting order when it overrides the sorting, else NoSortingOverride.
    std::int32_t SortingOrder() const;
    // Opens or closes every window in list order, then sets IsOpened.
    void SetOpened(bool active);
    // Shows or hides the windows through their canvas groups; the objects stay active.
    void SetVisible(bool visible);
    // What the last SetVisible made the entry.
    bool IsVisible() const { return _visible; }
    // Moves each live, active window object to the last sibling place, in list order.
    void RestoreSiblings() const;

private:
    bool _visible = true;
};

}  // namespace Modules::UI
