/*
 * Pins the text helpers to literal inputs and expected outputs, so a changed edge case shows up as
 * a failed comparison. The parsing tests run tables through the helpers, with the fallback
 * constant standing for text that does not parse. The cutting tests set repeated, missing and
 * misplaced markers side by side, since first, last and absent occurrences give different results.
 * Each test builds its own inputs, so their order does not matter.
 */
#include "core/utils/text_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace ORV::Project::Utils {
namespace {

TEST(TextFormatting, FFillsPlaceholdersAndSmallConversions) {
    EXPECT_EQ(F("{0}/{1}", 3, "x"), "3/x");
    EXPECT_EQ(F("{0:00} {1} {2} {3} {4} {5}", 5, 1.5, 2.25F, true, -7L, std::string("s")), "05 1.5 2.25 True -7 s");
    EXPECT_EQ(F("plain"), "plain");
    EXPECT_THROW(F("{1}", 1), std::invalid_argument);
    EXPECT_EQ(ToDiffString(0), "0");
    EXPECT_EQ(ToDiffString(12), "+12");
    EXPECT_EQ(ToDiffString(-3), "-3");
    EXPECT_EQ(GetString(-5), "-5");
    EXPECT_EQ(&GetString(-5), &GetString(-5));
    EXPECT_EQ(ToInt(true), 1);
    EXPECT_FALSE(ToBool(0));
    EXPECT_TRUE(ToBool(-2));
    EXPECT_TRUE(IsEmpty(std::optional<std::string>()));
    EXPECT_TRUE(IsEmpty(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(IsEmpty(std::string("a")));
}

TEST(TextParsing, IntegersFallBackToTheSmallestValue) {
    struct Case {
        const char* Text;
        std::int32_t Expected;
    };
    // The text of the smallest int parses to the same value as the fallback, so that row cannot
    // tell success from failure; 2147483648 is one past the range and does fail.
    const Case cases[] = {
        {"abc", IntFallback}, {" 42 ", 42},        {"\t-17\n", -17},          {"+8", 8},
        {"", IntFallback},    {"1.5", IntFallback}, {"2147483647", 2147483647}, {"-2147483648", IntFallback},
        {"2147483648", IntFallback}, {"- 1", IntFallback}, {"0x10", IntFallback},
    };
    for (const Case& c : cases) EXPECT_EQ(ToInt(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(ToInt(static_cast<const char*>(nullptr)), IntFallback);
    EXPECT_EQ(StringToInt("7"), 7);
    EXPECT_EQ(TryParseAsInt("", 7), 7);
    // A default of 7 separates the two outcomes: the smallest int comes back as a parsed value,
    // not as the default.
    EXPECT_EQ(TryParseAsInt("-2147483648", 7), -2147483647 - 1);
    EXPECT_EQ(StringToLong(" 9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(StringToLong("x"), LongFallback);
    EXPECT_EQ(StringToLong("-9223372036854775808"), LongFallback);  // the fallback itself parses too
}

TEST(TextParsing, FloatsAreInvariantAndFallBackToTheLowestFloat) {
    struct Case {
        const char* Text;
        float Expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A comma only groups digits, so 1,5 reads as 15, yet it may not come first as in ,5. Too
    // large a magnitude gives infinity and too small a one 0, neither of them the fallback.
    const Case cases[] = {
        {"1.5", 1.5F},      {" -2.25 ", -2.25F}, {"1,000.5", 1000.5F}, {"1e3", 1000.0F},   {".5", 0.5F},
        {"5.", 5.0F},       {"1E-2", 0.01F},     {"1e39", inf},        {"-1e39", -inf},    {"1e-50", 0.0F},
        {"Infinity", inf},  {"1,5", 15.0F},
        {"abc", FloatFallback}, {"", FloatFallback}, {"1.2.3", FloatFallback}, {",5", FloatFallback},
        {"e5", FloatFallback},  {"1e", FloatFallback},
    };
    for (const Case& c : cases) EXPECT_EQ(StringToFloat(c.Text), c.Expected) << c.Text;
    // NaN compares unequal even to itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(StringToFloat("NaN")));
    EXPECT_EQ(FloatFallback, -3.4028235e38F);
}

TEST(TextCutting, TrimsAndRemovals) {
    EXPECT_EQ(TrimStart("ab/ab/x", "ab/"), "x");
    EXPECT_EQ(TrimStart("ab/x", ""), "ab/x");
    EXPECT_EQ(TrimEnd("x.amf.amf", ".amf"), "x");
    EXPECT_EQ(TrimEnd(".a.a", ".a"), "");
    EXPECT_EQ(RemoveEnds("file.amf.amf", ".amf"), "file.amf");
    // The .txt candidate comes before txt and ends the search; with txt first, the dot would be
    // left behind.
    EXPECT_EQ(RemoveEnds("file.txt", std::vector<std::string>{".amf", ".txt", "txt"}), "file");
    EXPECT_EQ(RemoveEnds("file.txt", std::vector<std::string>{".amf"}), "file.txt");
    EXPECT_EQ(RemoveFirst("Role.Bank", "Role."), "Bank");
    EXPECT_EQ(RemoveFirst("Bank", "Role."), "Bank");
    EXPECT_EQ(Remove("a-b-c", "-"), "ab-c");
    EXPECT_EQ(Remove("abc", "x"), "abc");
    EXPECT_EQ(RemoveAfter("abc:def", U':', 1), "abc:");
    EXPECT_EQ(RemoveAfter("abc:def", U':'), "abc");
    EXPECT_EQ(RemoveAfter("abc:def", U':', 10), "abc:def");
    EXPECT_EQ(RemoveAfter("abc", U':'), "abc");
    EXPECT_EQ(RemoveUntil("abc:def", U':', 1), "def");
    EXPECT_EQ(RemoveUntil("abc", U':', 1), "abc");
    // The colon is at 3, and 3 + 5 passes the length of 4.
    EXPECT_THROW(RemoveUntil("abc:", U':', 5), std::out_of_range);
    // Positions count UTF-16 units: each Cyrillic letter is one unit but two UTF-8 bytes.
    EXPECT_EQ(RemoveAfter("\u0434\u0430:\u043D\u0435\u0442", U':', 2), "\u0434\u0430:\u043D");
}

TEST(TextCutting, SubstringsAroundMarkers) {
    EXPECT_EQ(SubstringAfter("Role.Bank", "Role."), "Bank");
    EXPECT_EQ(SubstringAfter("Bank", "Role."), std::nullopt);
    EXPECT_EQ(SubstringAfter("a.b.c", ".", true), "c");
    EXPECT_EQ(SubstringBefore("a.b.c", ".", true), "a.b");
    EXPECT_EQ(SubstringBefore("a.b.c", "."), "a");
    EXPECT_EQ(SubstringBefore("abc", "."), std::nullopt);
    EXPECT_EQ(SubstringBetween("x[ab]y", "[", "]"), "ab");
    EXPECT_EQ(SubstringBetween("x[]y", "[", "]"), std::nullopt);
    EXPECT_EQ(SubstringBetween("x[ab", "[", "]"), std::nullopt);
    // The ] at 1 stands before the [ at 3 and is skipped; the match is the one at 5.
    EXPECT_EQ(SubstringBetween("x]a[b]c]", "[", "]"), "b");
    EXPECT_EQ(SubstringBetween("x]a[b]c]", "[", "]", true), "b]c");
    // The last ] is at 1, before the [ at 3, so nothing can lie between them.
    EXPECT_EQ(SubstringBetween("b]a[", "[", "]", true), std::nullopt);
}

TEST(TextCutting, ChangeExtensionFollowsThePathRules) {
    struct Case {
        const char* Path;
        std::optional<std::string_view> Extension;
        const char* Expected;
    };
    // The dot in a.d belongs to a folder, so b counts as having no extension. An absent extension
    // takes the dot away too, while an empty one leaves it standing.
    const Case cases[] = {
        {"a/b.txt", ".amf", "a/b.amf"}, {"a/b.txt", "amf", "a/b.amf"}, {"a/b", "amf", "a/b.amf"},
        {"a.d/b", "amf", "a.d/b.amf"},  {"a/b.txt", std::nullopt, "a/b"}, {"a/b.txt", "", "a/b."},
        {"", "amf", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ChangeExtension(c.Path, c.Extension), c.Expected) << c.Path;
}

TEST(TextCase, CamelCaseConversionsAndSplitWords) {
    EXPECT_EQ(ToLowerCamelCase("SplitWords"), "splitWords");
    EXPECT_EQ(ToLowerCamelCase(""), "");
    EXPECT_EQ(ToLowerCamelCase("\u0414\u0430"), "\u0434\u0430");
    EXPECT_EQ(CamelCase("big_red_box"), "BigRedBox");
    EXPECT_EQ(CamelCase("__a__b_"), "AB");
    EXPECT_EQ(CamelCase(""), "");
    EXPECT_EQ(CamelCaseFromPrivateToPublic("_speed"), "Speed");
    EXPECT_EQ(CamelCaseFromPrivateToPublic("_s"), "S");
    EXPECT_EQ(CamelCaseFromPrivateToPublic("_"), "_");
    EXPECT_EQ(CamelCaseFromPrivateToPublic("speed"), "speed");
    EXPECT_EQ(SplitWords("SplitWords"), "Split Words");
    EXPECT_EQ(SplitWords("ABC"), "A B C");
    EXPECT_EQ(SplitWords("a Big"), "a Big");
    // Digits and underscores count as word characters, so Y and Z both get a blank.
    EXPECT_EQ(SplitWords("x1Y_Z"), "x1 Y_ Z");
}

}  // namespace
}  // namespace ORV::Project::Utils
