/*
 * Checks the text form, the bounds of both indexers and the typed readers of CMixArray, using
 * small arrays whose fixed and keyed parts differ in size.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/amf/mix_array.h"

namespace {

using AmfData::CMixArray;

TEST(CMixArray, AsStringShowsTheDynamicPartElseTheFixedPart) {
    // The one fixed entry stays empty and must not show in the text once a key exists.
    CMixArray keyed(1);
    keyed.Set("a", 1);
    CMixArray dense(2);
    dense[0] = 1;
    dense[1] = 2;
    CMixArray nested(1);
    nested[0] = dense;
    CMixArray mixed(2);
    mixed[0] = std::string("s");
    mixed[1] = true;
    struct Case {
        std::any Value;
        const char* Text;
    };
    const Case cases[] = {
        {keyed, "{ a=1;  }"},
        {dense, "[ 1; 2;  ]"},
        {std::any(), "NULL"},
        {CMixArray(0), ""},
        {nested, "[ [ 1; 2;  ];  ]"},
        {mixed, "[ s; True;  ]"},
        {CMixArray(1), "[ NULL;  ]"},
        {1.5, "1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(CMixArray::AsString(c.Value), c.Text) << c.Text;
    EXPECT_EQ(keyed.ToString(), "{ a=1;  }");
}

TEST(CMixArray, IndexersFailOutsideTheirParts) {
    // Two fixed entries and room for four keyed ones, so index 2 is already out of range.
    CMixArray mix(2, 4);
    EXPECT_EQ(mix.FixedLength(), 2u);
    EXPECT_FALSE(mix[1].has_value());
    EXPECT_THROW(mix[2], std::out_of_range);
    const CMixArray& view = mix;
    EXPECT_THROW(view["absent"], std::out_of_range);
    mix.Set("k", 3);
    EXPECT_EQ(std::any_cast<int>(view["k"]), 3);
    // Setting the key again replaces its value, so the count below stays 1.
    mix.Set("k", 4);
    EXPECT_EQ(std::any_cast<int>(view["k"]), 4);
    EXPECT_EQ(mix.Dynamic.Count(), 1u);
}

TEST(CMixArray, TypedEntries) {
    CMixArray mix(5);
    mix[0] = std::string("12");
    // Read as an int this gives 2, which fits both truncation and rounding half to even.
    mix[1] = 2.5;
    // Index 2 is skipped and stays empty, so Int gives 0 for it.
    mix[3] = CMixArray(1);
    mix[4] = std::string("x");
    EXPECT_EQ(mix.Int(0), 12);
    EXPECT_EQ(mix.Int(1), 2);
    EXPECT_EQ(mix.Int(2), 0);
    EXPECT_THROW(mix.Int(4), std::invalid_argument);
    EXPECT_EQ(mix.Ary(0), nullptr);
    ASSERT_NE(mix.Ary(3), nullptr);
    EXPECT_EQ(mix.Ary(3)->FixedLength(), 1u);
}

}  // namespace
