#pragma once
// The pointer as the engine reports it each frame: every touch (finger id, phase, screen
// position) in the order the device lists them, the primary mouse button (down this frame,
// held, up this frame, position) and the device acceleration. A headless run has no pointer,
// so nothing sets it there; a test or tool sets it before a frame and clears what only lasts a
// frame after it. Per client, main thread.

#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Platform::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    Math::Vector2 Position{};
};

struct PointerState {
    std::vector<Touch> Touches;
    bool MouseButtonDown = false;
    bool MouseButton = false;
    bool MouseButtonUp = false;
    Math::Vector2 MousePosition{};
    Math::Vector3 Acceleration{};

    int TouchCount() const { return static_cast<int>(Touches.size()); }
};

class Input {
public:
    static PointerState& Pointer();
    // The primary pointer went down this frame: the mouse button's press, which the first
    // touch's beginning also gives.
    static bool PrimaryWentDown() {
        const auto& p = Pointer();
        return p.MouseButtonDown || (!p.Touches.empty() && p.Touches.front().Phase == TouchPhase::Began);
    }
};

}  // namespace Platform::Engine
