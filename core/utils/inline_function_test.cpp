/*
 * Runs InlineFunction through construction, copy, move, reset and call, checking results and
 * shared_ptr use counts, so a captured reference that is kept too long or dropped too early shows
 * up as a wrong count.
 */
#include "core/utils/inline_function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace ORV::Project::Utils {
namespace {

using Function = InlineFunction<int(int)>;

TEST(InlineFunctionTest, HoldsSmallAndLargeCallablesThroughCopyMoveAndReset) {
    auto shared = std::make_shared<int>(10);
    // Sixteen longs take at least 64 bytes, above the default 32, which forces the heap table.
    std::array<long, 16> big{};
    big[15] = 100;
    struct Case {
        const char* Name;
        Function Make;
        int Expected;  // of f(1)
    };
    const Case cases[] = {
        {"a plain lambda", Function([](int x) { return x + 1; }), 2},
        {"a weak reference held in place", Function([weak = std::weak_ptr<int>(shared)](int x) { return *weak.lock() + x; }), 11},
        {"a large capture on the heap", Function([big](int x) { return static_cast<int>(big[15]) + x; }), 101},
        {"a std::function", Function(std::function<int(int)>([](int x) { return x * 3; })), 3},
        {"a function pointer", Function(+[](int x) { return -x; }), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Make);
        Function copy = c.Make;
        EXPECT_EQ(copy(1), c.Expected);
        Function moved = std::move(copy);
        // Reading the source after the move is defined here: the move constructor leaves it empty.
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved(1), c.Expected);
        copy = moved;
        // Emptying one function must leave its copy callable; in the heap case each owns a
        // separate object.
        moved = nullptr;
        EXPECT_FALSE(moved);
        EXPECT_EQ(copy(1), c.Expected);
    }
    EXPECT_EQ(shared.use_count(), 1) << "weak captures only";
}

TEST(InlineFunctionTest, EmptySourcesMakeAnEmptyFunctionAndCallingItThrows) {
    // A typed null pointer reaches the template constructor's null check; a bare nullptr would
    // pick the other constructor.
    int (*none)(int) = nullptr;
    const Function fromNull(none);
    const Function fromEmpty{std::function<int(int)>()};
    EXPECT_FALSE(fromNull);
    EXPECT_FALSE(fromEmpty);
    EXPECT_THROW(fromEmpty(1), std::bad_function_call);
}

TEST(InlineFunctionTest, DestroysWhatItHoldsOnce) {
    auto owned = std::make_shared<std::string>("kept");
    {
        InlineFunction<std::size_t()> f([owned] { return owned->size(); });
        InlineFunction<std::size_t()> g = f;
        // owned, f and g hold one reference each; the move assignment then drops g's old one and
        // passes f's on, leaving 2.
        EXPECT_EQ(owned.use_count(), 3);
        g = std::move(f);
        EXPECT_EQ(owned.use_count(), 2);
        EXPECT_EQ(g(), 4u);
    }
    EXPECT_EQ(owned.use_count(), 1);
}

}  // namespace
}  // namespace ORV::Project::Utils
