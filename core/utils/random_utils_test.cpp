/*
 * Checks which generator each random helper draws from, how many draws it costs and what the draw
 * yields. Two techniques carry the tests. Where a draw must hit an exact value, ForceNextOutput
 * fixes the engine's next raw output, so a float draw can land on an end of its range. Elsewhere a
 * mirror generator with the same seed or copied state repeats the expected draws by hand.
 * Comparing GetState before and after then shows whether a generator moved.
 */
#include "core/utils/random_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log_capture.h"

namespace ORV::Project::Utils {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::Random::Generator;
using Platform::Random::Random;

constexpr std::uint32_t LowestDraw = 0x00000001U;  // float draws give their lower end
constexpr std::uint32_t HighestDraw = 0xFFFFFFFFU;  // float draws give their upper end

using Weights = std::vector<std::pair<std::string, float>>;

TEST(RandomPick, WeightedPickTakesClosedIntervalsInOrder) {
    struct Case {
        const char* Name;
        Weights Map;
        float Sum;
        std::uint32_t Draw;
        const char* Expected;
        bool LogsMiss;
    };
    // In the third case r is 4: above 1, so 1 is taken off and the remaining 3 equals b's weight.
    // In the last, r is 10 and still 8 after both entries, so nothing matches and the first key is
    // returned with the error line.
    const Case cases[] = {
        {"draw 0 takes the first key even at weight 0", {{"a", 0.0F}, {"b", 1.0F}}, 1.0F, LowestDraw, "a", false},
        {"draw equal to the first weight takes it", {{"a", 2.0F}, {"b", 3.0F}}, 2.0F, HighestDraw, "a", false},
        {"later entries take what is left", {{"a", 1.0F}, {"b", 3.0F}}, 4.0F, HighestDraw, "b", false},
        {"all zero with sum 0 takes the first key", {{"a", 0.0F}, {"b", 0.0F}}, 0.0F, HighestDraw, "a", false},
        {"sum above the weights logs and falls back", {{"a", 1.0F}, {"b", 1.0F}}, 10.0F, HighestDraw, "a", true},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        Random::Global().ForceNextOutput(c.Draw);
        EXPECT_EQ(GetRandomWithWeight(c.Map, c.Sum), c.Expected) << c.Name;
        const std::vector<std::string> expectedLog =
            c.LogsMiss ? std::vector<std::string>{"No item with weight..."} : std::vector<std::string>{};
        EXPECT_EQ(capture.Texts(LogLevel::Error), expectedLog) << c.Name;
    }
    const Weights empty;
    EXPECT_THROW(GetRandomWithWeight(empty, 1.0F), std::invalid_argument);
}

TEST(RandomPick, EmptyListsGiveDefaultsOrTheFailureMessage) {
    const std::vector<int> empty;
    const std::vector<int>* absent = nullptr;
    Generator rand(1);
    EXPECT_EQ(GetRandom(empty, 42), 42);
    EXPECT_EQ(GetRandom(absent, 42), 42);
    EXPECT_EQ(GetRandom(empty), 0);
    // The unary plus turns each captureless lambda into a plain function pointer, giving the list
    // one element type; the second ignores its argument only to share the signature.
    for (auto call : {+[](Generator& r) { GetRandom(std::vector<int>{}, r); },
                      +[](Generator&) { GetRandomIndex(std::vector<int>{}); }}) {
        try {
            call(rand);
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "list must be non empty or null");
        }
    }
}

TEST(RandomPick, SingleElementListsCostNoDrawExceptForTheIndex) {
    const std::vector<int> one{7};
    Random::InitState(5);
    const Generator before = Random::Global();
    EXPECT_EQ(GetRandom(one), 7);
    EXPECT_EQ(Random::Global().GetState(), before.GetState());
    Generator rand(3);
    const Generator randBefore = rand;
    EXPECT_EQ(GetRandom(one, rand), 7);
    EXPECT_EQ(rand.GetState(), randBefore.GetState());
    EXPECT_EQ(GetRandomIndex(one), 0);
    // GetRandomIndex draws even when 0 is the only possible answer, so code that replays a seed
    // must count that draw.
    EXPECT_NE(Random::Global().GetState(), before.GetState());
}

TEST(RandomPick, PicksUseTheirOwnGenerator) {
    const std::vector<int> list{10, 20, 30, 40};
    Generator a(11);
    Generator b(11);
    Random::InitState(99);
    const Generator engineBefore = Random::Global();
    // b starts from the same seed as a, so its Range(0, 4) predicts the index a will draw.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GetRandom(list, a), list[static_cast<std::size_t>(b.Range(0, 4))]);
    EXPECT_EQ(Random::Global().GetState(), engineBefore.GetState());

    // Copied from the engine's present state; the pick and the index each cost one draw, so the
    // mirror stays in step through both lines.
    Generator mirror = Random::Global();
    EXPECT_EQ(GetRandom(list), list[static_cast<std::size_t>(mirror.Range(0, 4))]);
    EXPECT_EQ(GetRandomIndex(list), mirror.Range(0, 4));
}

