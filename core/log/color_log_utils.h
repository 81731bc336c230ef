#pragma once
// Developer lines in the engine's log: coloured lines in the engine's rich-text markup (written
// only when the caller passes debug = false), plain lines marked with "$", error lines with the
// frame number, and the small text builders GetSeq, Join and AddParam. Texts and additions are
// values of any type, used through their text form; an absent value (std::nullopt, nullptr, an
// empty optional or pointer) writes nothing; a Platform::DateTime is written in its long
// Russian local form, except on error lines. `caller` is accepted and written nowhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/internal/colored_line.h"
#include "core/log/internal/log_text.h"

namespace ORV::Project {

class ColorLogUtils {
public:
    static const std::vector<std::string> Colors;

    // CLog (lime), CLogBlue (cyan), CLogRed (red), CLogYel (yellow): (text, addition, debug,
    // caller) and (text, name, addition, debug, caller).
    static constexpr Internal::ColoredLine CLog{"lime"};
    static constexpr Internal::ColoredLine CLogBlue{"cyan"};
    static constexpr Internal::ColoredLine CLogRed{"red"};
    static constexpr Internal::ColoredLine CLogYel{"yellow"};

    template <class A = std::nullopt_t>
    static void CLogBool(bool value, const A& addition = std::nullopt, bool debug = true, std::string_view /*caller*/ = {}) {
        Internal::ColorLog(value, value ? "lime" : "red", debug, std::nullopt, addition);
    }

    // Draws its colour from the engine's generator, then writes nothing (debug is always on).
    template <class T, class A = std::nullopt_t>
    static void CLogRand(const T& text, const A& addition = std::nullopt, std::string_view /*caller*/ = {}) {
        Internal::ColorLog(text, RandomColor(), true, std::nullopt, addition);
    }
    template <class T, class A>
    static void CLogRand(const T& text, std::string_view name, const A& addition, std::string_view /*caller*/ = {}) {
        Internal::ColorLog(text, RandomColor(), true, name, addition);
    }

    template <class T, class A = std::nullopt_t>
    static void LogDebug(const T&, const A& = std::nullopt) {}

    // "$" then the text and the addition, with no separator.
    template <class T, class A = std::nullopt_t>
    static void Log(const T& text, const A& addition = std::nullopt) {
        WriteInfo("$" + Internal::LogText(text, true).value_or("") + Internal::LogText(addition, true).value_or(""));
    }

    // "[frame] text: addition" at the error level.
    template <class T, class A = std::nullopt_t>
    static void LogEr(const T& text, const A& addition = std::nullopt) {
        LogImpl(text, &WriteError, addition);
    }

    template <class Sequence>
    static void PrintList(const Sequence& sequence, std::string_view delimiter = ", ") {
        Log(GetSeq(sequence, delimiter, true));
    }

    // The joined items only when debug is true; otherwise the empty text.
    template <class Sequence>
    static std::string GetSeq(const Sequence& sequence, std::string_view delimiter = ", ", bool debug = false) {
        return debug ? Join(sequence, delimiter) : std::string();
    }

    template <class Sequence>
    static std::string Join(const Sequence& sequence, std::string_view delimiter = ", ") {
        std::string joined;
        bool first = true;
        for (const auto& item : sequence) {
            if (!first) joined += delimiter;
            first = false;
            joined += Internal::LogText(item, false).value_or("");
        }
        return joined;
    }

    // "text (addition)".
    template <class T, class A>
    static std::string AddParam(const T& text, const A& addition) {
        return Internal::LogText(text, true).value_or("") + " (" + Internal::LogText(addition, true).value_or("") +
               ")";
    }
    // "text (name: addition)"; without a name as the form above.
    template <class T, class A>
    static std::string AddParam(const T& text, std::optional<std::string_view> name, const A& addition) {
        if (!name) return AddParam(text, addition);
        return Internal::LogText(text, true).value_or("") + " (" + std::string(*name) + ": " +
               Internal::LogText(addition, true).value_or("") + ")";
    }

    static std::string GetMethodName(std::string param = "") { return param; }

private:
    using LineWriter = void (*)(std::string_view line);

    template <class T, class A>
    static void LogImpl(const T& text, LineWriter writer, const A& addition) {
        if (writer == nullptr) return;
        std::string line = "[" + FrameText() + "] " + Internal::LogText(text, false).value_or("");
        if (auto additionText = Internal::LogText(addition, false)) line += ": " + *additionText;
        writer(line);
    }

    static std::string_view RandomColor();
    static std::string FrameText() { return Internal::FrameText(); }
    static void WriteInfo(std::string_view line) { Internal::WriteInfo(line); }
    static void WriteError(std::string_view line);
};

}  // namespace ORV::Project
