#pragma once
// Subscriptions and other lifetimes. IDisposable is what can be ended (a subscription, a group,
// a service); Disposable is the owned handle that Subscribe returns: it ends its subscription
// when it is destroyed, so whoever keeps it decides how long the subscription lives. Hand it to
// its owner with AddTo, or mark it with Forever when it is meant to last as long as its stream.

#include <concepts>
#include <functional>
#include <memory>

namespace Platform::Reactive {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Idempotent: the second and later calls do nothing.
    virtual void Dispose() = 0;
};

class CompositeDisposable;

// An owner whose lifetime ends its subscriptions: it exposes its group as Disposables().
template <class Owner>
concept DisposableOwner = requires(Owner& owner) {
    { owner.Disposables() } -> std::same_as<CompositeDisposable&>;
};

class [[nodiscard]] Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::shared_ptr<IDisposable> target) : _target(std::move(target)) {}
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    Disposable(Disposable&& other) noexcept : _target(std::move(other._target)) {}
    // The subscription held so far ends first; assigning a handle to itself does nothing.
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            _target = std::move(other._target);
        }
        return *this;
    }
    ~Disposable() { Dispose(); }

    // Ends the subscription now; later calls, and the destructor, do nothing.
    void Dispose() {
        auto target = std::move(_target);
        if (target) target->Dispose();
    }

    // True while the handle still holds a subscription it has not ended.
    explicit operator bool() const { return _target != nullptr; }

    // Moves the subscription into the group: it ends when the group is disposed.
    void AddTo(CompositeDisposable& group) &&;
    // From a component: `.AddTo(this)`; it ends when the owner is destroyed.
    template <DisposableOwner Owner>
    void AddTo(Owner* owner) && {
        std::move(*this).AddTo(owner->Disposables());
    }

    // Lets go without ending: the subscription lasts as long as its stream.
    void Forever() && { _target.reset(); }

private:
    std::shared_ptr<IDisposable> _target;
};

// A handle that runs an action once, when it is disposed or destroyed.
Disposable MakeDisposable(std::function<void()> onDispose);

// A handle that holds nothing.
Disposable EmptyDisposable();

}  // namespace Platform::Reactive
