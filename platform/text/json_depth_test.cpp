/*
 * Checks the scan against texts of known depth, then the limit through its getter, setter and
 * message. The limit is shared by the process, so the test that changes it also restores it.
 */
#include "platform/text/json_depth.h"

#include <gtest/gtest.h>

namespace Platform::Text {
namespace {

std::string Nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonDepthTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        std::string Text;
        std::size_t Depth;
    };
    // In the case with an escaped quote, the first string runs on past \" and hides its two
    // brackets, which leaves only the two real arrays.
    const Case cases[] = {
        {"", 0},
        {"12", 0},
        {"\"[[[{{\"", 0},
        {"{}", 1},
        {"[1,[2,[3]],[4]]", 3},
        {"{\"a\":{\"b\":[{}]}}", 4},
        {"[\"\\\"[[\", [\"]\"]]", 2},
        {"]]]][[", 2},
        {"[[[", 3},
        {Nested(300), 300},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNestingDepth(c.Text, 1000), c.Depth) << c.Text;
    // The scan stops one level past the limit.
    EXPECT_EQ(JsonNestingDepth(Nested(100000), 10), 11U);
}

TEST(JsonDepthTest, TheLimitIsASettingOf256ByDefault) {
    EXPECT_EQ(MaxJsonDepth(), DefaultMaxJsonDepth);
    EXPECT_EQ(DefaultMaxJsonDepth, 256U);
    EXPECT_FALSE(JsonTooDeep(Nested(256)));
    EXPECT_TRUE(JsonTooDeep(Nested(257)));
    EXPECT_EQ(JsonTooDeepMessage(), "JSON nested deeper than 256 levels");
    SetMaxJsonDepth(4);
    // One object and four arrays make five levels, one past the limit of 4.
    EXPECT_TRUE(JsonTooDeep("{\"a\":[[[[]]]]}"));
    EXPECT_EQ(JsonTooDeepMessage(), "JSON nested deeper than 4 levels");
    SetMaxJsonDepth(DefaultMaxJsonDepth);
}

}  // namespace
}  // namespace Platform::Text
