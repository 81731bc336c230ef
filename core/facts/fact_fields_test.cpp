// Integer fields refuse numbers their type cannot hold instead of casting them unchecked.

#include "core/facts/fact_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ORV::Facts {
namespace {

template <class T>
bool Reads(const char* text, T expected) {
    const auto fields = nlohmann::json::parse(std::string(R"({"N": )") + text + "}");
    T value{};
    ReadField(fields, "N", value);
    return value == expected;
}

template <class T>
bool Refuses(const char* text) {
    const auto fields = nlohmann::json::parse(std::string(R"({"N": )") + text + "}");
    T value{};
    try {
        ReadField(fields, "N", value);
    } catch (const std::runtime_error&) {
        return true;
    }
    return false;
}

TEST(FactFieldsTest, IntegerFieldsTakeOnlyWholeNumbersInRange) {
    EXPECT_TRUE(Reads<std::int32_t>("2147483647", 2147483647));
    EXPECT_TRUE(Reads<std::int32_t>("-2147483648", INT32_MIN));
    EXPECT_TRUE(Reads<std::int32_t>("12.0", 12));
    EXPECT_TRUE(Reads<std::uint8_t>("255", 255));
    EXPECT_TRUE(Reads<std::int64_t>("-9223372036854775808", INT64_MIN));
    EXPECT_TRUE(Reads<std::uint64_t>("18446744073709551615", UINT64_MAX));

    for (const char* text : {"2147483648", "-2147483649", "2.2e122", "1.5", "-1e300", "\"7\"", "true"}) {
        EXPECT_TRUE(Refuses<std::int32_t>(text)) << text;
    }
    EXPECT_TRUE(Refuses<std::uint8_t>("256"));
    EXPECT_TRUE(Refuses<std::uint32_t>("-1"));
    EXPECT_TRUE(Refuses<std::int64_t>("9223372036854775808"));
    EXPECT_TRUE(Refuses<std::int64_t>("9.3e18"));
    EXPECT_TRUE(Refuses<std::uint64_t>("1.8446744073709552e19"));
}

TEST(FactFieldsTest, AListOfIntegersIsCheckedEntryByEntry) {
    const auto fields = nlohmann::json::parse(R"({"Good": [1, 2.0, -3], "Bad": [1, 1e40], "Flat": 4})");
    std::vector<int> good;
    ReadField(fields, "Good", good);
    EXPECT_EQ(good, (std::vector<int>{1, 2, -3}));

    std::vector<int> bad{9};
    EXPECT_THROW(ReadField(fields, "Bad", bad), std::runtime_error);
    EXPECT_EQ(bad, std::vector<int>{9});
    EXPECT_THROW(ReadField(fields, "Flat", bad), std::runtime_error);
}

}  // namespace
}  // namespace ORV::Facts
