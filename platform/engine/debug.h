#pragma once
// Debug lines: a development aid shown in the engine's debug view for a while, not part of the
// game's picture. The headless client has no such view and drops them unless a sink is set
// (developer tools and tests set one). Main thread.

#include <functional>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace Platform::Engine {

struct DebugLine {
    Math::Vector3 From;
    Math::Vector3 To;
    Math::Color LineColor;
    float Duration = 0.0F;
};

class Debug {
public:
    static void DrawLine(Math::Vector3 from, Math::Vector3 to, Math::Color color = Math::Color::White(),
                         float duration = 0.0F);
    // Empty drops the lines again.
    static void SetSink(std::function<void(const DebugLine&)> sink);
};

}  // namespace Platform::Engine
