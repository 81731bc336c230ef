/*
 * Paints a tree of UI objects with cairo and Pango in two passes. The Collector first walks the
 * transforms and flattens them into commands, each with its final rectangle, clip, opacity and
 * sorting order; DrawOn then replays the sorted commands onto a cairo context. The tree measures y
 * upwards and cairo downwards, so rectangles are flipped once, as they are collected, and drawing
 * works in the root's units from its top left corner. Draw wraps this with a new picture, a
 * background and a scale, while sprite images are loaded on first use and kept by the renderer.
 */
#include "platform/render/canvas_renderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/math/rect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_base.h"

namespace Platform::Render {

// Owns one loaded sprite image. A null Pixels stands for a file that couldn't be loaded.
struct CanvasRenderer::Surface {
    cairo_surface_t* Pixels = nullptr;
    ~Surface() {
        if (Pixels != nullptr) cairo_surface_destroy(Pixels);
    }
};

namespace {

using Math::Rect;

// One thing to draw, in the root's units with y downwards.
struct Command {
    enum class Kind { Image, Text, Outline } What;
    int Order;
    std::size_t Sequence;
    Rect Area;
    // Empty means unclipped, whereas a rectangle of zero size hides the whole command.
    std::optional<Rect> Clip;
    float Alpha;
    // Borrowed from the tree, which must not change until the commands are drawn. DrawOn casts it
    // by What without a check, so the two have to agree.
    const Engine::Component* Source;
};

// Without a first rectangle the second is returned as it is. {0, 0, 100, 100} and {80, 50, 50,
// 100} give {80, 50, 20, 50}; rectangles that don't meet give zero size rather than a negative
// one.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->X, b.X);
    const float y0 = std::max(a->Y, b.Y);
    const float x1 = std::min(a->XMax(), b.XMax());
    const float y1 = std::min(a->YMax(), b.YMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Collector {
public:
    Collector(float rootTop, float rootLeft, bool overlay) : _rootTop(rootTop), _rootLeft(rootLeft), _overlay(overlay) {}

    // pivot: the parent's pivot in the root's space (y up); area: the parent's rectangle there.
    void Visit(const Engine::Transform& transform, Math::Vector2 parentPivot, Rect parentArea, float alpha,
               std::optional<Rect> clip, int order, bool isRoot) {
        const Engine::GameObject& object = transform.GetGameObject();
        // The root's ancestors aren't walked, so it has to ask about them. Below it, an inactive
        // parent has already stopped the walk and the object's own flag is enough.
        if (isRoot ? !object.ActiveInHierarchy() : !object.ActiveSelf()) return;
        Rect area = parentArea;
        Math::Vector2 pivot = parentPivot;
        // A plain transform has no rectangle, so its children are laid out against the area and
        // pivot of the nearest rectangle above.
        const auto* rect = dynamic_cast<const UI::RectTransform*>(&transform);
        if (rect != nullptr) {
            const Rect inParent = isRoot ? rect->GetRect() : rect->RectInParent();
            // Rectangles are relative to the parent's pivot: {-50, -20, 100, 40} under a pivot at
            // (200, 100) lands at {150, 80, 100, 40}, and a pivot of (0.5, 0.5) is then at (200,
            // 100) for the children.
            area = {parentPivot.X + inParent.X, parentPivot.Y + inParent.Y, inParent.Width, inParent.Height};
            pivot = {area.X + area.Width * rect->Pivot().X, area.Y + area.Height * rect->Pivot().Y};
        }
        for (const UI::CanvasGroup* group : object.GetComponents<UI::CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Nested groups multiply, 0.5 within 0.5 giving 0.25; a group that ignores its parents
            // starts again from its own value.
            alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
        }
        // Ends the walk for the whole subtree, its outlines included.
        if (alpha <= 0.0f) return;
        if (const auto* canvas = object.GetComponent<UI::Canvas>(); canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting) {
            // Replaces the inherited order rather than adding to it, and holds for everything
            // below. As a by-value parameter it leaves the siblings alone.
            order = canvas->SortingOrder;
        }
        const Rect down = Down(area);
        for (const auto& component : object.Components()) {
            if (!component->Enabled()) continue;
            if (dynamic_cast<const UI::Image*>(component.get()) != nullptr) Push(Command::Kind::Image, order, down, clip, alpha, component.get());
            if (dynamic_cast<const UI::TextBase*>(component.get()) != nullptr) Push(Command::Kind::Text, order, down, clip, alpha, component.get());
        }
        // Unclipped and at full opacity, so the overlay also shows rectangles that a mask hides.
        if (_overlay && rect != nullptr) Push(Command::Kind::Outline, order, down, std::nullopt, 1.0f, rect);
        // Applied after the object's own commands are pushed, so a mask clips its children but not
        // the image or text beside it.
        if (const auto* mask = object.GetComponent<UI::RectMask2D>(); mask != nullptr && mask->Enabled()) {
            const Math::Vector4 p = mask->Padding;
            // The padding runs left, bottom, right, top: (10, 5, 20, 5) on {0, 0, 100, 50} leaves
            // {10, 5, 70, 40}. It is turned downwards before intersecting, because the inherited
            // clip already is.
            clip = Intersect(clip, Down({area.X + p.X, area.Y + p.Y, area.Width - p.X - p.Z, area.Height - p.Y - p.W}));
        }
        for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
            Visit(transform.GetChild(i), pivot, area, alpha, clip, order, false);
        }
    }

    // Hands the list over and leaves the collector without it, so call it once, after the walk.
    // The stable sort keeps commands of equal order as pushed: parents under children, later
    // siblings on top.
    std::vector<Command> Sorted() {
        // Outlines go over everything; otherwise sorting order, then tree order.
        std::stable_sort(_commands.begin(), _commands.end(), [](const Command& a, const Command& b) {
            const bool aOutline = a.What == Command::Kind::Outline;
            const bool bOutline = b.What == Command::Kind::Outline;
            if (aOutline != bOutline) return bOutline;
            return a.Order < b.Order;
        });
        return std::move(_commands);
    }

private:
    // The top edge becomes the y of the result: with the root's top at 300 and its left at -400,
    // {10, 200, 50, 40} becomes {410, 60, 50, 40}.
    Rect Down(const Rect& up) const { return {up.X - _rootLeft, _rootTop - up.YMax(), up.Width, up.Height}; }

    void Push(Command::Kind kind, int order, Rect area, std::optional<Rect> clip, float alpha, const Engine::Component* source) {
        _commands.push_back({kind, order, _commands.size(), area, clip, alpha, source});
    }

    float _rootTop;
    float _rootLeft;
    bool _overlay;
    std::vector<Command> _commands;
};

void SetColour(cairo_t* cairo, Math::Color colour, float alpha) {
    cairo_set_source_rgba(cairo, colour.R, colour.G, colour.B, std::clamp(colour.A * alpha, 0.0f, 1.0f));
}

// Dark ink on light boxes and light ink on dark ones.
Math::Color Contrast(Math::Color colour) {
    // A weighted brightness in which green counts most: white gives 1.0 and gets dark ink, pure
    // red gives 0.299 and gets light ink.
    const float light = 0.299f * colour.R + 0.587f * colour.G + 0.114f * colour.B;
    return light > 0.5f ? Math::Color{0.1f, 0.1f, 0.1f, 1.0f} : Math::Color{0.95f, 0.95f, 0.95f, 1.0f};
}

void Label(const TextEngine& engine, cairo_t* cairo, const std::string& text, Rect area, float size, Math::Color colour) {
    UI::TextStyle style;
    style.FontSize = size;
    // Leaves 2 units free on each side and never asks for less than 1, however narrow the box. The
    // height isn't limited, so a long text runs on below unless the caller has set a clip.
    style.WrapWidth = std::max(area.Width - 4.0f, 1.0f);
    LayoutHandle layout = engine.LayoutFor(cairo, text, style);
    cairo_set_source_rgba(cairo, colour.R, colour.G, colour.B, colour.A);
    cairo_move_to(cairo, area.X + 2.0f, area.Y + 1.0f);
    pango_cairo_show_layout(cairo, layout.get());
}

// Stretches the whole sprite over the area or, when sliced with a border, draws it as nine pieces
// so that the corners aren't stretched with the middle.
void DrawPixels(cairo_t* cairo, cairo_surface_t* pixels, const UI::Sprite& sprite, Rect area, bool sliced, float alpha) {
    const double w = cairo_image_surface_get_width(pixels);
    const double h = cairo_image_surface_get_height(pixels);
    // One piece of the source (sx, sy, sw, sh, top-down) into a piece of the area.
    auto piece = [&](double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh) {
        // Besides having nothing to show, an empty piece would divide by zero or set a zero scale,
        // which puts the cairo context in an error state that stops later drawing.
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
        cairo_save(cairo);
        cairo_rectangle(cairo, dx, dy, dw, dh);
        cairo_clip(cairo);
        cairo_translate(cairo, dx, dy);
        cairo_scale(cairo, dw / sw, dh / sh);
        // A piece of its own, so that filtering at its edges doesn't reach into its neighbours.
        cairo_surface_t* part = cairo_surface_create_for_rectangle(pixels, sx, sy, sw, sh);
        cairo_set_source_surface(cairo, part, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
        cairo_paint_with_alpha(cairo, alpha);
        // The context's source still holds a reference to the part, so dropping ours here is
        // enough.
        cairo_surface_destroy(part);
        cairo_restore(cairo);
    };
    const Math::Vector4 b = sprite.Border;  // left, bottom, right, top
    if (!sliced || (b.X <= 0 && b.Y <= 0 && b.Z <= 0 && b.W <= 0)) {
        piece(0, 0, w, h, area.X, area.Y, area.Width, area.Height);
        return;
    }
    // Borders keep their size (shrunk evenly when the area is smaller than both together).
    const double fx = std::min(1.0, area.Width / std::max(1.0, double(b.X + b.Z)));
    // With borders of 20 and 20 in a height of 30 the factor is 0.75: each becomes 15 and the
    // middle row vanishes. The cap at 1 keeps borders from growing, and the inner minimum avoids
    // dividing by zero when an axis has none.
    const double fy = std::min(1.0, area.Height / std::max(1.0, double(b.Y + b.W)));
    const double left = b.X * fx, right = b.Z * fx, top = b.W * fy, bottom = b.Y * fy;
    // A 64 wide sprite with side borders of 16 is cut at 0, 16 and 48 into widths 16, 32 and 16.
    // Over an area 200 wide they become 16, 168 and 16.
    const double sxs[] = {0, b.X, w - b.Z}, sws[] = {b.X, w - b.X - b.Z, b.Z};
    // Image rows run from the top, so the top border (W) comes first and the bottom one (Y) last.
    const double sys[] = {0, b.W, h - b.Y}, shs[] = {b.W, h - b.W - b.Y, b.Y};
    const double dxs[] = {area.X, area.X + left, area.X + area.Width - right};
    const double dws[] = {left, area.Width - left - right, right};
    const double dys[] = {area.Y, area.Y + top, area.Y + area.Height - bottom};
    const double dhs[] = {top, area.Height - top - bottom, bottom};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            piece(sxs[column], sys[row], sws[column], shs[row], dxs[column], dys[row], dws[column], dhs[row]);
        }
    }
}

}  // namespace

