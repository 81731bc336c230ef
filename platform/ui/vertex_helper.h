#pragma once
// The UI mesh builder that graphics fill: vertices (position, colour, uv) and triangles as index
// triples. Indices are taken as given.

#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Platform::UI {

struct UIVertex {
    Math::Vector3 Position;
    Math::Color Color;
    Math::Vector2 UV0;
};

class VertexHelper {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    void AddVert(Math::Vector3 position, Math::Color color, Math::Vector2 uv) { _vertices.push_back({position, color, uv}); }
    void AddTriangle(int a, int b, int c) { _indices.insert(_indices.end(), {a, b, c}); }
    int CurrentVertCount() const { return static_cast<int>(_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(_indices.size()); }
    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace Platform::UI
