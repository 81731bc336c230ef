/*
 * Checks the mapping from locale names to languages and the replacing of system values. Language
 * and device id are compared only while replaced, because their detected values depend on the
 * machine.
 */
#include "platform/engine/system_info.h"

#include <gtest/gtest.h>

namespace Platform::Engine {
namespace {

TEST(SystemInfo, LocaleNamesMapToTheEngineLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Covers names with territory and encoding, a bare code, the "C" and "POSIX" locales, which
    // name no language, and an empty name.
    const Case cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian}, {"de", SystemLanguage::German},
        {"uk_UA", SystemLanguage::Ukrainian},     {"en_US.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},           {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},            {"he_IL", SystemLanguage::Hebrew},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemInfo, DesktopBuildIsLinuxUntilATestReplacesIt) {
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::LinuxPlayer);
    SystemInfo::SetPlatformForTests(RuntimePlatform::Android);
    SystemInfo::SetLanguageForTests(SystemLanguage::Thai);
    SystemInfo::SetDeviceUniqueIdentifierForTests("abc");
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::Android);
    EXPECT_EQ(SystemInfo::Language(), SystemLanguage::Thai);
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), "abc");
    // The replacements are process-wide, so without this they would carry over into later tests.
    SystemInfo::ResetForTests();
    EXPECT_EQ(SystemInfo::Platform(), RuntimePlatform::LinuxPlayer);
}

}  // namespace
}  // namespace Platform::Engine
