#pragma once
// The memory of the nodes of one decoded tree: the decoder takes every node from one bump arena
// instead of one heap allocation each, and the arena goes when the last of its nodes goes. Nodes
// are released on any thread; only the decoder allocates, and only while it runs. A node kept
// after the rest of its tree is gone keeps the whole arena.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

    void Give(std::unique_ptr<std::byte[]> block) {
        std::lock_guard lock(_mutex);
        if (_blocks.size() < kMaxKept) _blocks.push_back(std::move(block));
    }

private:
    // At most this many blocks (16 MB) wait for reuse; the rest go back to the heap.
    static constexpr std::size_t kMaxKept = 16;

    std::mutex _mutex;
    std::vector<std::unique_ptr<std::byte[]>> _blocks;
};

class NodeArena {
public:
    // The arena, held by the decoder until ReleaseDecoder.
    static NodeArena* Create(std::size_t inputSize) { return new NodeArena(inputSize); }

    void* Allocate(std::size_t size, std::size_t alignment) {
        std::size_t pad = Padding(alignment);
        if (pad + size > _left) {
            NewBlock(size + alignment);
            pad = Padding(alignment);
        }
        void* at = _cursor + pad;
        _cursor += pad + size;
        _left -= pad + size;
        ++_allocated;
        return at;
    }

    // One node's memory given back.
    void ReleaseNode() noexcept { Drop(1); }

    // Ends the decoder's hold: from now on the count is that of the live nodes.
    void ReleaseDecoder() noexcept { Drop(kDecoderHold - _allocated); }

private:
    // While the decoder holds the arena, nodes given back never bring the count to zero; the
    // decoder counts its allocations without atomics and settles them once at the end.
    static constexpr std::uint64_t kDecoderHold = std::uint64_t{1} << 62;
    static constexpr std::size_t kMinBlock = 1024;
    static constexpr std::size_t kMaxBlock = ArenaBlockPool::kBlockSize;

    explicit NodeArena(std::size_t inputSize) : _nextBlock(kMinBlock) {
        // A decoded tree takes several times the bytes it came from.
        while (_nextBlock < inputSize * 4 && _nextBlock < kMaxBlock) _nextBlock *= 2;
    }

    std::size_t Padding(std::size_t alignment) const {
        return (alignment - reinterpret_cast<std::uintptr_t>(_cursor) % alignment) % alignment;
    }

    ~NodeArena() {
        for (auto& [block, size] : _blocks) {
            if (size == kMaxBlock) ArenaBlockPool::Shared().Give(std::move(block));
        }
    }

    void NewBlock(std::size_t atLeast) {
        std::size_t size = std::max(_nextBlock, atLeast);
        if (size == kMaxBlock) {
            _blocks.emplace_back(ArenaBlockPool::Shared().Take(), size);
        } else {
            _blocks.emplace_back(std::make_unique_for_overwrite<std::byte[]>(size), size);
        }
        _cursor = _blocks.back().first.get();
        _left = size;
        if (_nextBlock < kMaxBlock) _nextBlock *= 2;
    }

    void Drop(std::uint64_t count) noexcept {
        if (_count.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
    }

    std::vector<std::pair<std::unique_ptr<std::byte[]>, std::size_t>> _blocks;
    std::byte* _cursor = nullptr;
    std::size_t _left = 0;
    std::size_t _nextBlock;
    std::uint64_t _allocated = 0;
    std::atomic<std::uint64_t> _count{kDecoderHold};
};

// Hands out arena memory to std::allocate_shared; copies are free, and the one deallocation of
// a node's block, the last step of its release, counts the node off.
template <class T>
class ArenaAllocator {
public:
    using value_type = T;

    explicit ArenaAllocator(NodeArena* arena) noexcept : _arena(arena) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) noexcept : _arena(other.Arena()) {}

    T* allocate(std::size_t count) { return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept { _arena->ReleaseNode(); }

    NodeArena* Arena() const noexcept { return _arena; }
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const noexcept {
        return _arena == other.Arena();
    }

private:
    NodeArena* _arena;
};

}  // namespace AmfData::Internal
