/*
 * Checks the promises of the slot arena that references across frames rest on: a freed slot is
 * used again under a new generation, old handles then read as none, and the lowest free slot goes
 * first.
 */
#include "battle/logic/slot_arena.h"

#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

namespace ORV::Battle::Logic {
namespace {

struct ATag {};
struct BTag {};

TEST(SlotArenaTest, FreedSlotIsReusedButOldHandleReadsNone) {
    SlotArena<int, ATag> arena;
    auto first = arena.Add(std::make_unique<int>(1));
    auto second = arena.Add(std::make_unique<int>(2));
    ASSERT_EQ(*arena.Get(first), 1);
    EXPECT_TRUE(arena.Free(first));
    EXPECT_EQ(arena.Get(first), nullptr);
    EXPECT_FALSE(arena.Free(first));
    auto reused = arena.Add(std::make_unique<int>(3));
    EXPECT_EQ(reused.Slot, first.Slot);
    // The slot is the same and only the generation differs, which is what keeps the first handle
    // from reaching the new object.
    EXPECT_NE(reused, first);
    EXPECT_EQ(arena.Get(first), nullptr);
    EXPECT_EQ(*arena.Get(reused), 3);
    EXPECT_EQ(*arena.Get(second), 2);
    EXPECT_EQ(arena.Capacity(), 2u);
}

TEST(SlotArenaTest, LowestFreeSlotFirstAndNoneHandle) {
    SlotArena<int, ATag> arena;
    Handle<ATag> handles[3];
    for (int i = 0; i < 3; ++i) handles[i] = arena.Add(std::make_unique<int>(i));
    arena.Free(handles[2]);
    arena.Free(handles[0]);
    EXPECT_EQ(arena.Add(std::make_unique<int>(9)).Slot, 0u);
    EXPECT_EQ(arena.Get(Handle<ATag>{}), nullptr);
    // Slot 7 lies past the three slots made, so the bounds check answers before any entry is read.
    EXPECT_EQ(arena.Get(Handle<ATag>{7, 0}), nullptr);
    static_assert(!std::is_convertible_v<Handle<ATag>, Handle<BTag>>);
}

}  // namespace
}  // namespace ORV::Battle::Logic
