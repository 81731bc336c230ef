/*
 * Holds a cairo image surface as a picture's pixels and gives them back as straight, not
 * premultiplied, colours, one at a time or as a PNG file. Both ways flush the surface, find a row
 * by its stride and undo the premultiplication with the same helper. The picture is the surface's
 * only owner here: a move leaves the source with a null pointer, which the destructor and the
 * pixel reader both check.
 */
#include "platform/render/picture.h"

#include <cairo.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Platform::Render {

// The sides are checked before anything is allocated. At the limit, 16384 x 16384 pixels of 4
// bytes take 1 GiB.
Picture::Picture(int width, int height) : _width(width), _height(height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
        throw std::invalid_argument("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " pixels: each side is 1.." + std::to_string(MaxSide));
    }
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports a failure through the surface's status and not with a null pointer. A
    // constructor that throws never runs its destructor, so the surface is released here first.
    if (cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(_surface);
        throw std::runtime_error("no memory for a picture of " + std::to_string(width) + " x " + std::to_string(height));
    }
}

Picture::~Picture() {
    if (_surface != nullptr) cairo_surface_destroy(_surface);
}

// The moved-from picture keeps its width and height but has no surface, so its pixels read as
// transparent.
Picture::Picture(Picture&& other) noexcept : _width(other._width), _height(other._height), _surface(other._surface) {
    other._surface = nullptr;
}

namespace {

// Cairo keeps premultiplied 0xAARRGGBB words.
Rgba Unpremultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    // Besides giving transparent black, this return avoids dividing by zero below.
    if (a == 0) return {};
    // Adding a / 2 rounds to the nearest value. For alpha 128 and a stored channel of 64, (64 *
    // 255 + 64) / 128 gives 128. A premultiplied channel is at most alpha, so the result fits a
    // byte.
    auto channel = [&](int shift) { return static_cast<std::uint8_t>((((argb >> shift) & 0xFF) * 255 + a / 2) / a); };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(a)};
}

// The stride counts bytes and may exceed width * 4, so the offset is added before the cast to
// 32-bit words.
const std::uint32_t* Row(cairo_surface_t* surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                  static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface));
}

}  // namespace

Rgba Picture::Pixel(int x, int y) const {
    if (_surface == nullptr || x < 0 || y < 0 || x >= _width || y >= _height) return {};
    // Cairo may hold back drawing; flushing brings it into the memory that is read directly next.
    cairo_surface_flush(_surface);
    return Unpremultiplied(Row(_surface, y)[x]);
}

void Picture::WritePng(const std::filesystem::path& file) const {
    // libpng at its fastest compression: a tall screen is written in a few milliseconds, and
    // the same pixels always give the same bytes.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.string().c_str(), "wb"), &std::fclose);
    if (out == nullptr) throw std::runtime_error("can't write '" + file.generic_string() + "'");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // The info pointer is null when either of the two creations failed, so one check covers both.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("no memory to write '" + file.generic_string() + "'");
    }
    std::vector<png_byte> row(static_cast<std::size_t>(_width) * 4);
    // libpng reports its errors by a long jump back here; nothing below owns resources that a
    // jump would skip (the row and the file are released by their owners after the return).
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("can't write '" + file.generic_string() + "'");
    }
    png_init_io(png, out.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    cairo_surface_flush(_surface);
    for (int y = 0; y < _height; ++y) {
        const std::uint32_t* pixels = Row(_surface, y);
        for (int x = 0; x < _width; ++x) {
            // PNG stores colour that is not multiplied by alpha, and its bytes go in the order R,
            // G, B, A whatever the machine's byte order.
            const Rgba pixel = Unpremultiplied(pixels[x]);
            png_byte* at = &row[static_cast<std::size_t>(x) * 4];
            at[0] = pixel.R;
            at[1] = pixel.G;
            at[2] = pixel.B;
            at[3] = pixel.A;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last bytes may still be in the stdio buffer. A failure to write them has to be caught
    // here, because the owner of the file drops what fclose returns.
    if (std::fflush(out.get()) != 0) throw std::runtime_error("can't write '" + file.generic_string() + "'");
}

}  // namespace Platform::Render
