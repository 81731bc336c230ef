#pragma once
// Draws a UI tree into a picture, as a tool and a test aid (nothing in the game reads a pixel).
// The root's rectangle is scaled uniformly to the picture's width, its top at the picture's
// top. Images draw their sprite's pixels when its PNG exists (sliced ones keep their borders),
// else a flat box in the image's colour with the sprite's name; texts draw with their font,
// size, colour and alignment. RectMask2D clips its children, canvas groups multiply their
// alpha, nested canvases that override sorting draw in their sorting order; inactive objects,
// disabled components and anything at alpha 0 are not drawn. The overlay outlines every
// rectangle with its name, for finding a misplaced widget. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/render/picture.h"
#include "platform/render/text_engine.h"

typedef struct _cairo cairo_t;

namespace Platform::Engine {
class GameObject;
}

namespace Platform::UI {
class RectTransform;
struct Sprite;
}  // namespace Platform::UI

namespace Platform::Render {

struct CanvasRenderOptions {
    Math::Color Background{0.1f, 0.1f, 0.12f, 1.0f};
    bool Overlay = false;
    // What the overlay writes after an object's name (its role, say); nothing by default.
    std::function<std::string(const Engine::GameObject&)> Describe;
};

class CanvasRenderer {
public:
    explicit CanvasRenderer(std::shared_ptr<const TextEngine> text);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // A picture of width x height pixels (each 1..Picture::MaxSide, else std::invalid_argument).
    Picture Draw(const UI::RectTransform& root, int width, int height, const CanvasRenderOptions& options = {}) const;
    // Draws onto a cairo context whose units are the root's (its top-left corner at 0, 0).
    void DrawOn(cairo_t* cairo, const UI::RectTransform& root, const CanvasRenderOptions& options) const;

    const TextEngine& Text() const { return *_text; }

private:
    struct Surface;
    // The PNG's pixels, loaded once; nullptr when it can't be read (logged once).
    Surface* Pixels(const UI::Sprite& sprite) const;

    std::shared_ptr<const TextEngine> _text;
    mutable std::map<std::string, std::unique_ptr<Surface>> _pixels;
};

}  // namespace Platform::Render
