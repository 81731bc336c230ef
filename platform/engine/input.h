#pragma once
// The pointer as the engine reports it each frame: touches (their count, the first one's phase
// and position) and the primary mouse button (down this frame, held, up this frame, position).
// A headless run has no pointer, so nothing sets it there; a test sets it before a frame and
// clears what only lasts a frame after it. Per client, main thread.

#include "platform/math/vector2.h"

namespace Platform::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerState {
    int TouchCount = 0;
    TouchPhase FirstTouchPhase = TouchPhase::Began;
    Math::Vector2 FirstTouchPosition{};
    bool MouseButtonDown = false;
    bool MouseButton = false;
    bool MouseButtonUp = false;
    Math::Vector2 MousePosition{};
};

class Input {
public:
    static PointerState& Pointer();
    // The primary pointer went down this frame: the mouse button's press, which the first
    // touch's beginning also gives.
    static bool PrimaryWentDown() {
        const auto& p = Pointer();
        return p.MouseButtonDown || (p.TouchCount > 0 && p.FirstTouchPhase == TouchPhase::Began);
    }
};

}  // namespace Platform::Engine
