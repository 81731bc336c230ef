#pragma once
// The battle camera as the headless views keep it: an orthographic camera looking along +z at
// a screen of some pixel size. The field's camera fit writes it; the unit views read it to put
// their bar marks on whole pixels.

#include <cmath>

#include "platform/math/vector3.h"

namespace ORV::Battle::Views {

struct CameraState {
    float OrthographicSize = 5;
    Platform::Math::Vector3 Position{0, 0, -10};
    // Pixels; 0 until a fit has seen a screen.
    float ScreenWidth = 0;
    float ScreenHeight = 0;

    // False for a camera that maps nothing to pixels (no screen, no height of view).
    bool HasScreen() const {
        return ScreenWidth > 0 && ScreenHeight > 0 && OrthographicSize > 0 && std::isfinite(OrthographicSize);
    }
    float PixelsPerUnit() const { return ScreenHeight / (2 * OrthographicSize); }
    // x, y in pixels from the bottom left; z is the distance in front of the camera.
    Platform::Math::Vector3 WorldToScreenPoint(Platform::Math::Vector3 world) const {
        const float k = PixelsPerUnit();
        return {(world.X - Position.X) * k + ScreenWidth / 2, (world.Y - Position.Y) * k + ScreenHeight / 2,
                world.Z - Position.Z};
    }
    Platform::Math::Vector3 ScreenToWorldPoint(Platform::Math::Vector3 screen) const {
        const float k = PixelsPerUnit();
        return {(screen.X - ScreenWidth / 2) / k + Position.X, (screen.Y - ScreenHeight / 2) / k + Position.Y,
                screen.Z + Position.Z};
    }
};

}  // namespace ORV::Battle::Views
