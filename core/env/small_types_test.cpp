/*
 * Pins down the edge cases of the small core helpers: owner flags, integer intervals, short type
 * names, text and keyboard layout utilities, trimming and extremes. Most tests are independent
 * calls with literal results. The random ones share the global generator, and they force its next
 * output right before the draw so that the result is fixed. The type checks on template bases are
 * static assertions, so a mistake there stops the build instead of failing a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/env/content_core_utils.h"
#include "core/env/core_utils.h"
#include "core/env/flag.h"
#include "core/utils/intervals.h"
#include "core/env/type_utility.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/random/random.h"
#include "platform/time/clock.h"

namespace ORV::Project {
namespace {

TEST(Flag, IsSetWhileAnyLiveOwnerHoldsIt) {
    Flag flag;
    int a = 0;
    int b = 0;
    flag.Add(&a);
    // Owners form a set and not a count: adding the same one twice still takes a single Remove to
    // clear it.
    flag.Add(&a);
    flag.Remove(&a);
    EXPECT_FALSE(flag.IsSet());
    flag.Toggle(&a, true);
    flag.Toggle(&b, true);
    // Only a lets go here; b still holds the flag, so it stays set.
    flag.Toggle(&a, false);
    EXPECT_TRUE(flag.IsSet());
    flag.Reset();
    EXPECT_FALSE(flag.IsSet());
}

TEST(Flag, ADestroyedEngineObjectNoLongerCounts) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver(clock);
    auto& owner = Platform::Engine::GameObject::Create("owner");
    Flag flag;
    flag.Add(&owner);
    EXPECT_TRUE(flag.IsSet());
    // The owner goes without calling Remove, and the flag must notice by itself that it is gone.
    Platform::Engine::DestroyImmediate(&owner);
    EXPECT_FALSE(flag.IsSet());
}

TEST(Intervals, LengthAndInclusiveRandom) {
    // Bounds given in reverse still yield the distance between them, 4 and not -4.
    EXPECT_EQ(IntInterval(5, 1).Length(), 4);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(IntInterval(2, 2).GetRandom(), 2);
    // The largest 32-bit output must land on the upper bound itself; with an exclusive bound the
    // draw could not reach 3.
    Platform::Random::Random::Global().ForceNextOutput(0xFFFFFFFFU);
    EXPECT_EQ(IntInterval(1, 3).GetRandom(), 3);
}

// Empty types for the base lookup: Deeper reaches Pair<int, float> through Derived, while Plain
// has no such base.
template <class A, class B>
struct Pair {};
struct Derived : Pair<int, float> {};
struct Deeper : Derived {};
struct Plain {};

TEST(TypeUtility, ShortNamesAndTheRawGenericArgument) {
    EXPECT_EQ(TypeUtility::GetName("ORV.Battle.Logic.Unit"), "Unit");
    EXPECT_EQ(TypeUtility::GetName("Modules.UI.Window+Nested"), "Nested");
    EXPECT_EQ(TypeUtility::GetName("ORV::Project::Outer::Inner"), "Inner");
    // Separators inside the angle brackets do not split the name; only the std:: in front is cut
    // off.
    EXPECT_EQ(TypeUtility::GetName("std::vector<ORV::A, std::allocator<ORV::A>>"), "vector<ORV::A, std::allocator<ORV::A>>");
    EXPECT_EQ(TypeUtility::GetName<Plain>(), "Plain");
    // The conversion to a base pointer finds Pair<int, float> two levels up and yields its first
    // argument, int. Pair itself counts as well, and a type without that base gives void.
    static_assert(std::is_same_v<TypeUtility::GetTypeOfRawGeneric<Pair, Deeper>, int>);
    static_assert(std::is_same_v<TypeUtility::GetTypeOfRawGeneric<Pair, Pair<char, int>>, char>);
    static_assert(std::is_void_v<TypeUtility::GetTypeOfRawGeneric<Pair, Plain>>);
}

TEST(CoreUtils, RangesLinesAndRandomElements) {
    // Both bounds are inclusive, and an integer can be tested against fractional bounds without
    // rounding them: 4 lies below 4.5.
    EXPECT_TRUE(::Core::Utils::InRange(5, 5, 5));
    EXPECT_FALSE(::Core::Utils::InRange(4, 4.5F, 6.0F));
    EXPECT_TRUE(::Core::Utils::InRange(5, 4.5F, 6.0F));
    struct Case {
        const char* Text;
        int Count;
        const char* Expected;
    };
    // A lone carriage return, a line feed and the pair of them each end one line, so removing two
    // lines from the second text leaves c. Zero or a negative count removes nothing, yet the last
    // case shows that the remaining breaks come out as line feeds.
    const Case cases[] = {
        {"one\r\ntwo\nthree", 1, "two\nthree"}, {"a\rb\r\nc", 2, "c"}, {"a\nb", 5, ""},
        {"a\nb\n", 1, "b\n"},                   {"a\nb", 0, "a\nb"},   {"a\r\nb", -1, "a\nb"},
    };
    for (const Case& c : cases) EXPECT_EQ(::Core::Utils::RemoveFirstLines(c.Text, c.Count), c.Expected) << c.Text;
    const std::vector<int> list{4, 5, 6};
    // The highest output selects the last index, 2, which holds 6.
    Platform::Random::Random::Global().ForceNextOutput(0xFFFFFFFFU);
    EXPECT_EQ(::Core::Utils::GetRandom(list), 6);
    // Caught by hand because the message is part of the contract, not just the exception type.
    try {
        ::Core::Utils::GetRandom(std::vector<int>{});
        ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "list length can't be zero");
    }
    // The cast picks the C string form, for which null counts as empty.
    EXPECT_TRUE(::Core::Utils::IsEmpty(static_cast<const char*>(nullptr)));
}

TEST(CoreUtils, KeyboardMapsHoldTheRussianLayout) {
    using ::Core::Utils::CyrillicMap;
    using ::Core::Utils::LatinMap;
    EXPECT_EQ(LatinMap().size(), 34U);
    EXPECT_EQ(CyrillicMap().size(), 34U);
    EXPECT_EQ(LatinMap().at("q"), "й");
    EXPECT_EQ(LatinMap().at("\\"), "ё");
    EXPECT_EQ(LatinMap().at("'"), "э");
    // The two maps are not exact inverses: the apostrophe leads to this letter, but the letter
    // leads back to a typographic quote. The backslash does make the round trip.
    EXPECT_EQ(CyrillicMap().at("э"), "\u2019");
    EXPECT_EQ(CyrillicMap().at("ё"), "\\");
    EXPECT_EQ(CyrillicMap().at("/"), "/");
    // Keys are lower case only, so a caller has to deal with capitals itself.
    EXPECT_EQ(LatinMap().count("Q"), 0U);
}

TEST(CoreUtils, TextTypedOnTheWrongLayoutIsStillFound) {
    using ::Core::Utils::StringComparison;
    // Converted key by key in both directions. Latin letters have no entry in the Cyrillic map and
    // pass through, which is why the second result equals the input.
    const auto [latinToCyrillic, cyrillicToLatin] = ::Core::Utils::GetKeyboardMistakes("ghbdtn");
    EXPECT_EQ(latinToCyrillic, "привет");
    EXPECT_EQ(cyrillicToLatin, "ghbdtn");
    EXPECT_EQ(::Core::Utils::GetKeyboardMistakes("руддщ").second, "hello");
    // The converted word is lower case while the text has a capital, so the match depends on the
    // comparison mode; the ordinal one below fails.
    EXPECT_TRUE(::Core::Utils::ContainsKeys("Скажи Привет всем", "ghbdtn", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(::Core::Utils::ContainsKeys("Скажи Привет всем", "ghbdtn", StringComparison::Ordinal));
    EXPECT_TRUE(::Core::Utils::ContainsKeys("say hello", "руддщ", StringComparison::Ordinal));
    EXPECT_TRUE(::Core::Utils::ContainsKeys("say hello", "hello", StringComparison::Ordinal));
    // A null text contains nothing, and asking is no error.
    EXPECT_FALSE(::Core::Utils::ContainsKeys(static_cast<const char*>(nullptr), "a", StringComparison::Ordinal));
    EXPECT_TRUE(::Core::Utils::ContainsIgnoreCase("ABC", "b", StringComparison::InvariantCultureIgnoreCase));
    EXPECT_FALSE(::Core::Utils::ContainsIgnoreCase(static_cast<const char*>(nullptr), "b",
                                                   StringComparison::OrdinalIgnoreCase));
}

TEST(ContentCoreUtils, TrimsRepeatAndExtremesKeepListOrder) {
    using namespace ::Content::Core::Utils;
    // The piece is removed as often as it repeats, three times here. It must match whole: in the
    // next case one ab goes and the single a stays.
    EXPECT_EQ(TrimStart("abababc", "ab"), "c");
    EXPECT_EQ(TrimStart("abac", "ab"), "ac");
    EXPECT_EQ(TrimEnd("xyxy", "xy"), "");
    EXPECT_EQ(TrimEnd("abc", ""), "abc");
    const std::vector<std::pair<int, char>> list{{1, 'a'}, {3, 'b'}, {3, 'c'}, {1, 'd'}};
    const auto key = [](const std::pair<int, char>& p) { return p.first; };
    // Ties go to the earliest element: b and c share key 3, a and d share key 1.
    EXPECT_EQ(FindMax(list, key).second, 'b');
    EXPECT_EQ(FindMin(list, key).second, 'a');
    // An empty list gives a value-initialised element and does not throw.
    EXPECT_EQ(FindMax(std::vector<std::pair<int, char>>{}, key), (std::pair<int, char>{}));
}

}  // namespace
}  // namespace ORV::Project