CanvasRenderer::CanvasRenderer(std::shared_ptr<const TextEngine> text) : _text(std::move(text)) {}

CanvasRenderer::~CanvasRenderer() = default;

// Null when the sprite names no file or the file can't be loaded. The cache keeps ownership of the
// result and is keyed by path, so a file that changes on disk isn't read again.
CanvasRenderer::Surface* CanvasRenderer::Pixels(const UI::Sprite& sprite) const {
    if (sprite.File.empty()) return nullptr;
    const std::string key = sprite.File.string();
    auto found = _pixels.find(key);
    if (found == _pixels.end()) {
        auto surface = std::make_unique<Surface>();
        cairo_surface_t* loaded = cairo_image_surface_create_from_png(key.c_str());
        // On failure cairo returns an error surface rather than null, so the status has to be
        // asked, and that surface is released too once its message has been read.
        if (cairo_surface_status(loaded) == CAIRO_STATUS_SUCCESS) {
            surface->Pixels = loaded;
        } else {
            Log::Warning("the sprite '" + sprite.Name + "' can't be drawn from '" + sprite.File.generic_string() +
                         "': " + cairo_status_to_string(cairo_surface_status(loaded)));
            cairo_surface_destroy(loaded);
        }
        // Failures are stored as well, so a bad file is tried and warned about only once.
        found = _pixels.emplace(key, std::move(surface)).first;
    }
    return found->second->Pixels != nullptr ? found->second.get() : nullptr;
}

