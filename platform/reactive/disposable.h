#pragma once
// Subscriptions and other lifetimes are disposables kept by their owner; disposing ends them.
// Handed out as shared handles so that groups and owners can hold the same subscription.

#include <functional>
#include <memory>

namespace Platform::Reactive {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    // Idempotent: the second and later calls do nothing.
    virtual void Dispose() = 0;
};

using Disposable = std::shared_ptr<IDisposable>;

// A disposable that runs an action once, on the first Dispose.
Disposable MakeDisposable(std::function<void()> onDispose);

// A disposable that does nothing.
Disposable EmptyDisposable();

}  // namespace Platform::Reactive
