#pragma once
// Overrides what the layout reads of an element: a value of -1 leaves the element's own answer
// (its text, image or group); IgnoreLayout takes the element out of its parent group.

#include "platform/engine/component.h"

namespace Platform::UI {

class LayoutElement final : public Engine::ComponentOf<LayoutElement> {
public:
    LayoutElement() : ComponentOf(false) {}
    bool IgnoreLayout = false;
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    float FlexibleWidth = -1.0f;
    float FlexibleHeight = -1.0f;
};

}  // namespace Platform::UI
