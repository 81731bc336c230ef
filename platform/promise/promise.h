#pragma once
// A single-threaded promise: pending, then resolved with a value or rejected with an exception,
// once. Continuations run synchronously, on the thread that settles the promise (the main
// thread), or at once when attached to a settled promise. An exception thrown inside a
// continuation rejects the promise that the continuation returned; it never escapes into the
// caller of Resolve or Reject, so nothing reaches the frame loop. A rejected promise that
// nobody ever handled is logged when its last holder lets it go.
//
//   WaitSeconds(0.5f).Then([] { return PlayOnce(animation, "hide"); }).Finally([] { Close(); });

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/memory/block_pool.h"

namespace Platform::Promises {

enum class PromiseState { Pending, Resolved, Rejected };

template <class T = void>
class Promise;

namespace Internal {

struct Nothing {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Nothing, T>;

template <class R>
struct PromiseOf {
    using Type = Promise<R>;
    static constexpr bool IsPromise = false;
};
template <class U>
struct PromiseOf<Promise<U>> {
    using Type = Promise<U>;
    static constexpr bool IsPromise = true;
};

void LogUnhandledRejection(const std::exception_ptr& error);

}  // namespace Internal

template <class T>
class Promise {
    using Stored = Internal::Stored<T>;

    struct State;

    // What waits for a pending promise, in the order it was attached; taken from the block
    // pool, as the state is, so that the promises of every frame cost no heap allocation.
    struct Continuation {
        Continuation* Next = nullptr;
        virtual ~Continuation() = default;
        virtual void Run(State& s) = 0;
        static void* operator new(std::size_t size) { return Memory::AllocateBlock(size); }
        static void operator delete(void* p, std::size_t size) noexcept { Memory::FreeBlock(p, size); }
    };
    template <class F>
    struct ContinuationOf final : Continuation {
        F Fn;
        explicit ContinuationOf(F fn) : Fn(std::move(fn)) {}
        void Run(State& s) override { Fn(s); }
    };

    struct State {
        PromiseState Status = PromiseState::Pending;
        std::optional<Stored> Value;
        std::exception_ptr Error;
        Continuation* First = nullptr;
        Continuation* Last = nullptr;
        bool Handled = false;
        ~State() {
            DropFrom(First);
            if (Status == PromiseState::Rejected && !Handled) Internal::LogUnhandledRejection(Error);
        }
    };

    static void DropFrom(Continuation* node) noexcept {
        while (node != nullptr) delete std::exchange(node, node->Next);
    }

public:
    using ValueType = T;

    // A new pending promise.
    Promise() : _state(std::allocate_shared<State>(Memory::PoolAllocator<State>())) {}

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Promise Resolved(U value) {
        Promise p;
        p.Resolve(std::move(value));
        return p;
    }
    static Promise Resolved()
        requires std::is_void_v<T>
    {
        Promise p;
        p.Resolve();
        return p;
    }
    static Promise Rejected(std::exception_ptr error) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }

    // Settling a promise that is not pending throws std::logic_error.
    template <class U = T>
        requires(!std::is_void_v<U>)
    void Resolve(U value) const {
        Settle(PromiseState::Resolved, Stored(std::move(value)), nullptr);
    }
    void Resolve() const
        requires std::is_void_v<T>
    {
        Settle(PromiseState::Resolved, Stored{}, nullptr);
    }
    void Reject(std::exception_ptr error) const { Settle(PromiseState::Rejected, std::nullopt, std::move(error)); }
    template <class E>
        requires(!std::is_same_v<std::decay_t<E>, std::exception_ptr>)
    void Reject(E error) const {
        Reject(std::make_exception_ptr(std::move(error)));
    }

    PromiseState CurrentState() const { return _state->Status; }
    bool IsPending() const { return _state->Status == PromiseState::Pending; }
    bool IsResolved() const { return _state->Status == PromiseState::Resolved; }
    bool IsRejected() const { return _state->Status == PromiseState::Rejected; }
    // The value of a resolved promise (throws std::logic_error otherwise).
    template <class U = T>
        requires(!std::is_void_v<U>)
    const U& Value() const {
        if (!IsResolved()) throw std::logic_error("The promise is not resolved");
        return *_state->Value;
    }
    std::exception_ptr Error() const { return _state->Error; }

    // onResolved takes the value (nothing for Promise<void>) and returns a value, nothing, or
    // a promise to wait for. The result is a promise of what it returns; a rejection passes
    // through untouched.
    template <class F>
    auto Then(F onResolved) const {
        using R = std::remove_cvref_t<decltype(Call(onResolved, std::declval<const State&>()))>;
        using Next = typename Internal::PromiseOf<R>::Type;
        Next next;
        Subscribe([next, f = std::move(onResolved)](State& s) mutable {
            if (s.Status == PromiseState::Rejected) {
                next.Reject(s.Error);
                return;
            }
            Complete<R>(next, [&]() -> R { return Call(f, s); });
        });
        return next;
    }

