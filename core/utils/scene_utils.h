#pragma once
// Helpers over scene objects: get-or-add a component, activation and UI visibility, children
// made, reset and destroyed, component clean-up, searches by tag and the scene path. Main
// thread; absent arguments are tolerated where a helper takes a pointer. No helper logs.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace Platform::UI {
class RectTransform;
}

namespace ORV::Project::Utils {

// The object's component of kind T, or a newly added one.
template <class T>
T& GetComponentAlways(Platform::Engine::GameObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

void SetIsActive(Platform::Engine::GameObject* object, bool value);
void SetIsActive(Platform::Engine::Component* component, bool value);
// Through the object's UI group (added when missing): input flags = visible, alpha 1 or 0.
void SetVisible(Platform::Engine::GameObject& object, bool visible);

// A new empty object under `transform`, keeping its world placement (at the origin).
Platform::Engine::Transform& AddChild(Platform::Engine::Transform& transform, std::string name);
void ResetPositionAndRotation(Platform::Engine::Transform& transform);
// Destroys every child at once.
void DestroyAllChild(Platform::Engine::Transform& transform);
// Destroys every child at the end of the frame.
void DestroyAllChildAtRuntime(Platform::Engine::Transform& transform);
// Destroys at once, last to first, every component but transforms, renderers and mesh filters.
void DestroyAllComponents(Platform::Engine::GameObject& item);

// Depth-first pre-order from `parent` itself; nullptr when none has the tag.
Platform::Engine::Transform* FindChildByTag(Platform::Engine::Transform& parent, std::string_view tag);
// Every tagged transform of the subtree in pre-order. Without includeInactive an object whose
// own active flag is off is left out, but its subtree is still searched.
std::vector<Platform::Engine::Transform*> FindChildrenByTag(Platform::Engine::Transform& parent, std::string_view tag,
                                                            bool includeInactive = true);
// "/Canvas/Panel": each name from the root down, after a "/".
std::string GetScenePath(const Platform::Engine::GameObject& object);
Platform::UI::RectTransform* AsRect(Platform::Engine::Transform& transform);

}  // namespace ORV::Project::Utils
