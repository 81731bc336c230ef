#include "platform/di/di_container.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/game_object.h"

namespace Platform::DI {

void DiContainer::Store(std::type_index type, Binding binding, bool replace) {
    auto existing = _bindings.find(type);
    if (existing != _bindings.end() && !replace) {
        throw std::logic_error(std::string("Already bound in this context: ") + type.name());
    }
    binding.Order = existing != _bindings.end() ? existing->second.Order : _nextOrder++;
    if (existing == _bindings.end()) _order.push_back(type);
    const bool makeNow = _initialized && !binding.Transient && binding.Lazy == Laziness::NonLazy;
    _bindings.insert_or_assign(type, std::move(binding));
    if (makeNow) Make(type, _bindings.at(type));
}

bool DiContainer::HasBindingUntyped(std::type_index type) const {
    if (_bindings.count(type) > 0) return true;
    return _parent != nullptr && _parent->HasBindingUntyped(type);
}

std::shared_ptr<void> DiContainer::ResolveUntyped(std::type_index type) {
    auto found = _bindings.find(type);
    if (found == _bindings.end()) return _parent != nullptr ? _parent->ResolveUntyped(type) : nullptr;
    Binding& binding = found->second;
    if (!binding.Transient && binding.Instance) return binding.Instance;
    return Make(type, binding);
}

std::shared_ptr<void> DiContainer::Make(std::type_index type, Binding& binding) {
    if (binding.Resolving) throw std::logic_error(std::string("Circular dependency while resolving ") + type.name());
    binding.Resolving = true;
    std::shared_ptr<void> instance;
    try {
        instance = binding.Make(*this);
    } catch (...) {
        binding.Resolving = false;
        throw;
    }
    // The factory may have bound more, which can move the binding: look it up again.
    Binding& current = _bindings.at(type);
    current.Resolving = false;
    if (current.Transient) return instance;
    current.Instance = instance;
    if (!current.Alias && instance) current.Track(current);
    return instance;
}

void DiContainer::Enlist(std::size_t order, const std::shared_ptr<void>& keep, IInitializable* init,
                         Engine::ITickable* tick, Reactive::IDisposable* dispose) {
    if (init == nullptr && tick == nullptr && dispose == nullptr) return;
    Member member{order, keep, init, tick, dispose};
    auto at = std::upper_bound(_members.begin(), _members.end(), order,
                               [](std::size_t o, const Member& m) { return o < m.Order; });
    _members.insert(at, member);
    if (_initialized && init != nullptr) init->Initialize();
}

void DiContainer::Initialize() {
    if (_initialized || _disposed) return;
    // By index: a factory may bind more types, which appends to the order.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        auto found = _bindings.find(_order[i]);
        if (found == _bindings.end()) continue;
        Binding& binding = found->second;
        if (!binding.Transient && binding.Lazy == Laziness::NonLazy && !binding.Instance) Make(_order[i], binding);
    }
    _initialized = true;
    // Members are copied: an Initialize may make more services, which then initialise at once.
    auto members = _members;
    for (const auto& member : members) {
        if (member.Init != nullptr) member.Init->Initialize();
    }
}

void DiContainer::Tick() {
    if (!_initialized || _disposed) return;
    const std::size_t count = _members.size();
    for (std::size_t i = 0; i < count && i < _members.size(); ++i) {
        if (Engine::ITickable* tick = _members[i].Tick) tick->Tick();
    }
}

void DiContainer::Dispose() {
    if (_disposed) return;
    _disposed = true;
    auto members = std::move(_members);
    _members.clear();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->Dispose != nullptr) it->Dispose->Dispose();
    }
}

void DiContainer::InjectGameObject(Engine::GameObject& root) {
    for (auto* component : root.GetComponentsInChildren<Engine::Component>(true)) {
        if (auto* injectable = dynamic_cast<IInjectable*>(component)) injectable->Inject(*this);
    }
}

Engine::GameObject& DiContainer::InstantiatePrefab(const Engine::GameObject& original, Engine::Transform* parent) {
    return Engine::Instantiate(original, parent, [this](Engine::GameObject& copy) { InjectGameObject(copy); });
}

}  // namespace Platform::DI
