#pragma once
// Resolution of universal links against the live screens: through the screen manager
// constructed last (held weakly), the bottom-most stack entry of the link's screen, the window
// at the link's index and the link's hops from that window's view. The screen-list id of the
// link plays no part.

#include <vector>

#include "ui/binding/reference_view.h"
#include "ui/screens/ref_link.h"

namespace Modules::UI {

class Window;

class UniversalLinks {
public:
    UniversalLinks() = delete;

    // The live view the link names, or nullptr.
    template <NamedEnum T>
    static ReferenceView* GetView(const RefLink<T>& link) {
        return GetView(link.Screen, link.WindowIndex, link.Path);
    }
    template <NamedEnum T>
    static bool TryGetView(const RefLink<T>& link, ReferenceView*& view) {
        view = GetView(link);
        return view != nullptr;
    }

    static ReferenceView* GetView(ScreenType screen, int windowIndex, const std::vector<PathItem>& path);
    // The window's own view: its Refs, else the view on its object.
    static ReferenceView* RootView(Window& window);
};

}  // namespace Modules::UI
