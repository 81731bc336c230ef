#pragma once
// The coloured line of ColorLogUtils and the callable behind each of its colours.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "core/log/internal/log_text.h"

namespace ORV::Project::Internal {

std::string FrameText();
void WriteInfo(std::string_view line);

// "<color=C><b>text</b></color>" then ": " + " name" + addition when there is an addition, then
// " [frame]"; nothing at all while debug is true.
template <class T, class A>
void ColorLog(const T& text, std::string_view color, bool debug, std::optional<std::string_view> name,
              const A& addition) {
    if (debug) return;
    std::string line =
        "<color=" + std::string(color) + "><b>" + LogText(text, true).value_or("") + "</b></color>";
    if (auto additionText = LogText(addition, true)) {
        line += ": ";
        if (name && !name->empty()) line += " " + std::string(*name);
        line += *additionText;
    }
    WriteInfo(line + " [" + FrameText() + "]");
}

struct ColoredLine {
    std::string_view Color;

    template <class T, class A = std::nullopt_t, std::same_as<bool> D = bool>
    void operator()(const T& text, const A& addition = std::nullopt, D debug = true,
                    std::string_view /*caller*/ = {}) const {
        ColorLog(text, Color, debug, std::nullopt, addition);
    }
    template <class T, class A>
    void operator()(const T& text, std::string_view name, const A& addition, bool debug = true,
                    std::string_view /*caller*/ = {}) const {
        ColorLog(text, Color, debug, name, addition);
    }
};

}  // namespace ORV::Project::Internal
