#pragma once
// A scene's UI settings, part of its screen-list asset.

namespace Modules::UI {

struct UiConfig {
    // Instantiate each screen on its first open and run no preloading.
    bool LazyScreenLoading = false;
};

}  // namespace Modules::UI
