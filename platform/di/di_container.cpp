#include "platform/di/di_container.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace Platform::DI {
namespace {

// One service's failure is its own: logged with its type and the call, never past the container.
template <class Call>
void Guarded(const std::string& service, const char* what, Call&& call) noexcept {
    try {
        try {
            call();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Exception in ") + what + " of " + service + ": " + e.what());
        } catch (...) {
            Log::Exception(std::string("Exception in ") + what + " of " + service + ": unknown exception");
        }
    } catch (...) {
        // The log itself failed (out of memory): nothing left to tell.
    }
}

}  // namespace

DiContainer::~DiContainer() {
    Dispose();
    // Released newest first: a service made on top of others may reach them from its destructor,
    // and the bindings' own order (a hash map's) would free them first.
    for (auto& entry : _bindings) entry.second.Instance.reset();
    while (!_made.empty()) _made.pop_back();
}

void DiContainer::Store(std::type_index type, Binding binding, bool replace) {
    auto existing = _bindings.find(type);
    if (existing != _bindings.end() && !replace) {
        throw std::logic_error("Already bound in this context: " + TypeName(type));
    }
    if (existing != _bindings.end() && existing->second.Instance && !existing->second.Alias &&
        !existing->second.Transient) {
        const std::shared_ptr<void> old = existing->second.Instance;
        // Interfaces that resolved to the old instance resolve again, to the new one.
        for (auto& entry : _bindings) {
            if (entry.second.Alias && entry.second.Instance.get() == old.get()) entry.second.Instance.reset();
        }
        existing->second.Instance.reset();
        // The container lets go of it; whoever still holds it keeps it.
        if (const auto made = std::find(_made.begin(), _made.end(), old); made != _made.end()) _made.erase(made);
        // Its Dispose may bind or resolve: look the binding up again afterwards.
        Retire(old);
        existing = _bindings.find(type);
    }
    binding.Order = existing != _bindings.end() ? existing->second.Order : _nextOrder++;
    if (existing == _bindings.end()) _order.push_back(type);
    const bool makeNow = _initialized && !binding.Transient && binding.Lazy == Laziness::NonLazy;
    _bindings.insert_or_assign(type, std::move(binding));
    if (makeNow) Make(type, _bindings.at(type));
}

void DiContainer::UnbindUntyped(std::type_index type) {
    const auto found = _bindings.find(type);
    if (found == _bindings.end()) return;
    if (!found->second.Alias && found->second.Instance) {
        if (const auto made = std::find(_made.begin(), _made.end(), found->second.Instance); made != _made.end())
            _made.erase(made);
    }
    _bindings.erase(found);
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
    if (binding.Resolving) throw std::logic_error("Circular dependency while resolving " + TypeName(type));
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
    if (!current.Alias && instance) {
        _made.push_back(instance);
        current.Track(current);
    }
    return instance;
}

void DiContainer::Enlist(Member member) {
    auto shared = std::make_shared<Member>(std::move(member));
    auto at = std::upper_bound(_members.begin(), _members.end(), shared->Order,
                               [](std::size_t o, const std::shared_ptr<Member>& m) { return o < m->Order; });
    _members.insert(at, shared);
    if (_initialized && shared->Init != nullptr) shared->Init->Initialize();
}

void DiContainer::Retire(const std::shared_ptr<void>& instance) {
    auto found = std::find_if(_members.begin(), _members.end(),
                              [&](const std::shared_ptr<Member>& m) { return m->Keep.get() == instance.get(); });
    if (found == _members.end()) return;
    const std::shared_ptr<Member> member = *found;
    _members.erase(found);
    if (member->Dispose != nullptr) Guarded(member->Name, "Dispose", [&] { member->Dispose->Dispose(); });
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
        if (member->Init != nullptr) member->Init->Initialize();
    }
}

template <class Interface>
void DiContainer::TickEach(Interface* Member::*slot, void (Interface::*call)(), const char* what) {
    if (!_initialized || _disposed) return;
    // Walked by binding order rather than by index: a call may make, rebind or drop services,
    // which moves the others in the list.
    std::size_t i = 0;
    while (i < _members.size()) {
        const std::shared_ptr<Member> member = _members[i];
        if (Interface* target = (*member).*slot) {
            Guarded(member->Name, what, [&] { (target->*call)(); });
            if (_disposed) return;
        }
        i = static_cast<std::size_t>(
            std::upper_bound(_members.begin(), _members.end(), member->Order,
                             [](std::size_t o, const std::shared_ptr<Member>& m) { return o < m->Order; }) -
            _members.begin());
    }
}

void DiContainer::Tick() { TickEach(&Member::Tick, &Engine::ITickable::Tick, "Tick"); }

void DiContainer::LateTick() { TickEach(&Member::LateTick, &ILateTickable::LateTick, "LateTick"); }

void DiContainer::Dispose() {
    if (_disposed) return;
    _disposed = true;
    auto members = std::move(_members);
    _members.clear();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        const Member& member = **it;
        if (member.Dispose != nullptr) Guarded(member.Name, "Dispose", [&] { member.Dispose->Dispose(); });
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