    // onRejected takes the exception and recovers: it returns a value of T (nothing for
    // Promise<void>) or a Promise<T>. A resolution passes through untouched.
    template <class F>
    Promise Catch(F onRejected) const {
        using R = std::invoke_result_t<F&, std::exception_ptr>;
        static_assert(std::is_same_v<typename Internal::PromiseOf<R>::Type, Promise>,
                      "a Catch handler gives the promise's own kind of value");
        Promise next;
        Subscribe([next, f = std::move(onRejected)](State& s) mutable {
            if (s.Status == PromiseState::Resolved) {
                next.Forward(s);
                return;
            }
            Complete<R>(next, [&]() -> R { return f(s.Error); });
        });
        return next;
    }

    // Runs on either outcome; the result settles as this promise did, unless the action throws.
    template <class F>
    Promise Finally(F action) const {
        Promise next;
        Subscribe([next, f = std::move(action)](State& s) mutable {
            try {
                f();
            } catch (...) {
                next.Reject(std::current_exception());
                return;
            }
            next.Forward(s);
        });
        return next;
    }

    // Resolved when every promise is, with their values in order; rejected with the first
    // rejection. An empty list gives a resolved promise.
    static auto All(const std::vector<Promise>& promises) {
        using Result = std::conditional_t<std::is_void_v<T>, Promise<>, Promise<std::vector<Stored>>>;
        Result all;
        if (promises.empty()) {
            ResolveAll(all, std::vector<Stored>());
            return all;
        }
        struct Shared {
            std::vector<std::optional<Stored>> Values;
            std::size_t Left;
        };
        auto shared = std::make_shared<Shared>(Shared{std::vector<std::optional<Stored>>(promises.size()), promises.size()});
        for (std::size_t i = 0; i < promises.size(); ++i) {
            promises[i].Subscribe([all, shared, i](State& s) {
                if (!all.IsPending()) {
                    s.Handled = true;
                    return;
                }
                if (s.Status == PromiseState::Rejected) {
                    all.Reject(s.Error);
                    return;
                }
                shared->Values[i] = s.Value;
                if (--shared->Left > 0) return;
                std::vector<Stored> values;
                values.reserve(shared->Values.size());
                for (auto& v : shared->Values) values.push_back(std::move(*v));
                ResolveAll(all, std::move(values));
            });
        }
        return all;
    }

    // Settles as the first of the promises to settle. An empty list never settles.
    static Promise Race(const std::vector<Promise>& promises) {
        Promise race;
        for (const auto& p : promises) {
            p.Subscribe([race](State& s) {
                if (race.IsPending()) race.Forward(s);
            });
        }
        return race;
    }

private:
    template <class>
    friend class Promise;

    template <class F>
    static decltype(auto) Call(F& f, const State& s) {
        if constexpr (std::is_void_v<T>) {
            (void)s;
            return f();
        } else {
            return f(*s.Value);
        }
    }

    // Settles `next` from the result of `produce`, or rejects it with what `produce` throws.
    template <class R, class Next, class Produce>
    static void Complete(const Next& next, Produce&& produce) {
        try {
            if constexpr (std::is_void_v<R>) {
                produce();
                next.Resolve();
            } else if constexpr (Internal::PromiseOf<R>::IsPromise) {
                R inner = produce();
                inner.Subscribe([next](typename R::State& s) { next.Forward(s); });
            } else {
                next.Resolve(produce());
            }
        } catch (...) {
            next.Reject(std::current_exception());
        }
    }

    template <class All, class Values>
    static void ResolveAll(const All& all, Values&& values) {
        if constexpr (std::is_void_v<T>) {
            (void)values;
            all.Resolve();
        } else {
            all.Resolve(std::forward<Values>(values));
        }
    }

    void Forward(const State& s) const {
        if (s.Status == PromiseState::Rejected) {
            Reject(s.Error);
        } else if constexpr (std::is_void_v<T>) {
            Resolve();
        } else {
            Resolve(*s.Value);
        }
    }

    template <class F>
    void Subscribe(F continuation) const {
        _state->Handled = true;
        if (_state->Status != PromiseState::Pending) {
            continuation(*_state);
            return;
        }
        Continuation* node = new ContinuationOf<F>(std::move(continuation));
        if (_state->Last != nullptr) {
            _state->Last->Next = node;
        } else {
            _state->First = node;
        }
        _state->Last = node;
    }

    void Settle(PromiseState status, std::optional<Stored> value, std::exception_ptr error) const {
        if (_state->Status != PromiseState::Pending) {
            throw std::logic_error("A promise can be settled only once");
        }
        // Held: a continuation may drop the last other reference to this promise.
        auto state = _state;
        state->Status = status;
        state->Value = std::move(value);
        state->Error = std::move(error);
        Continuation* node = std::exchange(state->First, nullptr);
        state->Last = nullptr;
        while (node != nullptr) {
            Continuation* current = std::exchange(node, node->Next);
            try {
                current->Run(*state);
            } catch (...) {
                delete current;
                DropFrom(node);
                throw;
            }
            delete current;
        }
    }

    std::shared_ptr<State> _state;
};

}  // namespace Platform::Promises
