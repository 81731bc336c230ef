/*
 * Checks the pool through its public functions, using KeptBlocks to see what a free or a reserve
 * leaves behind. Tests that depend on reuse skip themselves when Pooling is false. Those that need
 * exact totals run in a new thread, whose cache starts empty whatever earlier tests left on the
 * main one.
 */
#include "platform/memory/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace Platform::Memory {
namespace {

TEST(BlockPool, EverySizeGivesAWholeAlignedBlock) {
    // The sizes straddle the class edge at 16 and the pool limit at 1024, and include zero.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 100u, 1023u, 1024u, 1025u, 5000u}) {
        SCOPED_TRACE(size);
        void* block = AllocateBlock(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
        // Writes to the whole requested size, so a block that is too short would be overrun.
        std::memset(block, 0xab, size);
        FreeBlock(block, size);
    }
    FreeBlock(nullptr, 16);
}

TEST(BlockPool, AFreedBlockIsTakenAgainBySizesOfItsClassOnly) {
    if (!Pooling()) GTEST_SKIP() << "this build skips the pool";
    void* block = AllocateBlock(40);
    // Read after the allocation, which may itself have taken a kept block and lowered the count.
    const std::size_t kept = KeptBlocks();
    FreeBlock(block, 40);
    EXPECT_EQ(KeptBlocks(), kept + 1);
    void* other = AllocateBlock(20);  // another class
    EXPECT_NE(other, block);
    void* again = AllocateBlock(33);  // 33..48 share the class
    EXPECT_EQ(again, block);
    FreeBlock(again, 33);
    FreeBlock(other, 20);
    // Large blocks are never kept.
    const std::size_t before = KeptBlocks();
    FreeBlock(AllocateBlock(MaxPooledBlock + 1), MaxPooledBlock + 1);
    EXPECT_EQ(KeptBlocks(), before);
}

TEST(BlockPool, AThreadKeepsAtMostTheCapPerClass) {
    if (!Pooling()) GTEST_SKIP() << "this build skips the pool";
    std::thread([] {
        std::vector<void*> blocks;
        // All blocks are held at once before any is freed; freeing each in turn would reuse a
        // single block and never reach the cap.
        for (std::size_t i = 0; i < MaxKeptBlocks + 10; ++i) blocks.push_back(AllocateBlock(512));
        for (void* b : blocks) FreeBlock(b, 512);
        EXPECT_EQ(KeptBlocks(), MaxKeptBlocks);
    }).join();
}

TEST(BlockPool, ABlockFreedOnAnotherThreadJoinsThatThreadsLists) {
    if (!Pooling()) GTEST_SKIP() << "this build skips the pool";
    void* block = AllocateBlock(64);
    std::size_t keptThere = 0;
    std::thread([&] {
        FreeBlock(block, 64);
        keptThere = KeptBlocks();
    }).join();
    // The new thread kept nothing before, so the one block counted is the one allocated on the
    // other thread.
    EXPECT_EQ(keptThere, 1u);
}

TEST(BlockPool, AReserveKeepsBlocksOfEveryClassUpToItsSizeAndAddsOnlyTheShortfall) {
    if (!Pooling()) GTEST_SKIP() << "this build skips the pool";
    std::thread([] {
        ReserveBlocks(64, 3);  // classes 1-16, 17-32, 33-48, 49-64
        // Four classes with three blocks each.
        EXPECT_EQ(KeptBlocks(), 12u);
        void* taken = AllocateBlock(64);
        EXPECT_EQ(KeptBlocks(), 11u);
        ReserveBlocks(64, 3);
        EXPECT_EQ(KeptBlocks(), 12u);
        // The second reserve already replaced the taken block, so its return makes four in the
        // 49-64 class and 13 in all.
        FreeBlock(taken, 64);
        ReserveBlocks(64, 3);  // more than asked stays
        EXPECT_EQ(KeptBlocks(), 13u);
        // The four smaller classes already hold at least one block, so the total rises by just
        // one.
        ReserveBlocks(80, 1);  // only the class of 65-80 lacks one
        EXPECT_EQ(KeptBlocks(), 14u);
        void* block = AllocateBlock(70);  // served by the reserve
        EXPECT_EQ(KeptBlocks(), 13u);
        FreeBlock(block, 70);
    }).join();
}

TEST(BlockPool, SharedStatesThroughTheAllocator) {
    auto value = std::allocate_shared<std::vector<int>>(PoolAllocator<std::vector<int>>(), 3, 7);
    EXPECT_EQ(*value, (std::vector<int>{7, 7, 7}));
    value.reset();
    // 2000 ints need far more than MaxPooledBlock bytes, so the allocator's heap path is used for
    // both allocating and freeing.
    std::vector<int, PoolAllocator<int>> many(2000, 1);  // above the largest class
    EXPECT_EQ(many.size(), 2000u);
}

}  // namespace
}  // namespace Platform::Memory
