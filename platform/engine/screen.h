#pragma once
// The size of the display in pixels, as the engine reports it. Headless, nothing measures a
// display: it reads as a 1080 x 1920 portrait phone until the client or a test sets it. Kept per
// client context. Main thread.

namespace Platform::Engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetResolution(int width, int height);
};

}  // namespace Platform::Engine
