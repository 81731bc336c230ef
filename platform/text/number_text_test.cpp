/*
 * Pins the exact output of the number formatters and of Format, which places such numbers in a
 * text. Most tests walk a table of inputs and expected texts, and a failing row prints its text,
 * value or decimal count. The expected strings are the contract: a changed digit, sign or space is
 * a failure.
 */
#include "platform/text/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/text/composite_format.h"

namespace Platform::Text {
namespace {

TEST(NumberText, ShortestRoundTripWithExponentOnlyForLargeAndTinyValues) {
    struct Case {
        double Value;
        bool Single;
        const char* Expected;
    };
    // Single picks the float overload. It matters for 0.1, whose nearest float would need many
    // more digits if it were printed as a double.
    const Case cases[] = {
        {0.1, true, "0.1"},       {0.1, false, "0.1"},        {1.5, true, "1.5"},
        {100.0, true, "100"},     {-2.25, false, "-2.25"},    {1e20, false, "1E+20"},
        {1e-5, true, "1E-05"},    {0.0001, false, "0.0001"},  {123456789012345.0, false, "123456789012345"},
        {-3.4028235e38, true, "-3.4028235E+38"},
        {0.0, false, "0"},
        {std::numeric_limits<double>::quiet_NaN(), false, "NaN"},
        {std::numeric_limits<double>::infinity(), true, "Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Single ? ToText(static_cast<float>(c.Value)) : ToText(c.Value), c.Expected) << c.Expected;
    }
    EXPECT_EQ(ToText(std::int64_t{-42}), "-42");
}

TEST(NumberText, FixedAndPaddedRoundTiesAwayFromZeroOnTheExactValue) {
    struct Case {
        double Value;
        int IntDigits;
        int Decimals;
        const char* Expected;
    };
    // 0.125 is exact in binary and so a true tie, which goes up to 0.13. 2.5 rounds to 3 before it
    // is padded to "03", 9.999 carries through all its nines into a new integer digit, and -0.001
    // loses its sign because every digit kept is zero.
    const Case cases[] = {
        {0.125, 1, 2, "0.13"},  {-0.125, 1, 2, "-0.13"}, {0.1, 1, 2, "0.10"},   {2.5, 2, 0, "03"},
        {1.005, 1, 2, "1.00"},  // 1.005 is slightly below in binary
        {5.0, 2, 0, "05"},      {123.0, 2, 0, "123"},    {-0.001, 1, 2, "0.00"}, {9.999, 1, 2, "10.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToPadded(c.Value, c.IntDigits, c.Decimals), c.Expected) << c.Value;
    EXPECT_EQ(ToFixed(3.14159, 2), "3.14");
    EXPECT_EQ(ToPadded(std::int64_t{-5}, 2), "-05");
    // The lowest value can't be negated within 64 signed bits, so this row guards the way the
    // magnitude is taken.
    EXPECT_EQ(ToPadded(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808");
}

TEST(NumberText, DecimalsPastTheExactExpansionAreZeros) {
    // The smallest subnormal has the longest fraction of all doubles: 1074 digits, ending in 5.
    const double tiny = std::numeric_limits<double>::denorm_min();
    // With 1074 decimals nothing is rounded, so this text serves as the base for the expected
    // values below.
    const std::string tinyExact = ToPadded(tiny, 1, 1074);
    ASSERT_EQ(tinyExact.size(), 2u + 1074u);
    // The value is about 4.94065E-324, so 323 zeros come before its first significant digit.
    EXPECT_EQ(tinyExact.substr(0, 2 + 323 + 6), "0." + std::string(323, '0') + "494065");
    EXPECT_EQ(tinyExact.back(), '5');
    struct Case {
        double Value;
        int Decimals;
        std::string Expected;
    };
    // The counts 1099, 1100 and 1101 lie around the 1100 digits the formatter expands, where it
    // goes from cutting digits to adding zeros. For the subnormal, 1074 digits plus 26 zeros make
    // 1100.
    const Case cases[] = {
        {0.5, 1099, "0.5" + std::string(1098, '0')},
        {0.5, 1100, "0.5" + std::string(1099, '0')},
        {0.5, 1101, "0.5" + std::string(1100, '0')},
        {-1.5, 4000, "-1.5" + std::string(3999, '0')},
        {tiny, 1073, tinyExact.substr(0, tinyExact.size() - 2) + "3"},  // ...25 rounds up to ...3
        {tiny, 1100, tinyExact + std::string(26, '0')},
        {tiny, 1101, tinyExact + std::string(27, '0')},
    };
    for (const Case& c : cases) EXPECT_EQ(ToPadded(c.Value, 1, c.Decimals), c.Expected) << c.Decimals;
    // Reaches the same zero filling through a custom pattern: of the 1101 decimals the 5 takes
    // one, leaving 1100 zeros.
    EXPECT_EQ(Format("{0:0." + std::string(1101, '0') + "}", {-1.5}), "-1.5" + std::string(1100, '0'));
}

TEST(CompositeFormat, ReplacesPlaceholdersWithFormatsAndAlignment) {
    struct Case {
        const char* Format;
        const char* Expected;
    };
    // Doubled braces stand for literal ones, and a numeric format on a string is ignored. The two
    // Cyrillic letters take four bytes in UTF-8 but get one space at width 3, so alignment does
    // not count bytes.
    const Case cases[] = {
        {"{0} and {1}", "7 and x"},     {"{1}{0}", "x7"},        {"{0:00}", "07"},      {"{2:F2}", "1.50"},
        {"{2:F}", "1.50"},              {"{0:D3}", "007"},       {"[{0,4}]", "[   7]"}, {"[{0,-4}]", "[7   ]"},
        {"{{{0}}}", "{7}"},             {"{3}", "True"},         {"{1:00}", "x"},       {"{2}", "1.5"},
        {"{2:0.0}", "1.5"},             {"[{4,3}]", "[ \u0434\u0430]"},             {"no placeholders", "no placeholders"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.Format, {7, "x", 1.5F, true, "\u0434\u0430"}), c.Expected) << c.Format;
    // 999999 is the widest alignment accepted; the digit takes one place and spaces fill the other
    // 999998.
    EXPECT_EQ(Format("{0,999999}", {7}), std::string(999998, ' ') + "7");
    EXPECT_EQ(Format("{0,-999999}", {7}), "7" + std::string(999998, ' '));
}

TEST(CompositeFormat, BadPlaceholdersThrowTheRuntimeMessages) {
    struct Case {
        const char* Format;
        const char* Message;
    };
    // Only one argument is passed, so index 1 is already out of range. The long widths check that
    // parsing refuses them without overflowing: -2147483648 has no positive int counterpart, and
    // the 23-digit one exceeds even 64 bits.
    const Case cases[] = {
        {"{1}", "Index (zero based) must be greater than or equal to zero and less than the size of the argument list."},
        {"{0", "Input string was not in a correct format."},
        {"}", "Input string was not in a correct format."},
        {"{x}", "Input string was not in a correct format."},
        {"{0:Q}", "Format specifier was invalid."},
        // Widths of a million or more are refused, whatever their sign.
        {"{0,1000000}", "Input string was not in a correct format."},
        {"{0,-1000000}", "Input string was not in a correct format."},
        {"{0,1500000000}", "Input string was not in a correct format."},
        {"{0,-2147483648}", "Input string was not in a correct format."},
        {"{0,99999999999999999999999}", "Input string was not in a correct format."},
        {"{0,-}", "Input string was not in a correct format."},
        {"{0,--1}", "Input string was not in a correct format."},
    };
    for (const Case& c : cases) {
        try {
            Format(c.Format, {1});
            // Reached only when Format accepts the text, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.Format;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.Message) << c.Format;
        }
    }
}

}  // namespace
}  // namespace Platform::Text
