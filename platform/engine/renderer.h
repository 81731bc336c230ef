#pragma once
// What draws an object, as far as a headless client keeps it: renderers (of every kind) with
// their enabled flag and sorting order, and the mesh filter that holds a renderer's mesh. They
// are the visual parts that clean-up helpers leave in place.

#include "platform/engine/component.h"

namespace Platform::Engine {

class Renderer : public ComponentOf<Renderer> {
public:
    Renderer() : ComponentOf(false) {}
    int SortingOrder = 0;
};

class MeshRenderer final : public ComponentOf<MeshRenderer, Renderer> {};
class SpriteRenderer final : public ComponentOf<SpriteRenderer, Renderer> {};

class MeshFilter final : public ComponentOf<MeshFilter> {
public:
    MeshFilter() : ComponentOf(false) {}
};

}  // namespace Platform::Engine