// A battle passes its seeded generator: the draws come from it and neither the engine's nor the
// library's generator moves.
TEST(RandomPick, EveryPickAndShuffleTakesTheCallersGenerator) {
    Random::InitState(99);
    SeedRndForTests(5);
    const Generator engineBefore = Random::Global();
    const Generator libraryBefore = Rnd();
    Generator rand(23);
    Generator mirror(23);

    const std::vector<int> list{10, 20, 30, 40, 50};
    EXPECT_EQ(GetRandomIndex(list, rand), mirror.Range(0, 5));
    EXPECT_EQ(GetRandomIndex(&list, rand), mirror.Range(0, 5));
    const Weights weights{{"a", 1.0F}, {"b", 2.0F}, {"c", 3.0F}};
    for (int i = 0; i < 4; ++i) {
        float r = mirror.Range(0.0F, 6.0F);
        // Repeats the weighted walk for weights 1, 2 and 3: r = 2.5 is above 1, becomes 1.5 and
        // falls within 2, giving b. A boundary value goes to the earlier key, as the intervals are
        // closed.
        const char* expected = r <= 1.0F ? "a" : ((r -= 1.0F) <= 2.0F ? "b" : "c");
        EXPECT_EQ(GetRandomWithWeight(weights, 6.0F, rand), expected);
    }
    std::vector<int> shuffled{0, 1, 2, 3, 4, 5, 6};
    std::vector<int> expected = shuffled;
    // Must draw before lowering n, as Shuffle does: seven elements take six draws, below 7 down to
    // below 2.
    for (int n = 7; n > 1;) {
        const int k = mirror.NextInt(n);
        --n;
        std::swap(expected[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(n)]);
    }
    Shuffle(shuffled, rand);
    EXPECT_EQ(shuffled, expected);

    // Equal states show that the calls above took as many draws as the mirror, with none hidden.
    EXPECT_EQ(rand.GetState(), mirror.GetState());
    EXPECT_EQ(Random::Global().GetState(), engineBefore.GetState());
    EXPECT_EQ(Rnd().GetState(), libraryBefore.GetState());
    const std::vector<int> empty;
    EXPECT_THROW(GetRandomIndex(empty, rand), std::invalid_argument);
    EXPECT_THROW(GetRandomWithWeight(static_cast<const Weights*>(nullptr), 1.0F, rand), std::invalid_argument);
}

TEST(Shuffle, SwapsInFisherYatesOrderWithTheLibraryGenerator) {
    SeedRndForTests(17);
    Generator mirror(17);
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    std::vector<int> expected = list;
    for (int n = 6; n > 1;) {
        const int k = mirror.NextInt(n);
        --n;
        std::swap(expected[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(n)]);
    }
    const Generator engineBefore = Random::Global();
    Shuffle(list);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(Random::Global().GetState(), engineBefore.GetState());
}

TEST(Shuffle, ShortListsDrawOnlyWhatTheyNeed) {
    SeedRndForTests(4);
    std::vector<int> none;
    std::vector<int> one{1};
    Shuffle(none);
    Shuffle(one);
    // With fewer than two elements the loop is never entered, so the state still equals a fresh
    // generator of the same seed.
    EXPECT_EQ(Rnd().GetState(), Generator(4).GetState());
    EXPECT_EQ(one, std::vector<int>{1});
    std::vector<int> two{1, 2};
    Shuffle(two);
    Generator once(4);
    // Two elements cost a single draw, and that draw must advance the generator by exactly one raw
    // output.
    once.NextUInt();
    EXPECT_EQ(Rnd().GetState(), once.GetState());
}

TEST(Chance, DrawMustLieBelowTheValue) {
    struct Case {
        float Value;
        std::uint32_t Draw;
        bool Expected;
    };
    // The comparison is strict: 0 < 0 fails, and so does 100 < 100, so even a value of 100 can
    // miss.
    const Case percent[] = {{0.0F, LowestDraw, false}, {100.0F, 0x7FFFFFFFU, true}, {100.0F, HighestDraw, false},
                            {50.0F, LowestDraw, true}};
    for (const Case& c : percent) {
        Random::Global().ForceNextOutput(c.Draw);
        EXPECT_EQ(TryChancePercent(c.Value), c.Expected) << c.Value;
        Random::Global().ForceNextOutput(c.Draw);
        EXPECT_EQ(TryChance(c.Value), c.Expected) << c.Value;
    }
    Random::Global().ForceNextOutput(HighestDraw);
    EXPECT_FALSE(TryChanceNormalized(1.0F));
    Random::Global().ForceNextOutput(LowestDraw);
    EXPECT_TRUE(TryChance(0.5F, false));
}

TEST(Randomize, StaysWithinTheSpreadAndRoundsHalvesToEven) {
    Random::Global().ForceNextOutput(LowestDraw);
    EXPECT_EQ(Randomize(10, 0.5F), 5);
    Random::Global().ForceNextOutput(HighestDraw);
    EXPECT_EQ(Randomize(10, 0.5F), 15);
    Random::InitState(8);
    for (int i = 0; i < 200; ++i) {
        const int v = Randomize(10, 0.5F);
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 15);
        ASSERT_EQ(Randomize(0, 0.7F), 0);
    }
    // 5.5 to 6 alone would also fit rounding halves up; 4.5 to 4 is what tells half-to-even apart.
    Random::Global().ForceNextOutput(HighestDraw);
    EXPECT_EQ(Randomize(5, 0.1F), 6);  // 5 + 0.5 goes to the even 6
    Random::Global().ForceNextOutput(HighestDraw);
    EXPECT_EQ(Randomize(3, 0.5F), 4);  // 3 + 1.5 = 4.5 goes to the even 4
}

TEST(RangeByXZ, MovesXThenZAndKeepsY) {
    Random::InitState(21);
    Generator mirror = Random::Global();
    // The mirror draws in the order the code must keep; swapping these two lines would swap the
    // offsets expected for X and Z.
    const float dx = mirror.Range(-2.0F, 2.0F);
    const float dz = mirror.Range(-2.0F, 2.0F);
    const Platform::Math::Vector3 v = RangeByXZ({1.0F, 5.0F, -1.0F}, 2.0F);
    // Exact comparison holds because both sides do the same float additions on the same draws.
    EXPECT_TRUE(v.ExactlyEquals({1.0F + dx, 5.0F, -1.0F + dz}));
}

}  // namespace
}  // namespace ORV::Project::Utils
