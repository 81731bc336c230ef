/*
 * Builds the mesh of a graphic that covers its rectangle with repeated texture tiles.
 * OnPopulateMesh first rules out settings it cannot draw, then walks the rows from the rectangle's
 * lower y edge and the cells of each row from the left. Each cell is clipped to the rectangle, its
 * texture coordinates are cut by the same fractions, and AddQuad appends the result. SetTexture
 * and a size change only mark the vertices dirty.
 */
#include "ui/style/ui_pattern.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"

namespace Modules::UI {

namespace {

using Platform::Math::Color;
using Platform::Math::Rect;
using Platform::Math::Vector2;

// The vertex colour goes through 8 bits per channel, as the mesh stores it.
float Byte(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; }
// Channels are clamped to 0..1 and rounded to a multiple of 1/255: 0.5 becomes 128/255, about
// 0.502.
Color Color32(Color c) { return {Byte(c.R), Byte(c.G), Byte(c.B), Byte(c.A)}; }

void AddQuad(Platform::UI::VertexHelper& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
    // The count before adding is the index of this quad's first corner, so the triangles refer to
    // their own four vertices. Both share the diagonal from corner 0 to corner 2 and wind the same
    // way.
    const int first = mesh.CurrentVertCount();
    mesh.AddVert({min.X, min.Y, 0.0f}, color, {uvMin.X, uvMin.Y});
    mesh.AddVert({max.X, min.Y, 0.0f}, color, {uvMax.X, uvMin.Y});
    mesh.AddVert({max.X, max.Y, 0.0f}, color, {uvMax.X, uvMax.Y});
    mesh.AddVert({min.X, max.Y, 0.0f}, color, {uvMin.X, uvMax.Y});
    mesh.AddTriangle(first + 0, first + 2, first + 1);
    mesh.AddTriangle(first + 3, first + 2, first + 0);
}

}  // namespace

void UIPattern::SetTexture(std::shared_ptr<const Platform::UI::Texture> texture) {
    // Compares pointers, so setting the same texture object again causes no rebuild.
    if (texture == _texture) return;
    _texture = std::move(texture);
    SetVerticesDirty();
}

const Platform::UI::Texture& UIPattern::MainTexture() const {
    static const Platform::UI::Texture white{"white", 4, 4};
    // The white fallback does not make a pattern visible: OnPopulateMesh tests _texture itself and
    // draws nothing without it.
    return _texture ? *_texture : white;
}

void UIPattern::OnPopulateMesh(Platform::UI::VertexHelper& mesh) {
    // Comes before the checks, so an early return leaves an empty mesh and not the previous one.
    mesh.Clear();
    const auto* rect = dynamic_cast<const Platform::UI::RectTransform*>(&GetTransform());
    const float step = _cellSize.X + _offset.X;
    const float rowHeight = _cellSize.Y + _offset.Y;
    // Without these the walk below would divide by zero or never end.
    std::string nothing;
    if (rect == nullptr) nothing = "it is not a UI rectangle";
    else if (!_texture || _texture->Width <= 0 || _texture->Height <= 0) nothing = "it has no texture";
    else if (_Positions.empty()) nothing = "it has no tiles";
    else if (!(step > 0.0f) || !std::isfinite(step)) nothing = "its cell step (cell width + offset x) is not above 0";
    else if (!(rowHeight > 0.0f) || !std::isfinite(rowHeight)) nothing = "its row height (cell height + offset y) is not above 0";
    // Only the first reason that applies is reported. The negated comparisons above also catch
    // NaN, which a plain "<= 0" would let through.
    if (!nothing.empty()) {
        Platform::Log::Warning("UIPattern " + GetGameObject().Name() + " draws nothing: " + nothing);
        Platform::Log::Info("Mesh was redrawn!");
        return;
    }

    const Rect r = rect->GetRect();
    const float tw = static_cast<float>(_texture->Width);
    const float th = static_cast<float>(_texture->Height);
    const std::size_t n = _Positions.size();
    const Platform::Math::Color color = Color32(MeshGraphic::Color());

    float y = 0.0f;
    float rowStart = 0.0f;
    std::size_t rowTile = 0;
    // With height 100, cell height 40 and gap 10, rows start at 0 and 50; the next start, 100, is
    // past the limit of 90.
    while (y < r.Height - _offset.Y) {
        float x = rowStart;
        std::size_t tile = rowTile;
        while (x < r.Width - _offset.X) {
            const Rect& source = _Positions[tile];
            const Vector2 uvPosition{source.X / tw, source.Y / th};
            const Vector2 uvSize{source.Width / tw, source.Height / th};
            const Rect cell(r.X + x, r.Y + y, _cellSize.X, _cellSize.Y);
            const Vector2 clipMin{std::max(cell.XMin(), r.XMin()), std::max(cell.YMin(), r.YMin())};
            const Vector2 clipMax{std::min(cell.XMax(), r.XMax()), std::min(cell.YMax(), r.YMax())};
            // Cells wholly outside are skipped, though the walk still advances the tile. A cell
            // that passes has a width and height above 0, so the divisions below are defined.
            if (clipMax.X - clipMin.X > 0.0f && clipMax.Y - clipMin.Y > 0.0f) {
                // For a cell from -10 to 30 in a rectangle starting at 0, the visible part begins
                // at 10 / 40 = 0.25 and ends at 1, so the right three quarters of the tile are
                // sampled.
                const Vector2 fromFraction{std::max(0.0f, (clipMin.X - cell.XMin()) / cell.Width),
                                           std::max(0.0f, (clipMin.Y - cell.YMin()) / cell.Height)};
                const Vector2 toFraction{std::min(1.0f, (clipMax.X - cell.XMax()) / cell.Width + 1.0f),
                                         std::min(1.0f, (clipMax.Y - cell.YMax()) / cell.Height + 1.0f)};
                AddQuad(mesh, clipMin, clipMax,
                        {uvPosition.X + fromFraction.X * uvSize.X, uvPosition.Y + fromFraction.Y * uvSize.Y},
                        {uvPosition.X + toFraction.X * uvSize.X, uvPosition.Y + toFraction.Y * uvSize.Y}, color);
            }
            x += step;
            tile = (tile + 1) % n;
        }
        y += rowHeight;
        // With three tiles the rows begin with tiles 0, 1, 2 and then 0 again.
        rowTile = (rowTile + 1) % n;
        // Keeps each row shifted by the line offset against the one below, wrapped so that it
        // starts at or left of the rectangle's left edge.
        const float v = rowStart + _lineOffset - step;
        // The result lies from -step up to, but not including, 0. With step 50 and line offset 20,
        // the first row starts at 0, the next at -30 (the same as 20, one step to the left) and
        // the one after at -10.
        rowStart = v - step * std::floor(v / step + 1.0f);
    }
    Platform::Log::Info("Mesh was redrawn!");
}

}  // namespace Modules::UI
