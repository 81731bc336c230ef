#pragma once
// A graphic whose mesh a subclass builds: a colour, and a mesh rebuilt from OnPopulateMesh.
// Marking the vertices dirty queues one rebuild for the end of the frame (after layout), as the
// toolkit rebuilds graphics before drawing; Rebuild does it at once. The base mesh is one quad
// over the object's RectTransform in the colour.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/vertex_helper.h"

namespace Platform::UI {

class MeshGraphic : public Engine::Component {
public:
    Math::Color Color() const { return _color; }
    void SetColor(Math::Color color);

    void SetVerticesDirty();
    bool IsVerticesDirty() const { return _dirty; }
    void Rebuild();
    const VertexHelper& Mesh() const { return _mesh; }

    virtual void OnPopulateMesh(VertexHelper& mesh);

protected:
    MeshGraphic() : Component(false) {}
    MeshGraphic(const MeshGraphic& other) : Component(other), _color(other._color) {}
    void OnEnable() override { SetVerticesDirty(); }
    void OnDestroy() override { _pass.Dispose(); }

private:
    Math::Color _color = Math::Color::White();
    bool _dirty = false;
    VertexHelper _mesh;
    Reactive::Disposable _pass;
};

}  // namespace Platform::UI
