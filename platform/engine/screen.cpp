#include "platform/engine/screen.h"

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

struct ScreenSize {
    int Width = 1080;
    int Height = 1920;
};

ScreenSize& Current() { return ClientContext::Current().Get<ScreenSize>(); }

}  // namespace

int Screen::Width() { return Current().Width; }
int Screen::Height() { return Current().Height; }
void Screen::SetResolution(int width, int height) { Current() = ScreenSize{width, height}; }

}  // namespace Platform::Engine
