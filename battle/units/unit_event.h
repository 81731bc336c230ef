#pragma once
// A unit's own event with several listeners (buff rules come and go while the unit lives):
// raised in subscription order; a listener removed during a raise is not called afterwards.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ORV::Battle::Logic {

template <class... Args>
class UnitEvent {
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] std::uint32_t Subscribe(Callback callback) {
        _listeners.emplace_back(++_lastId, std::move(callback));
        return _lastId;
    }
    void Unsubscribe(std::uint32_t id) {
        for (auto& listener : _listeners) {
            if (listener.first == id) listener.second = nullptr;
        }
        if (_raising == 0) Compact();
    }
    void operator()(Args... args) {
        ++_raising;
        // By index: a listener may subscribe another while it runs.
        for (std::size_t i = 0; i < _listeners.size(); ++i) {
            if (_listeners[i].second) {
                Callback call = _listeners[i].second;
                call(args...);
            }
        }
        if (--_raising == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& listener : _listeners) count += listener.second ? 1 : 0;
        return count;
    }

private:
    void Compact() {
        std::erase_if(_listeners, [](const auto& listener) { return !listener.second; });
    }

    std::vector<std::pair<std::uint32_t, Callback>> _listeners;
    std::uint32_t _lastId = 0;
    std::int32_t _raising = 0;
};

}  // namespace ORV::Battle::Logic
