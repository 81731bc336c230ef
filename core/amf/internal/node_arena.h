#pragma once
// The memory of the nodes of one decoded tree and of their array parts: the decoder takes each
// from one bump arena instead of one heap allocation each, and the arena goes when the last of
// them goes. They are released on any thread; only the decoder allocates, and only while it
// runs. A node kept after the rest of its tree is gone keeps the whole arena.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/memory/block_pool.h"

namespace AmfData::Internal {

// Full-size arena blocks kept between decodes, so that decoding one content table after another
// reuses memory instead of faulting fresh pages in from the system each time.
class ArenaBlockPool {
public:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    static ArenaBlockPool& Shared() {
        // Never destroyed: arenas may go at any time, exit included.
        static ArenaBlockPool* pool = new ArenaBlockPool();
        return *pool;
    }

    std::unique_ptr<std::byte[]> Take() {
        {
            std::lock_guard lock(_mutex);
            if (!_blocks.empty()) {
                std::unique_ptr<std::byte[]> block = std::move(_blocks.back());
                _blocks.pop_back();
                return block;
            }
        }
        return std::make_unique_for_overwrite<std::byte[]>(kBlockSize);
    }

    // The bytes of the blocks waiting for reuse.
    std::size_t KeptBytes() {
        std::lock_guard lock(_mutex);
        return _blocks.size() * kBlockSize;
    }

    void Give(std::unique_ptr<std::byte[]> block) {
        std::lock_guard lock(_mutex);
        if (_blocks.size() < kMaxKept) _blocks.push_back(std::move(block));
    }

private:
    // At most this many blocks (128 MiB) wait for reuse; the rest go back to the heap. Enough
    // for the tree of a 4 MB message to be decoded again without faulting a page in, and the
    // most an idle client keeps, and only after it has decoded a message that large.
    static constexpr std::size_t kMaxKept = 128;

    std::mutex _mutex;
    std::vector<std::unique_ptr<std::byte[]>> _blocks;
};

class NodeArena {
public:
    // The arena, held by the decoder until ReleaseDecoder. The first block of a small message's
    // tree shares the arena's own allocation, so that such a decode allocates once for both; the
    // arena's fields come out of that block, so that a command's allocation stays within the
    // sizes the thread's block pool keeps (up to 1 KiB) and costs no call into malloc.
    // `bytesPerInputByte`: what the tree is expected to take per byte of its input, which sizes
    // the first block.
    static NodeArena* Create(std::size_t inputSize, std::size_t bytesPerInputByte) {
        const std::size_t first = FirstBlock(inputSize, bytesPerInputByte);
        const std::size_t inlined = first <= kMaxInline ? first - sizeof(NodeArena) : 0;
        const std::size_t bytes = sizeof(NodeArena) + inlined;
        void* memory = Platform::Memory::AllocateBlock(bytes);
        return new (memory) NodeArena(first, inlined, bytes);
    }

    // Every piece of the arena is aligned to this, which nodes and parts need at most.
    static constexpr std::size_t kAlignment = 8;

    // Memory of a node or a part, counted off again by ReleaseNode; `count` pieces carved at
    // once may be counted off one by one or together.
    void* Allocate(std::size_t size, std::uint64_t count = 1) {
        _allocated += count;
        return Carve(size);
    }

    // Bytes that live as long as the arena and are never given back on their own (the decoded
    // texts, which the nodes of the arena point at).
    char* AllocateText(std::size_t size) { return static_cast<char*>(Carve(size)); }

    // The memory of `count` nodes (or parts) given back. Inside a ReleaseCascade the count-offs of
    // one arena gather on the releasing thread and are settled at once, instead of one atomic
    // step per node.
    void ReleaseNode(std::uint64_t count = 1) noexcept {
        if (TryReleaseInBatch(count)) return;
        Batch& batch = _batch;
        if (batch.Depth == 0) {
            Drop(count);
            return;
        }
        batch.Settle();
        batch.Arena = this;
        batch.Count += count;
    }

    // ReleaseNode's cheapest case alone, for a caller that has a slower way of its own: the
    // count-off joins this thread's batch when it gathers this arena's already.
    bool TryReleaseInBatch(std::uint64_t count = 1) noexcept {
        if (_batch.Depth == 0 || _batch.Arena != this) return false;
        _batch.Count += count;
        return true;
    }

    // The bytes carved so far, the unused ends of full blocks included.
    std::size_t UsedBytes() const noexcept {
        std::size_t bytes = _ownBytes - sizeof(NodeArena);
        for (const BlockHeader* header = _lastBlock; header != nullptr; header = header->Previous) {
            bytes += header->Size - sizeof(BlockHeader);
        }
        return bytes - _left;
    }

    // While the decoder runs; later growth of a decoded array goes to the heap.
    bool Open() const noexcept { return _open; }

