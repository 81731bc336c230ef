#pragma once
// A colour as a component stores it: a role in a palette, or a fixed colour when there is no
// palette or no role. The colour components of texts and images hold one.

#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "ui/binding/color_role.h"
#include "ui/style/palette.h"

namespace Modules::UI {

class ColorRef {
public:
    Platform::Math::Color _color = Platform::Math::Color::White();
    std::shared_ptr<const Palette> _palette;
    ColorRole _colorRole = ColorRole::Unknown;

    // The palette's colour for the role, else the fixed colour.
    Platform::Math::Color Value() const {
        if (_palette && _colorRole != ColorRole::Unknown) return _palette->GetColor(_colorRole);
        return _color;
    }
    ColorRole Role() const { return _colorRole; }
    // The role only; the palette stays.
    void SetColor(ColorRole role) { _colorRole = role; }
    // The palette's roles, or [Unknown] without a palette (designer tool).
    std::vector<ColorRole> Roles() const { return _palette ? _palette->Roles() : _defaultRoles; }

private:
    std::vector<ColorRole> _defaultRoles{ColorRole::Unknown};
};

}  // namespace Modules::UI
