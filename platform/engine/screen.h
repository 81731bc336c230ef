#pragma once
// The display as the engine reports it: size in pixels, the safe area (the part no notch or
// rounded corner covers, origin bottom left) and the device orientation. Headless, nothing
// measures a display: it reads as a 1080 x 1920 portrait phone whose safe area is the whole
// screen until the client or a test sets it. Kept per client context. Main thread.

#include <optional>

#include "platform/math/rect.h"

namespace Platform::Engine {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static int Width();
    static int Height();
    static void SetResolution(int width, int height);

    // The whole screen unless a safe area was set; a later resolution change keeps a set one.
    static Math::Rect SafeArea();
    static void SetSafeArea(std::optional<Math::Rect> area);

    // Where the device's top points; portrait until set.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace Platform::Engine
