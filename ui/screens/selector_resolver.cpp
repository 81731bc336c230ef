/*
 * Turns a selector into the view, screen and record of the widget it names. One template does the
 * search for all the widget kinds, and the getters supply the kind's query event, its record list
 * in ReferenceView and whether id and tag count. A universal link is tried first; otherwise open
 * windows answer a synchronous query through a callback, and a miss is logged and returned as
 * nullopt.
 */
#include "ui/screens/selector_resolver.h"

#include <algorithm>
#include <vector>

#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/log/log.h"
#include "ui/screens/universal_links.h"

namespace Modules::UI {

namespace {

using Modules::Streams::Core::Streams;

template <class Record, class Selector>
std::optional<Window::ScreenRefInfo<Record>> Resolve(const Selector& selector, ::UiEvent query,
                                                      std::vector<Record> ReferenceView::*list, bool checkIdAndTag,
                                                      std::optional<std::string_view> id) {
    using Info = Window::ScreenRefInfo<Record>;
    // A link that is absent, has no view or lacks the role falls through to the window query
    // instead of failing.
    if (selector.Type == LinkType::Universal) {
        if (auto link = selector.Link()) {
            ReferenceView* view = nullptr;
            if (UniversalLinks::TryGetView(*link, view)) {
                // The first record with the link's role wins here, unlike the window answers
                // below, where the last one does; id and tag are not checked.
                for (const auto& record : view->*list) {
                    if (record.Role == link->Role) return Info{view, link->Screen, record};
                }
            }
        }
    }
    std::optional<Info> kept;
    // The id argument replaces selector.Id, but it is compared only if WithId is set.
    const std::string_view wantedId = id ? *id : std::string_view(selector.Id);
    // The lambda writes to the local kept by reference, which works because handlers answer before
    // Raise returns.
    Streams::Raise(query, Window::InfoCallback<Info>([&](const Info& info) {
        if (info.Screen != selector.Screen || info.Ref.Role != selector.Role) return;
        if (checkIdAndTag) {
            // With WithId or WithTag set, an answer without a view is rejected; with neither set,
            // it can still match.
            auto* view = info.View.Get();
            if (selector.WithId && (view == nullptr || view->Id.Value() != wantedId)) return;
            if (selector.WithTag &&
                (view == nullptr || std::find(view->Tags.begin(), view->Tags.end(), selector.Tag) == view->Tags.end())) {
                return;
            }
        }
        // Every later match replaces the one before.
        kept = info;
    }));
    if (!kept) SelectorResolver::LogUnsatisfiedSelector(selector.ToString());
    return kept;
}

}  // namespace

// Only buttons pass an id through; the other kinds give nullopt, so the selector's own Id is used.
std::optional<Window::ScreenButtonInfo> SelectorResolver::GetButtonInfo(const ButtonSelector& selector,
                                                                        std::optional<std::string_view> id) {
    return Resolve(selector, UiEvent::GetScreenButton, &ReferenceView::Buttons, true, id);
}
std::optional<Window::ScreenTextInfo> SelectorResolver::GetTextInfo(const TextSelector& selector) {
    return Resolve(selector, UiEvent::GetScreenText, &ReferenceView::Texts, true, std::nullopt);
}
std::optional<Window::ScreenTextInputInfo> SelectorResolver::GetTextInputInfo(const TextInputSelector& selector) {
    return Resolve(selector, UiEvent::GetScreenTextInput, &ReferenceView::TextsInputs, true, std::nullopt);
}
std::optional<Window::ScreenDropdownInfo> SelectorResolver::GetDropdownInfo(const DropdownSelector& selector) {
    return Resolve(selector, UiEvent::GetScreenDropdown, &ReferenceView::Dropdowns, true, std::nullopt);
}
std::optional<Window::ScreenToggleInfo> SelectorResolver::GetToggleInfo(const ToggleSelector& selector) {
    return Resolve(selector, UiEvent::GetScreenToggle, &ReferenceView::Toggles, true, std::nullopt);
}
std::optional<Window::ScreenImageInfo> SelectorResolver::GetImageInfo(const ImageSelector& selector) {
    return Resolve(selector, UiEvent::GetScreenImage, &ReferenceView::Images, true, std::nullopt);
}
std::optional<Window::ScreenScrollerInfo> SelectorResolver::GetScrollerInfo(const ScrollerSelector& selector) {
    return Resolve(selector, UiEvent::GetScreenScroller, &ReferenceView::Scrollers, true, std::nullopt);
}
std::optional<Window::ScreenVideoPlayerInfo> SelectorResolver::GetVideoPlayerInfo(const VideoPlayerSelector& selector) {
    return Resolve(selector, UiEvent::GetScreenVideoPlayer, &ReferenceView::VideoPlayers, false, std::nullopt);
}

void SelectorResolver::LogUnsatisfiedSelector(const std::string& selectorText) {
    Platform::Log::Info("#selectors# unsatisfied selector: " + selectorText);
}

}  // namespace Modules::UI
