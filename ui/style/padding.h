#pragma once
// Distances from a rectangle's four borders inwards, in canvas units.

namespace Modules::UI {

struct Padding {
    float Top = 0.0F;
    float Bottom = 0.0F;
    float Left = 0.0F;
    float Right = 0.0F;
};

}  // namespace Modules::UI
