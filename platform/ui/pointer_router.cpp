#include "platform/ui/pointer_router.h"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {
namespace {

using Engine::TouchPhase;
using Math::Rect;
using Math::Vector2;

const RectTransform* RectOf(const Engine::GameObject& object) {
    const Engine::Transform& transform = object.GetTransform();
    return typeid(transform) == typeid(RectTransform) ? static_cast<const RectTransform*>(&transform) : nullptr;
}

// The raycast's placement: a rect transform under no rect transform, or the raycast's root,
// sits at the origin.
Rect Placed(const RectTransform& rect, const Engine::GameObject* root = nullptr) {
    const Engine::Transform* parent = rect.Parent();
    const RectTransform* parentRect = parent != nullptr ? RectOf(parent->GetGameObject()) : nullptr;
    if (parentRect == nullptr || &rect.GetGameObject() == root) return {Vector2{}, rect.GetRect().Size()};
    const Rect outer = Placed(*parentRect, root);
    const Vector2 span = Vector2::Scale(outer.Size(), rect.AnchorMax() - rect.AnchorMin());
    const Vector2 size = rect.SizeDelta() + span;
    const Vector2 anchorMin = outer.Min() + Vector2::Scale(outer.Size(), rect.AnchorMin());
    const Vector2 pivot = anchorMin + Vector2::Scale(span, rect.Pivot()) + rect.AnchoredPosition();
    return {pivot - Vector2::Scale(size, rect.Pivot()), size};
}

}  // namespace

Rect PointerRouter::ScreenRect(const Engine::GameObject& object) {
    const RectTransform* rect = RectOf(object);
    return rect != nullptr ? Placed(*rect) : Rect();
}

Rect PointerRouter::RectWithin(const Engine::GameObject& root, const Engine::GameObject& object) {
    const RectTransform* rect = RectOf(object);
    bool inside = false;
    for (const Engine::Transform* t = &object.GetTransform(); t != nullptr && !inside; t = t->Parent()) {
        inside = &t->GetGameObject() == &root;
    }
    return rect != nullptr && inside ? Placed(*rect, &root) : Rect();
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
            _presses.push_back({touch.FingerId, Engine::Ref<Button>(target), touch.Position, false});
            target->PointerDown(event);
            continue;
        }
        if (press == nullptr) continue;
        Button* target = press->Target.Get();
        if (touch.Phase == TouchPhase::Moved && target != nullptr) {
            if (!press->Dragging && Vector2::Distance(touch.Position, press->Start) >= DragThreshold) {
                press->Dragging = true;
                target->BeginDrag(event);
            }
            if (press->Dragging) target->Drag(event);
        } else if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) {
            const bool dragged = press->Dragging;
            std::erase_if(_presses, [&](const Press& p) { return p.FingerId == touch.FingerId; });
            if (target == nullptr) continue;
            target->PointerUp(event);
            if (dragged) {
                target->EndDrag(event);
            } else if (touch.Phase == TouchPhase::Ended) {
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

void PointerRouter::RoutePart(const Engine::GameObject& root, const std::vector<Engine::Touch>& touches) {
    RouteWith([&](Vector2 at) { Raycaster::RaycastPart(root, at, _hits); }, touches);
}

}  // namespace Platform::UI
