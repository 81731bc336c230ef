#pragma once
// A disposable group: the lifetimes of one owner (an open screen, an enabled view, a service),
// disposed together in the order they were added. Adding to a disposed group disposes at once.
// Subscriptions reach it by `.AddTo(group)`; a component's group is disposed with the component.
// The storage of its items is kept across Clear and Renew, so a group reused every frame
// allocates only while it grows.

#include <vector>

#include "platform/reactive/disposable.h"

namespace Platform::Reactive {

class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override { Dispose(); }

    void Add(Disposable item);
    // Disposes every item and empties the group; the group stays usable.
    void Clear();
    // Disposes every item; later additions are disposed as they arrive.
    void Dispose() override;
    // Makes a disposed group fresh again in place: empty and taking additions, its storage
    // kept. Whoever still holds it as the old lifetime sees the new one instead, so only its
    // owner renews it (a view re-enabled, a screen reopened).
    void Renew();

    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace Platform::Reactive
