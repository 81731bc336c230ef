#pragma once
// One row of a scene's screen list: which windows make up a screen and how the manager sorts
// and preloads them.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/math/color.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/window.h"

namespace Modules::UI {

struct ScreenData {
    ScreenType Screen = ScreenType::Undefined;
    // Raise the screen's windows above all others in sibling order by SortingOrder.
    bool OverrideSorting = false;
    std::int32_t SortingOrder = 0;
    // Instantiate in the splash pass of preloading.
    bool PreloadUnderSplash = false;
    // The window templates of the screen, one instance each, in this order.
    std::vector<Platform::Engine::Ref<Window>> Elements;

    // The inspector tint of the row: red-pink when a template is missing, white otherwise.
    Platform::Math::Color GetIdGuiColor() const {
        const bool missing = std::any_of(Elements.begin(), Elements.end(), [](const auto& e) { return !e; });
        return missing ? Platform::Math::Color(1.0F, 0.44F, 0.46F, 1.0F) : Platform::Math::Color(1.0F, 1.0F, 1.0F, 1.0F);
    }
};

}  // namespace Modules::UI