    // Ends the decoder's hold: from now on the count is that of the live allocations.
    void ReleaseDecoder() noexcept {
        _open = false;
        // No other thread reaches the tree before its decode returns, so the hold ends without
        // an atomic read-modify-write; handing the tree over publishes the count with it.
        const std::uint64_t live = _count.load(std::memory_order_relaxed) - (kDecoderHold - _allocated);
        if (live == 0) {
            Free();
            return;
        }
        _count.store(live, std::memory_order_relaxed);
    }

    // Marks the release of a whole array: nodes counted off while one is active on this thread
    // settle when the outermost ends. Nothing is held past it, so an arena still goes as soon
    // as the last of its allocations does.
    class ReleaseCascade {
    public:
        ReleaseCascade() noexcept { ++_batch.Depth; }
        ~ReleaseCascade() {
            if (--_batch.Depth == 0) _batch.Settle();
        }
        ReleaseCascade(const ReleaseCascade&) = delete;
        ReleaseCascade& operator=(const ReleaseCascade&) = delete;
    };

private:
    struct Batch {
        NodeArena* Arena;
        std::uint64_t Count;
        int Depth;

        void Settle() noexcept {
            if (Arena == nullptr) return;
            NodeArena* arena = Arena;
            std::uint64_t count = Count;
            Arena = nullptr;
            Count = 0;
            arena->Drop(count);
        }
    };
    // Trivial, so that it needs no guard or exit-time destruction.
    static inline thread_local Batch _batch{nullptr, 0, 0};

    // While the decoder holds the arena, nodes given back never bring the count to zero; the
    // decoder counts its allocations without atomics and settles them once at the end.
    static constexpr std::uint64_t kDecoderHold = std::uint64_t{1} << 62;
    static constexpr std::size_t kMinBlock = 1024;
    static constexpr std::size_t kMaxBlock = ArenaBlockPool::kBlockSize;

    static constexpr std::size_t kMaxInline = 16 * 1024;

    static std::size_t FirstBlock(std::size_t inputSize, std::size_t bytesPerInputByte) {
        std::size_t size = kMinBlock;
        while (size < inputSize * bytesPerInputByte && size < kMaxBlock) size *= 2;
        return size;
    }

    NodeArena(std::size_t firstBlock, std::size_t inlined, std::size_t ownBytes)
        : _nextBlock(firstBlock), _ownBytes(ownBytes) {
        if (inlined == 0) return;
        _cursor = reinterpret_cast<std::byte*>(this + 1);
        _left = inlined;
        _nextBlock *= 2;
    }

    // Each piece is rounded up to whole alignment units, so the cursor stays aligned (blocks and
    // the arena's own size are aligned too) and no piece needs padding worked out.
    void* Carve(std::size_t size) {
        size = (size + kAlignment - 1) & ~(kAlignment - 1);
        if (size > _left) NewBlock(size);
        void* at = _cursor;
        _cursor += size;
        _left -= size;
        return at;
    }

    ~NodeArena() {
        for (BlockHeader* header = _lastBlock; header != nullptr;) {
            BlockHeader* previous = header->Previous;
            std::unique_ptr<std::byte[]> block(reinterpret_cast<std::byte*>(header));
            if (header->Size == kMaxBlock) ArenaBlockPool::Shared().Give(std::move(block));
            header = previous;
        }
    }

    // Each block starts with the link to the one before, so that keeping the list of blocks
    // takes no allocations of its own.
    struct BlockHeader {
        BlockHeader* Previous;
        std::size_t Size;
    };
    static_assert(sizeof(BlockHeader) % kAlignment == 0);

    // Out of line, so that the carving around it stays small enough to be inlined.
    [[gnu::noinline]] void NewBlock(std::size_t atLeast) {
        const std::size_t size = std::max(_nextBlock, atLeast + sizeof(BlockHeader));
        std::byte* block = size == kMaxBlock ? ArenaBlockPool::Shared().Take().release()
                                             : std::make_unique_for_overwrite<std::byte[]>(size).release();
        _lastBlock = new (block) BlockHeader{_lastBlock, size};
        _cursor = block + sizeof(BlockHeader);
        _left = size - sizeof(BlockHeader);
        if (_nextBlock < kMaxBlock) _nextBlock *= 2;
    }

    void Drop(std::uint64_t count) noexcept {
        if (_count.fetch_sub(count, std::memory_order_acq_rel) == count) Free();
    }

    void Free() noexcept {
        const std::size_t bytes = _ownBytes;
        this->~NodeArena();
        Platform::Memory::FreeBlock(static_cast<void*>(this), bytes);
    }

    BlockHeader* _lastBlock = nullptr;
    std::byte* _cursor = nullptr;
    std::size_t _left = 0;
    std::size_t _nextBlock;
    // The size of the arena's own allocation (its fields and the inlined first block).
    std::size_t _ownBytes;
    std::uint64_t _allocated = 0;
    bool _open = true;
    std::atomic<std::uint64_t> _count{kDecoderHold};
};

}  // namespace AmfData::Internal
