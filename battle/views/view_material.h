#pragma once
// What a battlefield renderer keeps of its material: the three values the units' and cells'
// shader reads ("_FillPhase", "_FillColor", "_Alpha"), with its sorting place.

#include <cstdint>
#include <string>

#include "platform/math/color.h"

namespace ORV::Battle::Views {

struct ViewMaterial {
    float FillPhase = 0;
    Platform::Math::Color FillColor = Platform::Math::Color::White();
    float Alpha = 1;
};

struct ViewRenderer {
    bool Enabled = true;
    ViewMaterial Material{};
    std::string SortingLayer{};
    std::int32_t SortingOrder = 0;
};

}  // namespace ORV::Battle::Views
