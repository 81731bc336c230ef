#pragma once
// What the engine tells about the machine it runs on: the runtime platform, the device's system
// language and the device's unique identifier. Read by the client's platform name, language code
// and device id helpers. The values are found once per process; tests replace them.

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Engine {

enum class RuntimePlatform {
    OSXEditor,
    OSXPlayer,
    WindowsPlayer,
    WindowsEditor,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    LinuxEditor,
};

std::string_view RuntimePlatformName(RuntimePlatform platform);

// The engine's system-language enumeration; the values are fixed (designers' data and the
// language table index by them).
enum class SystemLanguage : int {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown = 42,
};

// The language of a POSIX locale name such as "ru_RU.UTF-8" or "de"; Unknown for anything else.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

class SystemInfo {
public:
    // This build's platform: LinuxPlayer on the desktop build.
    static RuntimePlatform Platform();
    // From the locale (LC_ALL, LC_MESSAGES, LANG), Unknown when none names a language.
    static SystemLanguage Language();
    // The machine id (/etc/machine-id), or empty when there is none.
    static std::string DeviceUniqueIdentifier();

    // Test hooks: replace a value until ResetForTests.
    static void SetPlatformForTests(RuntimePlatform platform);
    static void SetLanguageForTests(SystemLanguage language);
    static void SetDeviceUniqueIdentifierForTests(std::string id);
    static void ResetForTests();
};

}  // namespace Platform::Engine
