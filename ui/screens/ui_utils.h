#pragma once
// String and component shortcuts of the screens.

#include <optional>
#include <string>
#include <string_view>

#include "core/utils/scene_utils.h"
#include "core/utils/text_utils.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween.h"

namespace Modules::UI {

class UiUtils {
public:
    UiUtils() = delete;

    // The object's component of kind T, added when it has none.
    template <class T>
    static T& GetComponentAlways(Platform::Engine::GameObject& object) {
        return ORV::Project::Utils::GetComponentAlways<T>(object);
    }

    // Present and not empty.
    template <class S>
    static bool IsNonEmpty(const S& s) {
        return !ORV::Project::Utils::IsEmpty(s);
    }
    // Absent or empty.
    template <class S>
    static bool IsEmpty(const S& s) {
        return ORV::Project::Utils::IsEmpty(s);
    }

    // Stops a movement tween where it began: back to its start value, then killed without
    // completing, and the handle cleared. Nothing for an empty handle.
    static void StopTweener(Platform::Tween::Tween& tweener);
};

}  // namespace Modules::UI
