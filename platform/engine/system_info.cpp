/*
 * Answers which platform, language and device the process runs on. Language and device id are
 * detected on first use, from the locale variables and /etc/machine-id, and cached in function
 * statics; the platform has a fixed default. Tests can put a replacement in front of each value.
 * The replacements are shared by the whole process and guarded by one mutex, which each getter,
 * setter and the reset takes.
 */
#include "platform/engine/system_info.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <utility>

namespace Platform::Engine {
namespace {

// An empty optional means that the detected or default value applies. Hold Mutex while touching
// the other fields.
struct Overrides {
    std::mutex Mutex;
    std::optional<RuntimePlatform> Platform;
    std::optional<SystemLanguage> Language;
    std::optional<std::string> DeviceId;
};

// Constructed on the first call, which C++ makes thread-safe, so it also works from other static
// initialisers.
Overrides& GetOverrides() {
    static Overrides overrides;
    return overrides;
}

// The first variable that is set and not empty decides, even when its value maps to Unknown: with
// LC_ALL=C and LANG=de_DE the result is Unknown, not German.
SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

// Takes the first line without its newline. If the file can't be opened, the read fails and the id
// stays empty.
std::string MachineId() {
    std::ifstream file("/etc/machine-id");
    std::string id;
    std::getline(file, id);
    return id;
}

}  // namespace

// The switch has no default, so compilers can warn when a new enumerator lacks a name; the last
// return serves values outside the enumeration.
std::string_view RuntimePlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    }
    return "Unknown";
}

// Compares the whole language code, case included: "fil" doesn't match "fi", and "RU" is Unknown.
// The territory is ignored, so zh_CN and zh_TW both give Chinese, never the simplified or
// traditional value.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    struct Entry {
        std::string_view Code;
        SystemLanguage Language;
    };
    static constexpr Entry kEntries[] = {
        {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    // Cuts at the first separator: "ru_RU.UTF-8" becomes "ru". Without one, find_first_of gives
    // npos and substr keeps the whole name, as for "de".
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const Entry& entry : kEntries) {
        if (entry.Code == code) return entry.Language;
    }
    return SystemLanguage::Unknown;
}

RuntimePlatform SystemInfo::Platform() {
    Overrides& overrides = GetOverrides();
    std::lock_guard lock(overrides.Mutex);
    return overrides.Platform.value_or(RuntimePlatform::LinuxPlayer);
}

SystemLanguage SystemInfo::Language() {
    // Detected once, even while a replacement is set, so later changes to the environment have no
    // effect in this process.
    static const SystemLanguage fromEnvironment = LanguageFromEnvironment();
    Overrides& overrides = GetOverrides();
    std::lock_guard lock(overrides.Mutex);
    return overrides.Language.value_or(fromEnvironment);
}

std::string SystemInfo::DeviceUniqueIdentifier() {
    static const std::string machineId = MachineId();
    Overrides& overrides = GetOverrides();
    std::lock_guard lock(overrides.Mutex);
    // Returns a copy made under the lock, so a setter on another thread can't change the string
    // while the caller uses it.
    return overrides.DeviceId.value_or(machineId);
}

void SystemInfo::SetPlatformForTests(RuntimePlatform platform) {
    Overrides& overrides = GetOverrides();
    std::lock_guard lock(overrides.Mutex);
    overrides.Platform = platform;
}

void SystemInfo::SetLanguageForTests(SystemLanguage language) {
    Overrides& overrides = GetOverrides();
    std::lock_guard lock(overrides.Mutex);
    overrides.Language = language;
}

void SystemInfo::SetDeviceUniqueIdentifierForTests(std::string id) {
    Overrides& overrides = GetOverrides();
    std::lock_guard lock(overrides.Mutex);
    overrides.DeviceId = std::move(id);
}

// Clears all three under one lock. The detected values stay cached and are not looked up again.
void SystemInfo::ResetForTests() {
    Overrides& overrides = GetOverrides();
    std::lock_guard lock(overrides.Mutex);
    overrides.Platform.reset();
    overrides.Language.reset();
    overrides.DeviceId.reset();
}

}  // namespace Platform::Engine
