#pragma once
// The platform name the client sends to its servers and the player's language code, which the
// role binding uses to pick built-in phrases. Main thread. Also the two tiny helpers Alert and
// DoNothing.

#include <string>
#include <string_view>

#include "core/profile/prefs_data.h"

namespace ORV::Project::Utils {

// "osx", "win32", "ios", "android", and "linux" for the desktop build; any other platform throws
// std::runtime_error "Not supported platform : " and its name.
std::string GetPlatformName();

// "ru" when the device language maps to "ru" (LanguageUtils), else "en".
std::string GetSystemLanguageCode();
// The stored preferences' Lang when there are preferences and Lang is present (empty included),
// else GetSystemLanguageCode(). Reads the preferences afresh on every call.
std::string GetLanguageCode(const Data::IPrefsDataReader& prefs);

// Info line "[ALERT] " + message.
void Alert(std::string_view message);

// A ready-made empty callback.
template <class... Args>
void DoNothing(const Args&...) {}

}  // namespace ORV::Project::Utils
