/*
 * Checks the language table twice, once entry by entry against a written-out copy and once through
 * named languages and out-of-range values.
 */
#include "core/utils/language_utils.h"

#include <gtest/gtest.h>

namespace ORV::Project {
namespace {

using Platform::Engine::SystemLanguage;

TEST(LanguageUtils, MapsEveryEngineLanguageToTheClientsTwoLetterCode) {
    // A second copy of the table, so changing a code means changing it here too.
    const char* expected[] = {
        "af", "ar", "eu", "ru", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
        "fr", "de", "el", "iw", "hu", "is", "in", "it", "ja", "ko", "lv", "lt", "no", "pl",
        "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "ru", "vi", "zh", "zh",
    };
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(LanguageUtils::ToTwoLowerLetterIso(static_cast<SystemLanguage>(i)), expected[i]) << i;
    }
}

TEST(LanguageUtils, NamedRulesHold) {
    struct Case {
        SystemLanguage language;
        const char* code;
    };
    // -1 and 100 fall on either side of the table, and the named values tie codes to languages,
    // which the index loop above cannot do.
    const Case cases[] = {
        {SystemLanguage::Belarusian, "ru"},         {SystemLanguage::Ukrainian, "ru"},
        {SystemLanguage::Unknown, "ru"},            {static_cast<SystemLanguage>(-1), "ru"},
        {static_cast<SystemLanguage>(100), "ru"},   {SystemLanguage::Hebrew, "iw"},
        {SystemLanguage::Indonesian, "in"},         {SystemLanguage::ChineseSimplified, "zh"},
        {SystemLanguage::ChineseTraditional, "zh"}, {SystemLanguage::English, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageUtils::ToTwoLowerLetterIso(c.language), c.code) << static_cast<int>(c.language);
    }
    EXPECT_EQ(LanguageUtils::GetDefaultLanguage(), "ru");
    // Ties the plain number 10 to the enumeration's English value.
    EXPECT_EQ(static_cast<SystemLanguage>(LanguageUtils::PRELOADED_LANGUAGE), SystemLanguage::English);
}

}  // namespace
}  // namespace ORV::Project
