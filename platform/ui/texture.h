#pragma once
// A texture asset as the client knows it: its name and pixel size (its pixels stay in the file).

#include <filesystem>
#include <string>

namespace Platform::UI {

struct Texture {
    std::string Name;
    int Width = 0, Height = 0;
};

// The pixel size in a PNG file's header; throws std::runtime_error naming the file when it
// can't be read or is no PNG.
void ReadPngSize(const std::filesystem::path& file, int& width, int& height);

}  // namespace Platform::UI
