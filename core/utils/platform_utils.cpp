/*
 * Turns engine system information and stored preferences into the short strings the client works
 * with. Language choice runs from the stored preference down to the device language, which is
 * narrowed to two codes; an unlisted platform has no such fallback and ends in an exception.
 */
#include "core/utils/platform_utils.h"

#include <stdexcept>

#include "core/utils/language_utils.h"
#include "platform/engine/system_info.h"
#include "platform/log/log.h"

namespace ORV::Project::Utils {

std::string GetPlatformName() {
    using Platform::Engine::RuntimePlatform;
    const RuntimePlatform platform = Platform::Engine::SystemInfo::Platform();
    switch (platform) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer: return "osx";
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return "win32";
        case RuntimePlatform::IPhonePlayer: return "ios";
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::LinuxPlayer: return "linux";
        // Leaves the switch for the throw below; LinuxEditor, for one, ends there.
        default: break;
    }
    throw std::runtime_error("Not supported platform : " +
                             std::string(Platform::Engine::RuntimePlatformName(platform)));
}

std::string GetSystemLanguageCode() {
    const std::string code = LanguageUtils::ToTwoLowerLetterIso(Platform::Engine::SystemInfo::Language());
    return code == "ru" ? "ru" : "en";
}

std::string GetLanguageCode(const Data::IPrefsDataReader& prefs) {
    // One read is kept in a local, so the presence test and the returned value come from the same
    // snapshot.
    const std::optional<Data::PrefsData> data = prefs.GetPrefsData();
    if (data && data->Lang) return *data->Lang;
    return GetSystemLanguageCode();
}

void Alert(std::string_view message) { Platform::Log::Info("[ALERT] " + std::string(message)); }

}  // namespace ORV::Project::Utils
