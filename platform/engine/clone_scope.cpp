#include "platform/engine/clone_scope.h"

#include "platform/engine/object.h"

namespace Platform::Engine {
namespace {

thread_local CloneScope* t_current = nullptr;

}  // namespace

CloneScope::CloneScope() : _previous(t_current) { t_current = this; }

CloneScope::~CloneScope() { Leave(); }

CloneScope* CloneScope::Current() noexcept { return t_current; }

void CloneScope::Leave() noexcept {
    if (!_active) return;
    _active = false;
    t_current = _previous;
}

void CloneScope::AddCopy(const Object& original, Object& copy) { _copies[&original] = &copy; }

void CloneScope::Note(std::weak_ptr<Object>& slot) { _references.insert(&slot); }

void CloneScope::Forget(std::weak_ptr<Object>& slot) noexcept { _references.erase(&slot); }

void CloneScope::Retarget() {
    // Retargeting assigns references: nothing of that is to be noted.
    Leave();
    for (std::weak_ptr<Object>* slot : _references) {
        const std::shared_ptr<Object> target = slot->lock();
        // A destroyed object is never copied; its references stay empty.
        if (!target || target->IsDestroyed()) continue;
        auto copy = _copies.find(target.get());
        if (copy != _copies.end()) *slot = copy->second->shared_from_this();
    }
    _references.clear();
}

}  // namespace Platform::Engine
