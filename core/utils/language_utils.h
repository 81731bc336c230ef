#pragma once
// The device language as the two-letter code the client's content and phrases use. The helper
// library's system-language query and the settings screen read it.

#include <string>
#include <string_view>

#include "platform/engine/system_info.h"

namespace ORV::Project {

class LanguageUtils {
public:
    static constexpr std::string_view SELECTED_LANGUAGE_PREFS_KEY = "SelectedLanguage";
    // English in the engine's system-language enumeration.
    static constexpr int PRELOADED_LANGUAGE = 10;

    // The code of an engine language value; Unknown and any value outside the table give "ru".
    // The table keeps the client's own choices: Belarusian and Ukrainian read as "ru", Hebrew as
    // "iw", Indonesian as "in".
    static std::string ToTwoLowerLetterIso(Platform::Engine::SystemLanguage language);
    static std::string GetDefaultLanguage() { return "ru"; }
    static bool IsLanguageSupported(Platform::Engine::SystemLanguage) { return true; }
};

}  // namespace ORV::Project
