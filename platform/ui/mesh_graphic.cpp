/*
 * Keeps a mesh in step with its colour and rectangle by rebuilding lazily. A change sets _dirty
 * and subscribes _pass to the end of the frame, and Rebuild clears both before calling
 * OnPopulateMesh.
 */
#include "platform/ui/mesh_graphic.h"

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Platform::UI {

void MeshGraphic::SetColor(Math::Color color) {
    if (color == _color) return;
    _color = color;
    SetVerticesDirty();
}

void MeshGraphic::SetVerticesDirty() {
    if (_dirty) return;
    _dirty = true;
    Engine::FrameDriver* driver = Driver();
    // The copy constructor leaves _dirty out, so an instance starts clean and its OnEnable can
    // queue the pass.
    if (driver == nullptr) return;  // a template builds its mesh once instantiated
    Engine::Ref<MeshGraphic> self(this);
    _pass = driver->Phase(Engine::FramePhase::EndOfFrame).Subscribe([self](const std::int64_t&) {
        if (MeshGraphic* graphic = self.Get(); graphic != nullptr && graphic->_dirty) graphic->Rebuild();
    });
}

void MeshGraphic::Rebuild() {
    // Cleared before populating, so a SetVerticesDirty made inside OnPopulateMesh queues a fresh
    // pass.
    _dirty = false;
    _pass.Dispose();
    _mesh.Clear();
    OnPopulateMesh(_mesh);
}

void MeshGraphic::OnPopulateMesh(VertexHelper& mesh) {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    if (rect == nullptr) return;
    const Math::Rect r = rect->GetRect();
    mesh.AddVert({r.XMin(), r.YMin(), 0.0f}, _color, {0.0f, 0.0f});
    mesh.AddVert({r.XMin(), r.YMax(), 0.0f}, _color, {0.0f, 1.0f});
    mesh.AddVert({r.XMax(), r.YMax(), 0.0f}, _color, {1.0f, 1.0f});
    mesh.AddVert({r.XMax(), r.YMin(), 0.0f}, _color, {1.0f, 0.0f});
    // Indices 0 to 3 are this quad's corners because Rebuild passes an emptied mesh.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

}  // namespace Platform::UI
