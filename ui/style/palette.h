#pragma once
// The designers' palette: a fact of the facts database holding one colour per colour role, so
// that texts and images name a role instead of a fixed colour and the look is retuned in one
// place. Fact kind "Palette" (format in assets/README.md).

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/fact.h"
#include "platform/math/color.h"
#include "ui/binding/color_role.h"

namespace Modules::UI {

class Palette : public ORV::Facts::Fact {
public:
    struct Swatch {
        ColorRole _Role = ColorRole::Unknown;
        Platform::Math::Color _Color = Platform::Math::Color::White();

        ColorRole Role() const { return _Role; }
        Platform::Math::Color Color() const { return _Color; }
    };

    // Absent when the asset has no swatch array at all.
    std::optional<std::vector<Swatch>> _Colors;

    // The first swatch with the role. A miss is a designer error: logged "Can't find color in
    // palette {role}" and shown magenta, so it stands out on screen; no swatch array at all
    // gives magenta silently.
    Platform::Math::Color GetColor(ColorRole role) const;
    // The swatches' roles in array order (offered by the designer tool).
    std::vector<ColorRole> Roles() const;

    // "Colors": [{"Role": <name or number>, "Color": [r, g, b, a] or "#RRGGBBAA"}].
    void ReadFields(const nlohmann::json& fields) override;

    // Registers the fact kind "Palette"; call before the facts loaders are installed.
    static void RegisterKind();
};

}  // namespace Modules::UI
