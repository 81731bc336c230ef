#pragma once
// The engine's touches delivered to the UI's buttons, as an event system's input module does:
// a finger's start presses the button under it (the front-most raycast hit that is or sits in a
// running button), which then has the finger to itself: past the drag threshold it gets the
// drag's beginning, each move and the end; at the lift its release, and a click when the finger
// never dragged and is lifted over the same button. A touch that starts over no button is left
// alone. Stationary frames send nothing. One router per client's screen, main thread.

#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/raycaster.h"

namespace Platform::Engine {
class GameObject;
class SceneManager;
}  // namespace Platform::Engine

namespace Platform::UI {

class Button;

class PointerRouter {
public:
    // Pixels a finger moves before its press becomes a drag.
    static constexpr float DragThreshold = 10.0f;

    // One frame's touches over every canvas of the loaded scenes and the survivors' scene.
    void Route(const Engine::SceneManager& scenes, const std::vector<Engine::Touch>& touches);
    // The same over one object's subtree (a test's tree).
    void Route(const Engine::GameObject& root, const std::vector<Engine::Touch>& touches);
    // The same over a part of a canvas (Raycaster::RaycastPart).
    void RoutePart(const Engine::GameObject& root, const std::vector<Engine::Touch>& touches);

    // The button that has that finger; null when none does.
    Button* Pressed(int fingerId) const;

    // The object's rectangle in screen pixels as the raycast places it; empty (zero size) for an
    // object without a rect transform.
    static Math::Rect ScreenRect(const Engine::GameObject& object);
    // The same as a raycast over `root`'s subtree places it (root at the origin); empty for an
    // object outside that subtree.
    static Math::Rect RectWithin(const Engine::GameObject& root, const Engine::GameObject& object);

private:
    struct Press {
        int FingerId = 0;
        Engine::Ref<Button> Target;
        Math::Vector2 Start;
        bool Dragging = false;
    };

    template <class Cast>
    void RouteWith(const Cast& cast, const std::vector<Engine::Touch>& touches);
    Button* ButtonAt(const std::vector<RaycastResult>& hits) const;
    Press* Find(int fingerId);

    std::vector<Press> _presses;
    std::vector<RaycastResult> _hits;
};

}  // namespace Platform::UI
