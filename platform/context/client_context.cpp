#include "platform/context/client_context.h"

#include <algorithm>
#include <mutex>

namespace Platform {
namespace {

// The innermost scope of this thread.
thread_local ClientContext::Scope* t_top = nullptr;

// Guards every context's list of scopes: a context may be destroyed on one thread while it is
// current on another.
std::mutex& ScopesLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

ClientContext::ClientContext() = default;

ClientContext::~ClientContext() {
    // A slot's destructor may reach the context again and make a slot; that one goes too.
    while (!_slots.empty()) {
        Slot slot = std::move(_slots.back());
        _slots.pop_back();
        _byId[slot.Id] = nullptr;
        slot.Value.reset();
    }
    std::lock_guard lock(ScopesLock());
    for (Scope* scope : _scopes) scope->_context.store(nullptr, std::memory_order_release);
}

ClientContext& ClientContext::Current() {
    for (Scope* scope = t_top; scope != nullptr; scope = scope->_below) {
        if (ClientContext* context = scope->_context.load(std::memory_order_acquire)) return *context;
    }
    return ProcessDefault();
}

ClientContext& ClientContext::ProcessDefault() {
    static ClientContext* const context = new ClientContext;
    return *context;
}

std::size_t ClientContext::NextSlotId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void ClientContext::Store(std::size_t id, void* raw, std::shared_ptr<void> owned) {
    if (_byId.size() <= id) _byId.resize(id + 1, nullptr);
    _byId[id] = raw;
    _slots.push_back(Slot{id, std::move(owned)});
}

const std::shared_ptr<void>& ClientContext::Owned(std::size_t id) const {
    const auto found = std::find_if(_slots.begin(), _slots.end(), [id](const Slot& slot) { return slot.Id == id; });
    return found->Value;
}

ClientContext::Scope::Scope(ClientContext& context) : _context(&context), _below(t_top) {
    {
        std::lock_guard lock(ScopesLock());
        context._scopes.push_back(this);
    }
    if (_below != nullptr) _below->_above = this;
    t_top = this;
}

ClientContext::Scope::~Scope() {
    {
        std::lock_guard lock(ScopesLock());
        if (ClientContext* context = _context.load(std::memory_order_relaxed)) std::erase(context->_scopes, this);
    }
    if (_above != nullptr) _above->_below = _below;
    if (_below != nullptr) _below->_above = _above;
    if (t_top == this) t_top = _below;
}

}  // namespace Platform
