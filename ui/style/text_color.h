#pragma once
// Gives the rich text on its object the colour of a palette role; visual states switch the
// role. Nothing changes while the text is missing or the role is Unknown.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/rich_text.h"
#include "ui/style/color_ref.h"

namespace Modules::UI {

class TextColor final : public Platform::Engine::ComponentOf<TextColor> {
public:
    TextColor() : ComponentOf(false) {}

    ColorRef& Color() { return _color; }
    // The rich text on this object, found at first use and then kept.
    Platform::UI::RichText* Control();
    void UpdateColor();
    void SetColorByRole(ColorRole role) {
        _color.SetColor(role);
        UpdateColor();
    }
    std::vector<ColorRole> Roles() const { return _color.Roles(); }

protected:
    void Awake() override { UpdateColor(); }

private:
    Platform::Engine::Ref<Platform::UI::RichText> _control;
    bool _lookedUp = false;
    ColorRef _color;
};

}  // namespace Modules::UI
