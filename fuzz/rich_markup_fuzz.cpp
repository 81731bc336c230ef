// A text widget's string as content may carry it: whatever the bytes (tags half-open, bad
// colours, stray brackets), the markup made for Pango always parses, and as many sprite names
// come out as placeholders go in.
#include <pango/pango.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/render/rich_markup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Pango takes UTF-8 only; the widgets' strings are UTF-8 too.
    if (!g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return 0;
    for (const bool rich : {false, true}) {
        const Platform::Render::RichMarkup markup = Platform::Render::ToPangoMarkup(bytes, rich);
        GError* error = nullptr;
        char* text = nullptr;
        if (!pango_parse_markup(markup.Markup.c_str(), -1, 0, nullptr, &text, nullptr, &error)) {
            std::fprintf(stderr, "unparsable markup: %s\n%s\n", error->message, markup.Markup.c_str());
            std::abort();
        }
        std::size_t placeholders = 0;
        const std::string_view plain(text);
        for (std::size_t at = plain.find(Platform::Render::SpritePlaceholder); at != std::string_view::npos;
             at = plain.find(Platform::Render::SpritePlaceholder, at + 1)) {
            ++placeholders;
        }
        g_free(text);
        // A placeholder in the input itself counts too, so the names are at most the placeholders.
        if (markup.Sprites.size() > placeholders) std::abort();
    }
    return 0;
}
