/*
 * Type-erases a callable into a byte buffer plus a pointer to a table of four functions made for
 * its type. The constructor picks the in-place or the heap table, and calls, copies, moves and
 * destruction then go through it without knowing the type. A null table pointer is the empty
 * state, in which the buffer holds nothing to destroy.
 */
#pragma once
// A copyable callable like std::function, holding any callable of up to Capacity bytes in place.
// libstdc++'s std::function keeps only trivially copyable callables of 16 bytes in place, so a
// callback holding a weak reference costs an allocation each; outcome callbacks on hot paths
// use this instead. Larger callables go on the heap.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace ORV::Project::Utils {

template <class Signature, std::size_t Capacity = 32>
class InlineFunction;

namespace Detail {
template <class T>
struct IsStdFunction : std::false_type {};
// Singled out because an empty std::function is itself an object and would otherwise be stored as
// a non-empty callable.
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};
}  // namespace Detail

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // Excluding its own type keeps this template from taking over copies of a non-const
    // InlineFunction.
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>)
    InlineFunction(F&& callable) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || Detail::IsStdFunction<D>::value) {
            if (!callable) return;
        }
        if constexpr (InPlace<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(callable));
            _ops = &PlacedOps<D>;
        } else {
            ::new (static_cast<void*>(_storage)) D*(new D(std::forward<F>(callable)));
            // The buffer now holds just a D*, so Capacity must be at least the size of a pointer.
            _ops = &HeapOps<D>;
        }
    }

    InlineFunction(const InlineFunction& other) {
        if (other._ops) other._ops->Copy(_storage, other._storage);
        _ops = other._ops;
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other._ops) other._ops->Move(_storage, other._storage);
        // Move has already ended the source's hold on the callable, so its table pointer is
        // cleared to keep its destructor from destroying it again.
        _ops = std::exchange(other._ops, nullptr);
    }
    InlineFunction& operator=(const InlineFunction& other) {
        // Copies into a temporary first, so a copy that throws leaves this function as it was.
        if (this != &other) *this = InlineFunction(other);
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this == &other) return *this;
        // Move builds into raw storage, so the old callable has to go first; on self-assignment
        // that would destroy the source, hence the check above.
        Reset();
        if (other._ops) other._ops->Move(_storage, other._storage);
        _ops = std::exchange(other._ops, nullptr);
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->Invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*Invoke)(void*, Args&&...);
        // Instantiated for each stored type, so a move-only callable does not compile.
        void (*Copy)(void*, const void*);
        // Moves the callable into raw storage and destroys the source.
        void (*Move)(void*, void*) noexcept;
        void (*Destroy)(void*) noexcept;
    };

    // A type whose move may throw goes on the heap, since a throw inside the noexcept Move would
    // end the program; there a move just hands over a pointer.
    template <class D>
    static constexpr bool InPlace = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static constexpr Ops PlacedOps = {
        [](void* self, Args&&... args) -> R { return std::invoke(*static_cast<D*>(self), std::forward<Args>(args)...); },
        [](void* to, const void* from) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* self) noexcept { static_cast<D*>(self)->~D(); },
    };
    template <class D>
    static constexpr Ops HeapOps = {
        [](void* self, Args&&... args) -> R { return std::invoke(**static_cast<D**>(self), std::forward<Args>(args)...); },
        [](void* to, const void* from) { ::new (to) D*(new D(**static_cast<D* const*>(from))); },
        [](void* to, void* from) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
        [](void* self) noexcept { delete *static_cast<D**>(self); },
    };

    void Reset() noexcept {
        // Cleared before Destroy runs, so code reached from the callable's destructor sees an
        // empty function.
        if (_ops) std::exchange(_ops, nullptr)->Destroy(_storage);
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity]{};
    const Ops* _ops = nullptr;
};

}  // namespace ORV::Project::Utils
