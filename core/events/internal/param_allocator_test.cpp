#include "core/events/internal/param_allocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace Modules::Streams::Core::Internal {
namespace {

struct Block {
    long Words[4];
};

// Each test uses its own block type, so that the spares of one never reach another.
template <int N>
struct Tagged : Block {};

TEST(ParamAllocator, ReleasedBlockIsHandedToTheNextAllocation) {
    ParamAllocator<Tagged<1>> allocator;
    Tagged<1>* first = allocator.allocate(1);
    allocator.deallocate(first, 1);
    Tagged<1>* second = allocator.allocate(1);
    EXPECT_EQ(second, first);
    allocator.deallocate(second, 1);
}

TEST(ParamAllocator, BurstBeyondTheSparesGoesBackToTheHeap) {
    ParamAllocator<Tagged<2>> allocator;
    std::vector<Tagged<2>*> blocks;
    for (int i = 0; i < 16; ++i) blocks.push_back(allocator.allocate(1));
    for (Tagged<2>* block : blocks) allocator.deallocate(block, 1);
    // The first releases filled the four spares and come back first, each once; the rest went
    // to the heap (AddressSanitizer reports any leak or double use).
    std::vector<Tagged<2>*> again;
    for (int i = 0; i < 16; ++i) again.push_back(allocator.allocate(1));
    const std::set<Tagged<2>*> kept(blocks.begin(), blocks.begin() + 4);
    EXPECT_EQ(std::set<Tagged<2>*>(again.begin(), again.begin() + 4), kept);
    for (std::size_t i = 4; i < again.size(); ++i) EXPECT_FALSE(kept.contains(again[i])) << i;
    for (Tagged<2>* block : again) allocator.deallocate(block, 1);
}

TEST(ParamAllocator, SharedParametersReleasedOnAnotherThreadAreReusedSafely) {
    using Param = Tagged<3>;
    std::vector<std::shared_ptr<Param>> held;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 8; ++i) {
            auto param = std::allocate_shared<Param>(ParamAllocator<Param>());
            param->Words[0] = round * 8 + i;
            held.push_back(std::move(param));
        }
        std::thread releaser([moved = std::move(held)]() mutable { moved.clear(); });
        held.clear();
        for (int i = 0; i < 4; ++i) {
            auto param = std::allocate_shared<Param>(ParamAllocator<Param>());
            param->Words[0] = -i;
            EXPECT_EQ(param->Words[0], -i);
        }
        releaser.join();
    }
}

}  // namespace
}  // namespace Modules::Streams::Core::Internal
