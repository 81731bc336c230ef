#pragma once
// A drawn picture: 32-bit pixels in memory, read back by tests at chosen places and written
// to PNG by tools. Sizes are clamped to 1..MaxSide on each side.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace Platform::Render {

struct Rgba {
    std::uint8_t R = 0, G = 0, B = 0, A = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Picture {
public:
    static constexpr int MaxSide = 16384;

    // Throws std::invalid_argument for a side below 1 or above MaxSide.
    Picture(int width, int height);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&&) = delete;
    Picture(const Picture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixel at x, y from the top-left corner (not premultiplied); transparent outside.
    Rgba Pixel(int x, int y) const;
    // Throws std::runtime_error naming the file when it can't be written.
    void WritePng(const std::filesystem::path& file) const;

    cairo_surface_t* Surface() const { return _surface; }

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
};

}  // namespace Platform::Render