Picture CanvasRenderer::Draw(const UI::RectTransform& root, int width, int height, const CanvasRenderOptions& options) const {
    Picture picture(width, height);
    cairo_t* cairo = cairo_create(picture.Surface());
    cairo_set_source_rgba(cairo, options.Background.R, options.Background.G, options.Background.B, options.Background.A);
    cairo_paint(cairo);
    const Rect area = root.GetRect();
    // A root without size leaves just the background, and the division below never sees a zero
    // width.
    if (area.Width > 0.0f && area.Height > 0.0f) {
        // The width alone sets the scale: a root of 800 by 600 in a picture 400 wide is drawn at
        // 0.5 and needs a height of 300. A smaller height cuts off the bottom.
        const double scale = static_cast<double>(width) / area.Width;
        cairo_scale(cairo, scale, scale);
        DrawOn(cairo, root, options);
    }
    cairo_destroy(cairo);
    return picture;
}

// Draws through whatever transform the context already has, with the root's top left corner at the
// origin, so the caller does the scaling and placing beforehand.
void CanvasRenderer::DrawOn(cairo_t* cairo, const UI::RectTransform& root, const CanvasRenderOptions& options) const {
    const Rect rootArea = root.GetRect();
    Collector collector(rootArea.YMax(), rootArea.X, options.Overlay);
    collector.Visit(root, {0.0f, 0.0f}, rootArea, 1.0f, std::nullopt, 0, true);
    double unitX = 1.0, unitY = 0.0;
    cairo_user_to_device_distance(cairo, &unitX, &unitY);
    // At a scale of 0.5 a device pixel is 2 units, which keeps outlines and their labels equally
    // large at every scale. It falls back to 1 when the x axis doesn't point right.
    const double pixel = unitX > 0.0 ? 1.0 / unitX : 1.0;  // one device pixel in the root's units

    for (const Command& command : collector.Sorted()) {
        const Rect& area = command.Area;
        // Paired with the restore after the switch, so one command's clip, operator and colour
        // can't leak into the next. Cases must therefore leave with break, not with continue or
        // return.
        cairo_save(cairo);
        if (command.Clip) {
            cairo_rectangle(cairo, command.Clip->X, command.Clip->Y, command.Clip->Width, command.Clip->Height);
            cairo_clip(cairo);
        }
        switch (command.What) {
            case Command::Kind::Image: {
                const auto& image = static_cast<const UI::Image&>(*command.Source);
                const Math::Color colour = image.Color();
                const float alpha = command.Alpha * colour.A;
                if (alpha <= 0.0f) break;
                Rect filled = area;
                // Fills from the left: 0.25 of a width of 200 shows 50. Only the clip narrows; the
                // sprite is still drawn over the full area, so it is cut rather than squeezed.
                if (image.ImageType == UI::Image::Type::Filled) filled.Width *= image.FillAmount();
                cairo_rectangle(cairo, filled.X, filled.Y, filled.Width, filled.Height);
                cairo_clip(cairo);
                const UI::Sprite* sprite = image.Sprite().get();
                // Null both without a sprite and with one that can't be loaded; either way a flat
                // box in the image's colour is drawn.
                Surface* pixels = sprite != nullptr ? Pixels(*sprite) : nullptr;
                if (pixels != nullptr) {
                    DrawPixels(cairo, pixels->Pixels, *sprite, area, image.ImageType == UI::Image::Type::Sliced, alpha);
                    if (colour.R < 1.0f || colour.G < 1.0f || colour.B < 1.0f) {
                        // The tint multiplies the sprite's colours where it has ink.
                        cairo_set_operator(cairo, CAIRO_OPERATOR_MULTIPLY);
                        cairo_set_source_rgba(cairo, colour.R, colour.G, colour.B, 1.0);
                        cairo_rectangle(cairo, area.X, area.Y, area.Width, area.Height);
                        cairo_fill(cairo);
                    }
                } else {
                    // Takes the inherited opacity, because SetColour multiplies in the colour's
                    // own; passing the combined alpha would apply that twice.
                    SetColour(cairo, colour, command.Alpha);
                    cairo_rectangle(cairo, area.X, area.Y, area.Width, area.Height);
                    cairo_fill(cairo);
                    if (sprite != nullptr && !sprite->Name.empty() && area.Width > 8 && area.Height > 8) {
                        Math::Color ink = Contrast(colour);
                        ink.A = alpha;
                        // The name marks a sprite that couldn't be drawn. Its size is a fifth of
                        // the height within 6 to 20: a height of 50 gives 10, one of 300 gives 20.
                        Label(*_text, cairo, sprite->Name, area, static_cast<float>(std::clamp(area.Height * 0.2, 6.0, 20.0)), ink);
                    }
                }
                break;
            }
            case Command::Kind::Text: {
                const auto& text = static_cast<const UI::TextBase&>(*command.Source);
                if (text.Text().empty() || area.Width <= 0.0f) break;
                const float size = text.FontSizeFor(area.Size());
                LayoutHandle layout = _text->LayoutFor(cairo, text.Text(), text.StyleAt(size, area.Width));
                const float alignX = UI::AnchorFraction(text.Alignment, 0);
                if (text.HorizontalOverflow == UI::HorizontalWrapMode::Wrap) {
                    pango_layout_set_alignment(layout.get(), alignX == 0.0f ? PANGO_ALIGN_LEFT : alignX == 1.0f ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_CENTER);
                }
                const Math::Vector2 needed = TextEngine::Size(layout.get());
                // Wrapped text starts at the left edge and Pango aligns its lines. Otherwise the
                // block itself is shifted: 120 wide in 200 and centred, it starts 40 in; 260 wide,
                // it starts 30 before the edge and hangs out on both sides.
                const double x = text.HorizontalOverflow == UI::HorizontalWrapMode::Wrap ? area.X : area.X + (area.Width - needed.X) * alignX;
                // Text taller than its area gives a negative offset unless it is aligned to the
                // top: 60 in 40 at a fraction of 0.5 starts 10 above.
                const double y = area.Y + (area.Height - needed.Y) * UI::AnchorFraction(text.Alignment, 1);
                if (text.VerticalOverflow == UI::VerticalWrapMode::Truncate) {
                    // Cuts at the top and bottom edges but leaves one font size of room on either
                    // side, so glyphs that lean past the edge stay whole.
                    cairo_rectangle(cairo, area.X - size, area.Y, area.Width + 2 * size, area.Height);
                    cairo_clip(cairo);
                }
                SetColour(cairo, text.Color(), command.Alpha);
                cairo_move_to(cairo, x, y);
                pango_cairo_show_layout(cairo, layout.get());
                break;
            }
            case Command::Kind::Outline: {
                const Engine::GameObject& object = command.Source->GetGameObject();
                cairo_set_source_rgba(cairo, 1.0, 0.0, 0.8, 0.9);
                cairo_set_line_width(cairo, pixel);
                // A stroke is centred on its path, so moving it in by half a pixel keeps the line
                // inside the rectangle. The size stops at zero for areas under one pixel.
                cairo_rectangle(cairo, area.X + pixel / 2, area.Y + pixel / 2, std::max(0.0, area.Width - pixel), std::max(0.0, area.Height - pixel));
                cairo_stroke(cairo);
                std::string name = object.Name();
                // Describe is optional, and an empty answer adds no brackets to the name.
                if (options.Describe) {
                    const std::string described = options.Describe(object);
                    if (!described.empty()) name += " [" + described + "]";
                }
                // At least 80 device pixels wide, so the name over a narrow object isn't broken
                // into a column of fragments. With a pixel of 2 units that is 160 units, and the
                // text size is 22.
                Label(*_text, cairo, name, {area.X, area.Y, std::max(area.Width, 80.0f * static_cast<float>(pixel)), area.Height},
                      static_cast<float>(11.0 * pixel), {1.0f, 0.0f, 0.8f, 1.0f});
                break;
            }
        }
        cairo_restore(cairo);
    }
}

}  // namespace Platform::Render
