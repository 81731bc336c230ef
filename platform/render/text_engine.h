#pragma once
// Shapes texts with Pango over the fonts installed on this machine (DejaVu, Noto for Cyrillic),
// for the layout's measurements and the renderer's drawing alike, so that both agree. Hinting
// is off and sizes are in pixels, so that one machine's font set always gives the same shapes.
// A font family that isn't installed is reported once by name and drawn with the fallback.
// Main thread only.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/math/vector2.h"
#include "platform/ui/text_metrics.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace Platform::Render {

struct PangoLayoutDeleter {
    void operator()(PangoLayout* layout) const;
};
using LayoutHandle = std::unique_ptr<PangoLayout, PangoLayoutDeleter>;

class TextEngine {
public:
    // The pixel size of an inline sprite by name; by default a square of the font size.
    using SpriteSize = std::function<Math::Vector2(std::string_view name, float fontSize)>;

    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    void SetSpriteSize(SpriteSize size) { _spriteSize = std::move(size); }

    // A layout of the text in the style (wrapped at its width when it wraps), long strings cut.
    LayoutHandle Layout(std::string_view text, const UI::TextStyle& style) const;
    // The same for drawing on a cairo context (in its current transformation).
    LayoutHandle LayoutFor(cairo_t* cairo, std::string_view text, const UI::TextStyle& style) const;
    // The logical size of the layout's lines, in pixels.
    static Math::Vector2 Size(PangoLayout* layout);

    PangoContext* Context() const { return _context; }

private:
    void CheckFamily(const std::string& family) const;
    PangoContext* NewContext() const;
    LayoutHandle Build(PangoContext* context, std::string_view text, const UI::TextStyle& style) const;

    PangoFontMap* _fontMap = nullptr;
    PangoContext* _context = nullptr;
    SpriteSize _spriteSize;
    mutable std::set<std::string, std::less<>> _checkedFamilies;
};

// The toolkit's measurer over a text engine.
class PangoTextMeasurer final : public UI::TextMeasurer {
public:
    explicit PangoTextMeasurer(std::shared_ptr<const TextEngine> engine) : _engine(std::move(engine)) {}
    Math::Vector2 Measure(std::string_view text, const UI::TextStyle& style) const override;

private:
    std::shared_ptr<const TextEngine> _engine;
};

}  // namespace Platform::Render
