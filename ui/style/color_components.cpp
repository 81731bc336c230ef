/*
 * Carries a colour reference onto the image or rich text of the same object. UpdateColor gets its
 * target from Control, which asks the object just once and remembers a miss too, so a widget added
 * after the first call is not picked up.
 */
#include "platform/engine/game_object.h"
#include "ui/style/image_color.h"
#include "ui/style/text_color.h"

namespace Modules::UI {

Platform::UI::Image* ImageColor::Control() {
    if (!_lookedUp) {
        _lookedUp = true;
        _control = GetGameObject().GetComponent<Platform::UI::Image>();
    }
    return _control.Get();
}

void ImageColor::UpdateColor() {
    auto* image = Control();
    // The fixed colour applies only with a role set and no palette; Unknown leaves the widget's
    // colour as it is.
    if (image == nullptr || _color.Role() == ColorRole::Unknown) return;
    image->SetColor(_color.Value());
}

Platform::UI::RichText* TextColor::Control() {
    if (!_lookedUp) {
        _lookedUp = true;
        _control = GetGameObject().GetComponent<Platform::UI::RichText>();
    }
    return _control.Get();
}

void TextColor::UpdateColor() {
    auto* text = Control();
    if (text == nullptr || _color.Role() == ColorRole::Unknown) return;
    text->SetColor(_color.Value());
}

}  // namespace Modules::UI
