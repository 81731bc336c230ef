#pragma once
// What draws an object, as far as a headless client keeps it: renderers (of every kind) with
// their enabled flag, sorting order and world bounds, and the mesh filter that holds a
// renderer's mesh. They are the visual parts that clean-up helpers leave in place.

#include "platform/engine/component.h"
#include "platform/math/bounds.h"

namespace Platform::Engine {

class Renderer : public ComponentOf<Renderer> {
public:
    Renderer() : ComponentOf(false) {}
    int SortingOrder = 0;
    // World-space bounds of what it draws; kept by the code that places it (no meshes here).
    Math::Bounds Bounds;
};

class MeshRenderer final : public ComponentOf<MeshRenderer, Renderer> {};
class SpriteRenderer final : public ComponentOf<SpriteRenderer, Renderer> {};

class MeshFilter final : public ComponentOf<MeshFilter> {
public:
    MeshFilter() : ComponentOf(false) {}
};

}  // namespace Platform::Engine
