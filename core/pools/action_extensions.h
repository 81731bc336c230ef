#pragma once
// Null-tolerant callback invokers: run a callback only when it is set. Used wherever a callback
// is optional (pool activators, screen and effect callbacks). A failing callback is not caught.

#include <functional>
#include <utility>

namespace ORV::Project::ActionExtensions {

template <class... Args, class... Passed>
void SafeInvoke(const std::function<void(Args...)>& action, Passed&&... args) {
    if (action) action(std::forward<Passed>(args)...);
}

// A function returning a value gives the type's default value when not set.
template <class R>
    requires(!std::is_void_v<R>)
R SafeInvoke(const std::function<R()>& function) {
    return function ? function() : R{};
}

// A sequence runs its set elements in order; unset elements are skipped.
template <class Sequence, class... Passed>
    requires requires(const Sequence& s) { s.begin(); s.end(); }
void SafeInvoke(const Sequence& actions, Passed&&... args) {
    for (const auto& action : actions) {
        if (action) action(args...);
    }
}

}  // namespace ORV::Project::ActionExtensions
