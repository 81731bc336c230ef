#pragma once
// A box-shaped collider: a local centre and size on its object. The battlefield's ground-plane
// containment tests read it; the headless client runs no physics.

#include "platform/engine/component.h"
#include "platform/math/vector3.h"

namespace Platform::Engine {

class BoxCollider final : public ComponentOf<BoxCollider> {
public:
    BoxCollider() : ComponentOf(false) {}

    Math::Vector3 Center;
    Math::Vector3 Size = Math::Vector3::One();
};

}  // namespace Platform::Engine
