#pragma once
// A move-only callable of no arguments whose captures live in a block of the pool, so that
// callbacks made and dropped every frame (tween callbacks holding a promise, say) cost no heap
// allocation once the pool has warmed up, whatever they capture. An empty one, or one made from
// an empty function, tests false; calling it then does nothing.

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/memory/block_pool.h"

namespace Platform::Memory {

class PooledAction {
public:
    PooledAction() noexcept = default;
    PooledAction(std::nullptr_t) noexcept {}
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, PooledAction> && std::is_invocable_v<D&>)
    PooledAction(F&& action) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (action == nullptr) return;
        } else if constexpr (requires(const D& d) { d == nullptr; }) {
            if (action == nullptr) return;
        }
        _target = new Holder<D>(std::forward<F>(action));
    }
    PooledAction(PooledAction&& other) noexcept : _target(std::exchange(other._target, nullptr)) {}
    PooledAction& operator=(PooledAction&& other) noexcept {
        if (this != &other) {
            delete _target;
            _target = std::exchange(other._target, nullptr);
        }
        return *this;
    }
    PooledAction(const PooledAction&) = delete;
    PooledAction& operator=(const PooledAction&) = delete;
    ~PooledAction() { delete _target; }

    explicit operator bool() const noexcept { return _target != nullptr; }
    void operator()() const {
        if (_target != nullptr) _target->Call();
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual void Call() = 0;
        static void* operator new(std::size_t size) { return AllocateBlock(size); }
        static void operator delete(void* p, std::size_t size) noexcept { FreeBlock(p, size); }
    };
    template <class D>
    struct Holder final : Target {
        static_assert(alignof(D) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the pool aligns as operator new does");
        template <class F>
        explicit Holder(F&& action) : Action(std::forward<F>(action)) {}
        void Call() override { Action(); }
        D Action;
    };

    Target* _target = nullptr;
};

}  // namespace Platform::Memory
