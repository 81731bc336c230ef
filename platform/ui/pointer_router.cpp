/*
 * Turns raw touches into button events. The public Route variants differ only in the raycast they
 * pass to RouteWith, which keeps one Press per finger in _presses from start to lift and reuses
 * _hits for each cast. Touches are handled in the order given, so a finger's start must come
 * before its moves and end.
 */
#include "platform/ui/pointer_router.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

namespace Platform::UI {
namespace {

using Engine::TouchPhase;
using Math::Rect;
using Math::Vector2;

}  // namespace

Rect PointerRouter::ScreenRect(const Engine::GameObject& object) { return Raycaster::Placed(object); }

// Climbs from the object to make sure root is on its path; without that, Placed would climb past
// to the topmost rect and return a rectangle measured from there.
Rect PointerRouter::RectWithin(const Engine::GameObject& root, const Engine::GameObject& object) {
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &root) return Raycaster::Placed(object, &root);
    }
    return Rect();
}

Button* PointerRouter::Pressed(int fingerId) const {
    for (const auto& press : _presses) {
        if (press.FingerId == fingerId) return press.Target.Get();
    }
    return nullptr;
}

PointerRouter::Press* PointerRouter::Find(int fingerId) {
    for (auto& press : _presses) {
        if (press.FingerId == fingerId) return &press;
    }
    return nullptr;
}

Button* PointerRouter::ButtonAt(const std::vector<RaycastResult>& hits) const {
    // Every placed rect is hit, text and icons of a button included: the button is the nearest
    // running one at or above a hit.
    for (const auto& hit : hits) {
        // A disabled button doesn't end the climb, so an enabled one further up can still take the
        // hit. When a hit has no running button above it, the next hit behind it is tried.
        for (const Engine::Transform* t = &hit.GameObject->GetTransform(); t != nullptr; t = t->Parent()) {
            for (Button* button : t->GetGameObject().GetComponents<Button>()) {
                if (button->IsActiveAndEnabled()) return button;
            }
        }
    }
    return nullptr;
}

template <class Cast>
void PointerRouter::RouteWith(const Cast& cast, const std::vector<Engine::Touch>& touches) {
    for (const Engine::Touch& touch : touches) {
        const PointerEventData event{touch.FingerId, touch.Position};
        Press* press = Find(touch.FingerId);
        if (touch.Phase == TouchPhase::Began) {
            // A start without the last one's end: the old press is over.
            if (press != nullptr) std::erase_if(_presses, [&](const Press& p) { return p.FingerId == touch.FingerId; });
            cast(touch.Position);
            Button* target = ButtonAt(_hits);
            if (target == nullptr) continue;
            // Stored before PointerDown is sent, so a handler that asks Pressed already gets this
            // button.
            _presses.push_back({touch.FingerId, Engine::Ref<Button>(target), touch.Position, false});
            target->PointerDown(event);
            continue;
        }
        if (press == nullptr) continue;
        // May be null although a real button was stored; the press then stays until the finger
        // ends, without events.
        Button* target = press->Target.Get();
        if (touch.Phase == TouchPhase::Moved && target != nullptr) {
            // Measured from the start, not from the last move, so slow steps add up: 150, 155, 160
            // starts the drag at 160. That same touch then sends the first Drag too.
            if (!press->Dragging && Vector2::Distance(touch.Position, press->Start) >= DragThreshold) {
                press->Dragging = true;
                target->BeginDrag(event);
            }
            if (press->Dragging) target->Drag(event);
        } else if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
            // Copied out because the erase below invalidates press.
            const bool dragged = press->Dragging;
            std::erase_if(_presses, [&](const Press& p) { return p.FingerId == touch.FingerId; });
            if (target == nullptr) continue;
            target->PointerUp(event);
            if (dragged) {
                target->EndDrag(event);
            } else if (touch.Phase == TouchPhase::Ended) {
                // Cast again after PointerUp, so the click depends on what lies under the finger
                // once that handler has run. A cancelled finger gets no click.
                cast(touch.Position);
                if (ButtonAt(_hits) == target) (void)target->Click();
            }
        }
    }
}

void PointerRouter::Route(const Engine::SceneManager& scenes, const std::vector<Engine::Touch>& touches) {
    RouteWith([&](Vector2 at) { Raycaster::RaycastAll(scenes, at, _hits); }, touches);
}

void PointerRouter::Route(const Engine::GameObject& root, const std::vector<Engine::Touch>& touches) {
    RouteWith([&](Vector2 at) { Raycaster::Raycast(root, at, _hits); }, touches);
}

// Touch positions count from root's lower-left corner here, since the cast places root at the
// origin.
void PointerRouter::RoutePart(const Engine::GameObject& root, const std::vector<Engine::Touch>& touches) {
    RouteWith([&](Vector2 at) { Raycaster::RaycastPart(root, at, _hits); }, touches);
}

}  // namespace Platform::UI
