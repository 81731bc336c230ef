#pragma once
// The subscriber list behind subjects and reactive properties: observers are called in
// subscription order, and one may unsubscribe itself or others, or subscribe new ones, while a
// value is being delivered (a new observer sees the next value, not the current one).

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Platform::Reactive::Internal {

template <class T>
class ObserverList {
public:
    struct Entry {
        Observer<T> Target;
        bool Removed = false;
    };

    // The returned disposable holds the list weakly: it may outlive the subject.
    Disposable Add(const std::shared_ptr<ObserverList>& self, Observer<T> observer) {
        auto entry = std::make_shared<Entry>(Entry{std::move(observer), false});
        _entries.push_back(entry);
        std::weak_ptr<ObserverList> weakList = self;
        std::weak_ptr<Entry> weakEntry = entry;
        return MakeDisposable([weakList, weakEntry] {
            auto list = weakList.lock();
            auto e = weakEntry.lock();
            if (list && e) list->Remove(*e);
        });
    }

    template <class Call>
    void ForEach(Call&& call) {
        // A snapshot of the count: observers added during delivery start with the next value.
        ++_depth;
        const std::size_t count = _entries.size();
        try {
            for (std::size_t i = 0; i < count; ++i) {
                // Held locally: the observer may clear the list from inside its own callback.
                auto entry = _entries[i];
                if (!entry->Removed) call(entry->Target);
            }
        } catch (...) {
            Leave();
            throw;
        }
        Leave();
    }

    void Clear() {
        for (auto& e : _entries) e->Removed = true;
        _removed = _entries.size();
        Compact();
    }

    std::size_t Count() const { return _entries.size() - _removed; }

private:
    void Remove(Entry& entry) {
        if (entry.Removed) return;
        entry.Removed = true;
        ++_removed;
        Compact();
    }
    void Leave() {
        --_depth;
        Compact();
    }
    void Compact() {
        if (_depth > 0 || _removed == 0) return;
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->Removed; });
        _removed = 0;
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    std::size_t _removed = 0;
    int _depth = 0;
};

}  // namespace Platform::Reactive::Internal
