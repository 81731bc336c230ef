#pragma once
// Test aid: a UI object placed as a designer reads a screen, its lower-left corner `at` pixels
// from its parent's lower-left corner (from the screen's origin for a top-level one).

#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI::Testing {

inline RectTransform& AddPlacedRect(std::string name, Math::Vector2 at, Math::Vector2 size, RectTransform* parent = nullptr) {
    auto& rect = Engine::GameObject::Create(std::move(name), parent).AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
}

}  // namespace Platform::UI::Testing
