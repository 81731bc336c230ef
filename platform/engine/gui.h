#pragma once
// The engine's immediate-mode GUI: once per frame the frame driver runs the GUI pass, in which
// components draw labels and textures from their OnGUI hook. Headless nothing is rendered: each
// pass starts an empty record of what was drawn, in order, which stays readable until the next
// pass begins (tests read it after RunFrame). Kept per client context. Main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace Platform::UI {
struct Texture;
}

namespace Platform::Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct GuiStyle {
    TextAnchor Alignment = TextAnchor::UpperLeft;
    // 0 takes the default font size.
    int FontSize = 0;
    Math::Color TextColor = Math::Color::White();
    friend bool operator==(const GuiStyle&, const GuiStyle&) = default;
};

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GuiDraw {
    enum class Kind { Label, Texture };
    Kind What = Kind::Label;
    Math::Rect Position;
    // Label
    std::string Text;
    GuiStyle Style;
    // Texture
    std::shared_ptr<const UI::Texture> Image;
    Engine::ScaleMode ScaleMode = Engine::ScaleMode::StretchToFill;
    bool AlphaBlend = true;
    Math::Color Tint = Math::Color::White();
};

class Gui {
public:
    static void Label(Math::Rect position, std::string text, const GuiStyle& style);
    static void DrawTexture(Math::Rect position, std::shared_ptr<const UI::Texture> image, ScaleMode scaleMode,
                            bool alphaBlend, Math::Color tint);

    // What the newest GUI pass drew so far, in order.
    static const std::vector<GuiDraw>& Drawn();
    // The frame driver's start of a pass: the record is emptied.
    static void BeginPass();
};

}  // namespace Platform::Engine
