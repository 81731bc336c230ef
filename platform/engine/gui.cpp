/*
 * Records each draw call as one GuiDraw in a list held by the current client context, so clients
 * never see each other's draws. BeginPass empties the list, the two draw calls append to it in
 * call order.
 */
#include "platform/engine/gui.h"

#include <utility>

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

struct GuiRecord {
    std::vector<GuiDraw> Drawn;
};

GuiRecord& Current() { return ClientContext::Current().Get<GuiRecord>(); }

}  // namespace

void Gui::Label(Math::Rect position, std::string text, const GuiStyle& style) {
    GuiDraw draw;
    draw.What = GuiDraw::Kind::Label;
    draw.Position = position;
    draw.Text = std::move(text);
    draw.Style = style;
    Current().Drawn.push_back(std::move(draw));
}

void Gui::DrawTexture(Math::Rect position, std::shared_ptr<const UI::Texture> image, ScaleMode scaleMode,
                      bool alphaBlend, Math::Color tint) {
    GuiDraw draw;
    draw.What = GuiDraw::Kind::Texture;
    draw.Position = position;
    draw.Image = std::move(image);
    draw.ScaleMode = scaleMode;
    draw.AlphaBlend = alphaBlend;
    draw.Tint = tint;
    Current().Drawn.push_back(std::move(draw));
}

// This refers to the live list: a later draw may reallocate it and BeginPass empties it.
const std::vector<GuiDraw>& Gui::Drawn() { return Current().Drawn; }

void Gui::BeginPass() { Current().Drawn.clear(); }

}  // namespace Platform::Engine
