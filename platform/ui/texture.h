#pragma once
// A texture asset as the headless client knows it: its name and pixel size, no pixels.

#include <string>

namespace Platform::UI {

struct Texture {
    std::string Name;
    int Width = 0, Height = 0;
};

}  // namespace Platform::UI
