/*
 * Shapes styled strings into Pango layouts and reports their logical size. Layout works on the one
 * shared context, while LayoutFor makes a context matched to a cairo target; both end in Build,
 * which applies the font, wrapping, markup and sprite boxes. NewContext sets up both kinds of
 * context, so measuring and drawing start from the same resolution and font options.
 * PangoTextMeasurer goes through Layout and then Size.
 */
#include "platform/render/text_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <pango/pangocairo.h>

#include "platform/log/log.h"
#include "platform/render/rich_markup.h"

namespace Platform::Render {

namespace {

// Works byte by byte, so it suits comparing plain Latin family names, not folding multi-byte UTF-8
// letters. The cast to unsigned char is needed because std::tolower is undefined for negative
// values.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

void PangoLayoutDeleter::operator()(PangoLayout* layout) const { g_object_unref(layout); }

TextEngine::TextEngine() {
    _fontMap = pango_cairo_font_map_new();
    _context = NewContext();
}

PangoContext* TextEngine::NewContext() const {
    PangoContext* context = pango_font_map_create_context(_fontMap);
    // One pixel per point, no hinting: sizes are pixels and shapes don't depend on a screen.
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Keeps fractional glyph positions; rounding them to whole pixels would make widths grow in
    // steps as the font size changes.
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

// Drops only this object's references. A layout handed out earlier holds its own reference to its
// context.
TextEngine::~TextEngine() {
    g_object_unref(_context);
    g_object_unref(_fontMap);
}

void TextEngine::CheckFamily(const std::string& family) const {
    if (_checkedFamilies.count(family) != 0) return;
    // Remembered before the lookup and whatever its outcome, so a family costs one font load and
    // at most one warning. The key is the exact spelling.
    _checkedFamilies.insert(family);
    PangoFontDescription* wanted = pango_font_description_from_string(family.c_str());
    // Pango answers with the closest font it has rather than failing on an unknown family, so the
    // family of the loaded font has to be compared with the wanted one.
    PangoFont* font = pango_font_map_load_font(_fontMap, _context, wanted);
    std::string found;
    if (font != nullptr) {
        PangoFontDescription* described = pango_font_describe(font);
        // The name belongs to the description, so it is copied before the description is freed.
        if (const char* name = pango_font_description_get_family(described)) found = name;
        pango_font_description_free(described);
        g_object_unref(font);
    }
    pango_font_description_free(wanted);
    if (Lower(found) != Lower(family)) {
        Log::Warning("the font '" + family + "' is not installed; texts in it are drawn with '" +
                     (found.empty() ? std::string("nothing") : found) + "'");
    }
}

LayoutHandle TextEngine::Layout(std::string_view text, const UI::TextStyle& style) const { return Build(_context, text, style); }

LayoutHandle TextEngine::LayoutFor(cairo_t* cairo, std::string_view text, const UI::TextStyle& style) const {
    // A context of its own, because the update below takes over the target's transformation and
    // would otherwise change later measurements made on the shared one.
    PangoContext* context = NewContext();
    pango_cairo_update_context(cairo, context);
    LayoutHandle layout = Build(context, text, style);
    g_object_unref(context);  // the layout holds it
    return layout;
}

LayoutHandle TextEngine::Build(PangoContext* context, std::string_view text, const UI::TextStyle& style) const {
    CheckFamily(style.Font);
    LayoutHandle layout(pango_layout_new(context));
    // A size of 0 is shaped as 1 and 5000 as 1000; sprite boxes use the clamped size too.
    const float fontSize = std::clamp(style.FontSize, 1.0f, 1000.0f);

    PangoFontDescription* font = pango_font_description_from_string(style.Font.c_str());
    // Pango counts in 1024ths: 24 pixels become 24576. Size, weight and slant are set after
    // parsing, so the style's fields win over such words in the font string.
    pango_font_description_set_size(font, static_cast<gint>(std::lround(fontSize * PANGO_SCALE)));
    pango_font_description_set_weight(font, style.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);

    // A negative width leaves the layout unwrapped. The cap keeps the product, at most 102400000,
    // within an int. A word longer than the line is broken between characters.
    if (style.WrapWidth >= 0.0f) {
        pango_layout_set_width(layout.get(), static_cast<int>(std::min(style.WrapWidth, 100000.0f) * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    if (style.LineSpacing > 0.0f && style.LineSpacing != 1.0f) pango_layout_set_line_spacing(layout.get(), style.LineSpacing);

    const RichMarkup markup = ToPangoMarkup(UI::MeasuredPart(text), style.Rich);
    PangoAttrList* attributes = nullptr;
    char* plain = nullptr;
    GError* error = nullptr;
    if (!pango_parse_markup(markup.Markup.c_str(), -1, 0, &attributes, &plain, nullptr, &error)) {
        // Our own markup always parses; keep the text readable if it ever doesn't.
        g_clear_error(&error);
        const std::string raw(UI::MeasuredPart(text));
        pango_layout_set_text(layout.get(), raw.c_str(), -1);
        return layout;
    }
    // Each placeholder becomes a box of its sprite's size standing on the baseline.
    std::string_view shaped(plain);
    std::size_t at = 0;
    for (const std::string& sprite : markup.Sprites) {
        // Resuming after the previous match pairs the nth sprite name with the nth placeholder.
        // Offsets are in bytes, as Pango's attribute indices are.
        at = shaped.find(SpritePlaceholder, at);
        if (at == std::string_view::npos) break;
        const Math::Vector2 size = _spriteSize ? _spriteSize(sprite, fontSize) : Math::Vector2{fontSize, fontSize};
        // The box's top lies 0.8 of its height above the baseline. For a 24 by 24 sprite that is
        // 19.2 pixels above and 4.8 below.
        PangoRectangle box{0, static_cast<int>(-size.Y * 0.8f * PANGO_SCALE), static_cast<int>(size.X * PANGO_SCALE),
                           static_cast<int>(size.Y * PANGO_SCALE)};
        PangoAttribute* shape = pango_attr_shape_new(&box, &box);
        shape->start_index = static_cast<guint>(at);
        shape->end_index = static_cast<guint>(at + SpritePlaceholder.size());
        // The list takes ownership of the attribute, so it isn't freed here.
        pango_attr_list_insert(attributes, shape);
        at += SpritePlaceholder.size();
    }
    pango_layout_set_text(layout.get(), plain, -1);
    pango_layout_set_attributes(layout.get(), attributes);
    // The layout has its own copy of the text and its own reference to the attributes, so both can
    // go now; the view over the plain text must not be used after this.
    pango_attr_list_unref(attributes);
    g_free(plain);
    return layout;
}

Math::Vector2 TextEngine::Size(PangoLayout* layout) {
    PangoRectangle logical;
    // The logical extents include line height and spaces, unlike the ink box, and dividing by the
    // scale keeps fractions of a pixel.
    pango_layout_get_extents(layout, nullptr, &logical);
    return {static_cast<float>(logical.width) / PANGO_SCALE, static_cast<float>(logical.height) / PANGO_SCALE};
}

Math::Vector2 PangoTextMeasurer::Measure(std::string_view text, const UI::TextStyle& style) const {
    // Pango gives even an empty layout the height of a line, so the empty text is answered here.
    if (text.empty()) return {0.0f, 0.0f};
    LayoutHandle layout = _engine->Layout(text, style);
    return TextEngine::Size(layout.get());
}

}  // namespace Platform::Render
