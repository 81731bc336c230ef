#pragma once
// Finds the widget a selector names among the open windows: by its universal link first, then
// by asking every open window through the kind's query event and keeping the last answer that
// matches (the most recently opened window, the last view and record in it). A selector that
// finds nothing logs "#selectors# unsatisfied selector: " and gives none.

#include <optional>
#include <string>
#include <string_view>

#include "ui/screens/reference_selector.h"
#include "ui/screens/window.h"

namespace Modules::UI {

class SelectorResolver {
public:
    SelectorResolver() = delete;

    // With an id given, it stands for the selector's Id in the window answers.
    static std::optional<Window::ScreenButtonInfo> GetButtonInfo(const ButtonSelector& selector,
                                                                 std::optional<std::string_view> id = std::nullopt);
    static std::optional<Window::ScreenTextInfo> GetTextInfo(const TextSelector& selector);
    static std::optional<Window::ScreenTextInputInfo> GetTextInputInfo(const TextInputSelector& selector);
    static std::optional<Window::ScreenDropdownInfo> GetDropdownInfo(const DropdownSelector& selector);
    static std::optional<Window::ScreenToggleInfo> GetToggleInfo(const ToggleSelector& selector);
    static std::optional<Window::ScreenImageInfo> GetImageInfo(const ImageSelector& selector);
    static std::optional<Window::ScreenScrollerInfo> GetScrollerInfo(const ScrollerSelector& selector);
    // Only screen and role count: WithId and WithTag are ignored.
    static std::optional<Window::ScreenVideoPlayerInfo> GetVideoPlayerInfo(const VideoPlayerSelector& selector);

    static void LogUnsatisfiedSelector(const std::string& selectorText);
};

}  // namespace Modules::UI
