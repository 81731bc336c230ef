/*
 * Estimates how much room a string needs when no measurer is installed, and looks up the installed
 * one in the client context. The estimate cuts overlong text, splits it at newlines and then into
 * words, and adds up word widths from code point counts, wrapping greedily.
 */
#include "platform/ui/text_metrics.h"

#include <algorithm>
#include <vector>

#include "platform/context/client_context.h"

namespace Platform::UI {

namespace {

struct MeasurerSlot {
    std::shared_ptr<const TextMeasurer> Installed;
};

// Runs of spaces yield no empty words. The views point into the caller's line and must not outlive
// it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        if (end > start) words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Code points, skipping rich-text tags when the string has them.
float CodePoints(std::string_view text, bool rich) {
    float count = 0.0f;
    bool inTag = false;
    for (const char c : text) {
        if (rich && c == '<') inTag = true;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter counts once.
        // The '>' check comes after this one, which keeps the closing bracket out of the count.
        if (!inTag && (static_cast<unsigned char>(c) & 0xC0) != 0x80) count += 1.0f;
        if (rich && c == '>') inTag = false;
    }
    return count;
}

}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const EstimatedTextMeasurer estimate;
    // The returned reference doesn't own the measurer: a later Install in this context may release
    // it.
    const auto& slot = ClientContext::Current().Get<MeasurerSlot>();
    return slot.Installed != nullptr ? *slot.Installed : estimate;
}

void TextMeasurer::Install(std::shared_ptr<const TextMeasurer> measurer) {
    ClientContext::Current().Get<MeasurerSlot>().Installed = std::move(measurer);
}

Math::Vector2 EstimatedTextMeasurer::Measure(std::string_view text, const TextStyle& style) const {
    text = MeasuredPart(text);
    if (text.empty()) return {0.0f, 0.0f};
    const float advance = style.FontSize * 0.5f;
    const float space = advance;
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::string_view line = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        float width = 0.0f;
        ++lines;
        for (std::string_view word : Words(line)) {
            const float wordWidth = CodePoints(word, style.Rich) * advance;
            // The first word on a line never wraps, however wide. At size 10 and wrap width 20,
            // "ab cd" needs 10 + 5 + 10 = 25, so it takes two lines: width 10, height 2 * 10 * 1.2
            // = 24.
            if (style.WrapWidth >= 0.0f && width > 0.0f && width + space + wordWidth > style.WrapWidth) {
                widest = std::max(widest, width);
                width = 0.0f;
                ++lines;
            }
            width += (width > 0.0f ? space : 0.0f) + wordWidth;
        }
        widest = std::max(widest, width);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return {widest, static_cast<float>(lines) * style.FontSize * 1.2f * style.LineSpacing};
}

std::string_view MeasuredPart(std::string_view text) {
    if (text.size() <= MaxMeasuredTextBytes) return text;
    // text[end] is the first byte dropped, so backing up to a lead byte drops a split character
    // whole.
    std::size_t end = MaxMeasuredTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace Platform::UI
