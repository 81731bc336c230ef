#pragma once
// The UI raycast at a screen position: every active object of a canvas whose rectangle holds the
// point, front to back (a higher sorting order first, then what is drawn later: children over
// their parent, later siblings over earlier ones). A top-level rect transform's lower-left corner
// sits at the screen's origin, as a screen-space canvas covers the screen; scale and rotation are
// not applied. A CanvasGroup that does not block raycasts takes its object and subtree out.
// The gesture recogniser asks it what lies under the finger. Main thread.

#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace Platform::Engine {
class GameObject;
class SceneManager;
}  // namespace Platform::Engine

namespace Platform::UI {

struct RaycastResult {
    Engine::GameObject* GameObject = nullptr;
    int SortingOrder = 0;
    // Draw order within the raycast: larger is drawn later.
    int Index = 0;
};

class Raycaster {
public:
    // Clears `results` (keeping its storage) and fills it from every canvas in the loaded scenes
    // and the survivors' scene.
    static void RaycastAll(const Engine::SceneManager& scenes, Math::Vector2 position, std::vector<RaycastResult>& results);
    // The same over one object's subtree (a canvas, or a test's tree).
    static void Raycast(const Engine::GameObject& root, Math::Vector2 position, std::vector<RaycastResult>& results);
    // The same over a part of a canvas (a panel), root at the origin and taking the pointer when
    // an ancestor is a canvas.
    static void RaycastPart(const Engine::GameObject& root, Math::Vector2 position, std::vector<RaycastResult>& results);
    // The object's rectangle in screen pixels as a raycast places it: over `root`'s subtree, root
    // at the origin, or with no root as a rect transform under no rect transform sits there.
    // Empty (zero size) for an object without a rect transform.
    static Math::Rect Placed(const Engine::GameObject& object, const Engine::GameObject* root = nullptr);
};

}  // namespace Platform::UI
