/*
 * Checks which fields identify a button and pins the exact hash numbers, so that a change to the
 * mixing order or the wrapping shows up. The last case combines equality and hash in an
 * unordered_set.
 */
#include "ui/binding/search_button_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>

namespace Modules::UI {
namespace {

SearchButtonInfo Info(std::string id, std::int32_t role, std::int32_t screen) {
    SearchButtonInfo info;
    info.RefId = std::move(id);
    info.ButtonRole = static_cast<ButtonRole>(role);
    info.ScreenType = static_cast<ScreenType>(screen);
    return info;
}

TEST(SearchButtonInfo, EqualByIdRoleAndScreenOnly) {
    const SearchButtonInfo a = Info("buy", 5, 7);
    SearchButtonInfo withReference = a;
    // Any non-null address will do, since the pointer is never dereferenced.
    withReference.ButtonReference = reinterpret_cast<const ButtonReference*>(&a);
    EXPECT_EQ(a, Info("buy", 5, 7)) << "a separate info of the same button";
    EXPECT_EQ(a, withReference);
    EXPECT_FALSE(a == Info("Buy", 5, 7)) << "ordinal";
    EXPECT_FALSE(a == Info("buy", 6, 7));
    EXPECT_FALSE(a == Info("buy", 5, 8));
}

TEST(SearchButtonInfo, HashMixesRoleAndScreenBy397In32Bits) {
    struct Case {
        std::int32_t Role, Screen, Expected;
    };
    // Role is mixed in before the second multiplication and screen after it: role 1 and screen 2
    // give 397 ^ 2 = 399. Role -1 wraps to -397.
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 397},
        {1, 2, 397 ^ 2},
        {-1, 0, static_cast<std::int32_t>(0xFFFFFFFFU * 397U)},
        {0x7FFFFFFF, 3, static_cast<std::int32_t>((0x7FFFFFFFU * 397U) ^ 3U)},
    };
    for (const Case& c : cases) {
        // An empty id hashes to 0, so only role and screen remain.
        EXPECT_EQ(Info("", c.Role, c.Screen).GetHashCode(), c.Expected) << c.Role << " " << c.Screen;
    }
    // Ids hash by 32-bit FNV-1a: "buy" is 0x65d5776b, "sell" 0x5e5b9905, "a" 0xe40c292c.
    EXPECT_EQ(Info("buy", 5, 7).GetHashCode(), 198040293);
    // The same steps for "buy" give 3960090858 after the role and 198040293 after the screen.
    EXPECT_EQ(Info("sell", 5, 7).GetHashCode(), 1460866035);
    EXPECT_EQ(Info("a", 0, 0).GetHashCode(), -1024466420);
    std::unordered_set<SearchButtonInfo> set{Info("buy", 5, 7), Info("buy", 5, 7), Info("sell", 5, 7)};
    // The two equal "buy" infos collapse into one entry.
    EXPECT_EQ(set.size(), 2U);
}

}  // namespace
}  // namespace Modules::UI
