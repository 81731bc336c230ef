/*
 * Turns an engine language value into a two-letter code by a bounds-checked table lookup, so the
 * table order must match the enumeration.
 */
#include "core/utils/language_utils.h"

#include <array>

namespace ORV::Project {

std::string LanguageUtils::ToTwoLowerLetterIso(Platform::Engine::SystemLanguage language) {
    // Indexed by the engine's enumeration value, Afrikaans 0 to Chinese Traditional 41.
    static constexpr std::array<std::string_view, 42> kCodes = {
        "af", "ar", "eu", "ru", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
        "fr", "de", "el", "iw", "hu", "is", "in", "it", "ja", "ko", "lv", "lt", "no", "pl",
        "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "ru", "vi", "zh", "zh",
    };
    const int index = static_cast<int>(language);
    // The check is on the signed value, so -1 is caught here rather than wrapping to a huge index.
    if (index < 0 || index >= static_cast<int>(kCodes.size())) return "ru";
    return std::string(kCodes[static_cast<std::size_t>(index)]);
}

}  // namespace ORV::Project
