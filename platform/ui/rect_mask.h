#pragma once
// A rectangular mask that clips its children to its rectangle shrunk by a padding: X left,
// Y bottom, Z right, W top.

#include "platform/engine/component.h"
#include "platform/math/vector4.h"

namespace Platform::UI {

class RectMask2D final : public Engine::ComponentOf<RectMask2D> {
public:
    RectMask2D() : ComponentOf(false) {}
    Math::Vector4 Padding;
};

}  // namespace Platform::UI
