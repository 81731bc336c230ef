#pragma once
// The visuals of bullets, driven one way by the bullet manager. A headless battle attaches none;
// the flight is decided in logic space alone, so views never change where a bullet goes.

#include <string>
#include <string_view>

#include "platform/math/vector3.h"

namespace ORV::Battle::Logic {

class IBulletView {
public:
    virtual ~IBulletView() = default;
    virtual std::string Name() const = 0;
    virtual void SetPosition(Platform::Math::Vector3 viewPosition) = 0;
    // About the view axis: 0 for an opponent's bullet, 180 for one of the local side.
    virtual void SetRotation(float degrees) = 0;
    virtual void SetScale(Platform::Math::Vector3 scale) = 0;
    // "start" once, then "idle" in a loop, when the visual is animated.
    virtual void PlayFlight() = 0;
    // "stop" once when animated, then back to the pool; the view is not used again.
    virtual void Release() = 0;
};

class IBulletViews {
public:
    virtual ~IBulletViews() = default;
    // An instance of the template from the shared pool; null when the template is missing.
    virtual IBulletView* Take(std::string_view templatePath) = 0;
    // The impact effect from the shared pool; returns its play length in seconds, or a negative
    // value when the template is missing.
    virtual float ShowImpact(std::string_view templatePath, Platform::Math::Vector3 viewPosition,
                             Platform::Math::Vector3 scale) = 0;
};

}  // namespace ORV::Battle::Logic
