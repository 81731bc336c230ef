/*
 * Runs the platform helpers against a faked device and faked preferences. SystemInfo holds the
 * platform and language as shared state, which each fixture test sets before calling the helper
 * and the fixture resets afterwards. FakePrefs stands in for the preferences reader, and a log
 * capture checks Alert's output.
 */
#include "core/utils/platform_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/system_info.h"
#include "platform/log/log_capture.h"

namespace ORV::Project::Utils {
namespace {

using Platform::Engine::RuntimePlatform;
using Platform::Engine::SystemInfo;
using Platform::Engine::SystemLanguage;

class FakePrefs final : public Data::IPrefsDataReader {
public:
    std::optional<Data::PrefsData> Stored;
    // Mutable because GetPrefsData is const yet has to count its calls.
    mutable int Reads = 0;
    std::optional<Data::PrefsData> GetPrefsData() const override {
        ++Reads;
        return Stored;
    }
};

class PlatformUtilsTest : public testing::Test {
protected:
    // Without the reset, a platform or language set here would still hold in whichever test runs
    // next in the process.
    void TearDown() override { SystemInfo::ResetForTests(); }
};

TEST_F(PlatformUtilsTest, PlatformNamesSentToTheServers) {
    struct Case {
        RuntimePlatform platform;
        const char* name;
    };
    const Case cases[] = {
        {RuntimePlatform::OSXEditor, "osx"},       {RuntimePlatform::OSXPlayer, "osx"},
        {RuntimePlatform::WindowsPlayer, "win32"}, {RuntimePlatform::WindowsEditor, "win32"},
        {RuntimePlatform::IPhonePlayer, "ios"},    {RuntimePlatform::Android, "android"},
        {RuntimePlatform::LinuxPlayer, "linux"},
    };
    for (const Case& c : cases) {
        SystemInfo::SetPlatformForTests(c.platform);
        EXPECT_EQ(GetPlatformName(), c.name);
    }
}

TEST_F(PlatformUtilsTest, OtherPlatformFailsNamingIt) {
    // The Linux player is accepted but the Linux editor is not, unlike the OSX and Windows pairs.
    SystemInfo::SetPlatformForTests(RuntimePlatform::LinuxEditor);
    try {
        GetPlatformName();
        FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Not supported platform : LinuxEditor");
    }
}

TEST_F(PlatformUtilsTest, SystemLanguageCodeIsRuOnlyForLanguagesMappedToRu) {
    struct Case {
        SystemLanguage language;
        const char* code;
    };
    // Unknown counts as "ru" here, so a device that reports no known language gets Russian, not
    // the "en" fallback.
    const Case cases[] = {
        {SystemLanguage::Russian, "ru"},    {SystemLanguage::Belarusian, "ru"},
        {SystemLanguage::Ukrainian, "ru"},  {SystemLanguage::Unknown, "ru"},
        {SystemLanguage::German, "en"},     {SystemLanguage::English, "en"},
        {SystemLanguage::Hebrew, "en"},
    };
    for (const Case& c : cases) {
        SystemInfo::SetLanguageForTests(c.language);
        EXPECT_EQ(GetSystemLanguageCode(), c.code) << static_cast<int>(c.language);
    }
}

TEST_F(PlatformUtilsTest, LanguageCodePrefersTheStoredChoiceEvenWhenEmpty) {
    SystemInfo::SetLanguageForTests(SystemLanguage::German);
    FakePrefs prefs;
    EXPECT_EQ(GetLanguageCode(prefs), "en");  // nothing stored

    prefs.Stored = Data::PrefsData{};
    EXPECT_EQ(GetLanguageCode(prefs), "en");  // stored, no choice

    prefs.Stored->Lang = "ru";
    EXPECT_EQ(GetLanguageCode(prefs), "ru");

    prefs.Stored->Lang = "";
    EXPECT_EQ(GetLanguageCode(prefs), "");
    // One read for each of the four calls above, so a result is not cached between them.
    EXPECT_EQ(prefs.Reads, 4);
}

TEST(Alert, WritesAnInfoLine) {
    Platform::LogCapture capture;
    Alert("disk full");
    // Both calls fall inside the capture, so the comparison of all lines also shows that DoNothing
    // logs nothing.
    DoNothing();
    DoNothing(1, "x");
    EXPECT_EQ(capture.Lines(), (std::vector<Platform::LogLine>{{Platform::LogLevel::Info, "[ALERT] disk full"}}));
}

}  // namespace
}  // namespace ORV::Project::Utils
