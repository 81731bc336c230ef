#pragma once
// Timers and promise callbacks that outlive an opening of a window: each is bound to the opening
// it was made in and does nothing once that opening has ended (the window closed or destroyed),
// so a late timer never acts on a later opening.

#include <functional>
#include <memory>
#include <utility>

namespace ORV::Battle::Views::Screens {

class OpeningGuard {
public:
    OpeningGuard() = default;
    OpeningGuard(const OpeningGuard&) {}
    OpeningGuard& operator=(const OpeningGuard&) = delete;
    ~OpeningGuard() { End(); }

    void Begin() {
        End();
        _alive = std::make_shared<bool>(true);
    }
    void End() {
        if (_alive) *_alive = false;
        _alive.reset();
    }
    bool IsOpen() const { return _alive && *_alive; }

    // The action, run only while the opening it was bound in lasts.
    template <class... Args>
    std::function<void(Args...)> Bind(std::function<void(Args...)> action) const {
        return [alive = _alive, action = std::move(action)](Args... args) {
            if (alive && *alive && action) action(args...);
        };
    }
    std::function<void()> Bind(std::function<void()> action) const { return Bind<>(std::move(action)); }

private:
    std::shared_ptr<bool> _alive;
};

}  // namespace ORV::Battle::Views::Screens
