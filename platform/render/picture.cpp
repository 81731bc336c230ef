#include "platform/render/picture.h"

#include <cairo.h>

#include <stdexcept>

namespace Platform::Render {

Picture::Picture(int width, int height) : _width(width), _height(height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        throw std::invalid_argument("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels: each side is 1.." + std::to_string(MaxSide));
    }
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(_surface);
        throw std::runtime_error("no memory for a picture of " + std::to_string(width) + " x " + std::to_string(height));
    }
}

Picture::~Picture() {
    if (_surface != nullptr) cairo_surface_destroy(_surface);
}

Picture::Picture(Picture&& other) noexcept : _width(other._width), _height(other._height), _surface(other._surface) {
    other._surface = nullptr;
}

Rgba Picture::Pixel(int x, int y) const {
    if (_surface == nullptr || x < 0 || y < 0 || x >= _width || y >= _height) return {};
    cairo_surface_flush(_surface);
    const unsigned char* row = cairo_image_surface_get_data(_surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(_surface);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    const std::uint32_t a = argb >> 24;
    if (a == 0) return {};
    auto channel = [&](int shift) { return static_cast<std::uint8_t>((((argb >> shift) & 0xFF) * 255 + a / 2) / a); };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(a)};
}

void Picture::WritePng(const std::filesystem::path& file) const {
    const cairo_status_t status = cairo_surface_write_to_png(_surface, file.string().c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("can't write '" + file.generic_string() + "': " + cairo_status_to_string(status));
    }
}

}  // namespace Platform::Render
