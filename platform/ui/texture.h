#pragma once
// A texture asset as the client knows it: its name, pixel size and, when it came from a PNG,
// the file (the renderer reads the pixels; the game never does).

#include <filesystem>
#include <string>

namespace Platform::UI {

struct Texture {
    std::string Name;
    int Width = 0, Height = 0;
    std::filesystem::path File;
};

// The pixel size in a PNG file's header; throws std::runtime_error naming the file when it
// can't be read or is no PNG.
void ReadPngSize(const std::filesystem::path& file, int& width, int& height);

}  // namespace Platform::UI
