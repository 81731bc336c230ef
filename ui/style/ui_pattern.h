#pragma once
// A UI graphic that fills its rectangle with cells cut from one texture: the tiles repeat in
// array order along each row, each row starts one tile further into the array than the row
// below it and is shifted by LineOffset against it; cells are clipped to the rectangle.
// A pattern with no texture, no tiles, or a cell step or row height of zero or less has
// nothing to draw: its mesh stays empty and one warning says why.

#include <memory>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/mesh_graphic.h"
#include "platform/ui/texture.h"

namespace Modules::UI {

class UIPattern final : public Platform::Engine::ComponentOf<UIPattern, Platform::UI::MeshGraphic> {
public:
    // The tiles, in texture pixels.
    std::vector<Platform::Math::Rect> _Positions;
    // One cell's size on screen.
    Platform::Math::Vector2 _cellSize{};
    // Gap between the cells of a row (x) and between rows (y).
    Platform::Math::Vector2 _offset{};
    // Horizontal shift of every row against the row below it.
    float _lineOffset = 0.0f;

    const std::shared_ptr<const Platform::UI::Texture>& Texture() const { return _texture; }
    // A different texture rebuilds the mesh.
    void SetTexture(std::shared_ptr<const Platform::UI::Texture> texture);
    // What the renderer samples: the texture, or the plain white one without it.
    const Platform::UI::Texture& MainTexture() const;
    // The toolkit calls this when the rectangle's size changed; the mesh is rebuilt.
    void OnRectTransformDimensionsChange() { SetVerticesDirty(); }

    void OnPopulateMesh(Platform::UI::VertexHelper& mesh) override;

private:
    std::shared_ptr<const Platform::UI::Texture> _texture;
};

}  // namespace Modules::UI
