#pragma once
// A sprite asset: a named rectangle of a texture, found by its resource path. Images show one.
// Loaded from a sprite file (".json") or straight from a PNG path, which gives a sprite named
// after the file covering the whole picture (its pixel size read from the file). A sliced
// sprite keeps its borders (left, bottom, right, top pixels) at their size when stretched.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/rect.h"
#include "platform/math/vector4.h"
#include "platform/ui/texture.h"

namespace Platform::Engine {
class Resources;
}

namespace Platform::UI {

struct Sprite {
    std::string Name;
    std::string Path;
    Math::Rect Rect;
    Math::Vector4 Border;
    std::shared_ptr<UI::Texture> Texture;
    // The PNG that holds the pixels, when there is one (the renderer reads it; the game never does).
    std::filesystem::path File;

    // Loads sprites by resource path: "<path>.json" or "<path>.png".
    static void RegisterLoader(Engine::Resources& resources);
};

}  // namespace Platform::UI
