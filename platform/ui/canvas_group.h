#pragma once
// The UI group of an object: one alpha and two input flags for the object and everything under
// it. Visibility of screens and widgets is set through it.

#include "platform/engine/component.h"

namespace Platform::UI {

class CanvasGroup final : public Engine::ComponentOf<CanvasGroup> {
public:
    CanvasGroup() : ComponentOf(false) {}
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

}  // namespace Platform::UI
