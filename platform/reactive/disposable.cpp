#include "platform/reactive/disposable.h"

#include "platform/reactive/composite_disposable.h"

namespace Platform::Reactive {
namespace {

class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        // Moved out first so that a re-entrant Dispose from inside the action is a no-op.
        auto action = std::move(_action);
        _action = nullptr;
        if (action) action();
    }

private:
    std::function<void()> _action;
};

}  // namespace

void Disposable::AddTo(CompositeDisposable& group) && { group.Add(std::move(*this)); }

Disposable MakeDisposable(std::function<void()> onDispose) {
    return Disposable(std::make_shared<ActionDisposable>(std::move(onDispose)));
}

Disposable EmptyDisposable() { return Disposable(); }

}  // namespace Platform::Reactive
