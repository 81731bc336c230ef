/*
 * Keeps the display's size, safe area and orientation in one state object taken from the current
 * client context. The static Screen calls look it up afresh each time, so they read and write
 * whichever context is current.
 */
#include "platform/engine/screen.h"

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

struct ScreenState {
    int Width = 1080;
    int Height = 1920;
    // Empty until an area is set; SafeArea() then builds its rectangle from the current size.
    std::optional<Math::Rect> SafeArea;
    ScreenOrientation Orientation = ScreenOrientation::Portrait;
};

ScreenState& Current() { return ClientContext::Current().Get<ScreenState>(); }

}  // namespace

int Screen::Width() { return Current().Width; }
int Screen::Height() { return Current().Height; }
void Screen::SetResolution(int width, int height) {
    Current().Width = width;
    Current().Height = height;
}

Math::Rect Screen::SafeArea() {
    const ScreenState& state = Current();
    if (state.SafeArea) return *state.SafeArea;
    return {0.0F, 0.0F, static_cast<float>(state.Width), static_cast<float>(state.Height)};
}
void Screen::SetSafeArea(std::optional<Math::Rect> area) { Current().SafeArea = area; }

ScreenOrientation Screen::Orientation() { return Current().Orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { Current().Orientation = orientation; }

}  // namespace Platform::Engine
