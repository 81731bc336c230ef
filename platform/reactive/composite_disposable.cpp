#include "platform/reactive/composite_disposable.h"

namespace Platform::Reactive {

void CompositeDisposable::Add(Disposable item) {
    if (!item) return;
    if (_disposed) {
        item.Dispose();
        return;
    }
    _items.push_back(std::move(item));
}

void CompositeDisposable::Clear() {
    // Swapped out first: an item's disposal may add to or clear this group.
    std::vector<Disposable> items;
    items.swap(_items);
    for (auto& item : items) item.Dispose();
    items.clear();
    // The storage comes back unless a disposal added to the group meanwhile.
    if (_items.empty()) _items.swap(items);
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

void CompositeDisposable::Renew() {
    Clear();
    _disposed = false;
}

}  // namespace Platform::Reactive
