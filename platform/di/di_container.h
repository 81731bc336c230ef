#pragma once
// The dependency-injection container of one context (project, main, scene). Bindings are
// explicit: a factory builds a service from the container, passing its collaborators to its
// constructor, and an installer is a plain function that binds. A lookup that the context lacks
// goes to the parent context. The container also keeps the lifecycle lists of the services it
// made or was given: initializables, tickables, late tickables and disposables (Initialize,
// Tick, LateTick, Dispose). A service whose Tick, LateTick or Dispose throws is logged by its
// type name and the others still run.
//
//   container.BindSingle<IServerClock>([](DiContainer& c) {
//       return std::make_shared<ServerClock>(c.Resolve<ITimeSource>());
//   });

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/di/initializable.h"
#include "platform/di/injectable.h"
#include "platform/di/late_tickable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/disposable.h"
#include "platform/types/type_name.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Platform::DI {

enum class Laziness {
    Lazy,     // made on first Resolve
    NonLazy,  // made by Initialize, in binding order
};

class DiContainer final : public Engine::ITickable {
public:
    using Installer = std::function<void(DiContainer&)>;
    template <class T>
    using Factory = std::function<std::shared_ptr<T>(DiContainer&)>;

    explicit DiContainer(DiContainer* parent = nullptr) : _parent(parent) {}
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;
    // Never throws: Dispose logs what a service's Dispose throws.
    ~DiContainer() override;

    DiContainer* Parent() const { return _parent; }

    void Install(const Installer& installer) { installer(*this); }

    // One instance per context, made by `make`. Binding a type twice in one context throws
    // std::logic_error; Rebind replaces.
    template <class T>
    void BindSingle(Factory<T> make, Laziness laziness = Laziness::Lazy) {
        Add<T>(std::move(make), laziness, false);
    }
    template <class T>
    void BindInstance(std::shared_ptr<T> instance) {
        Add<T>(Given(std::move(instance)), Laziness::NonLazy, false);
    }
    // A new instance on every Resolve (not in the lifecycle lists: the caller owns it).
    template <class T>
    void BindFactory(Factory<T> make) {
        AddTransient<T>(std::move(make), false);
    }
    // The same single instance also under the interface I (T derives from I).
    template <class I, class T>
    void BindInterface() {
        Add<I>([](DiContainer& c) -> std::shared_ptr<I> { return c.Resolve<T>(); }, Laziness::Lazy, false, true);
    }

    // Replaces the binding of T in this context. An instance already made leaves the lifecycle
    // lists and is disposed before the new one is made (its holders keep the object).
    template <class T>
    void RebindInstance(std::shared_ptr<T> instance) {
        Add<T>(Given(std::move(instance)), Laziness::NonLazy, true);
    }
    template <class T>
    void RebindSingle(Factory<T> make, Laziness laziness = Laziness::Lazy) {
        Add<T>(std::move(make), laziness, true);
    }
    template <class T>
    void Unbind() {
        UnbindUntyped(typeid(T));
    }

    // Throws std::runtime_error naming the type when neither this context nor a parent binds T.
    template <class T>
    std::shared_ptr<T> Resolve() {
        auto found = TryResolve<T>();
        if (!found) throw std::runtime_error("Unable to resolve " + TypeName<T>());
        return found;
    }
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveUntyped(typeid(T)));
    }
    template <class T>
    bool HasBinding() const {
        return HasBindingUntyped(typeid(T));
    }

    // Makes the non-lazy services in binding order, then initialises every service made so
    // far in binding order. Services made later are initialised as they are made.
    void Initialize();
    // Ticks the tickable services in binding order.
    void Tick() override;
    // The same for the late tickable services.
    void LateTick();
    // Disposes the disposable services in reverse binding order, once.
    void Dispose();
    bool IsInitialized() const { return _initialized; }
    bool IsDisposed() const { return _disposed; }

    // Instantiates `original` under `parent` and injects every injectable component of the
    // copy before any of its hooks runs; the copy then takes the template's active state.
    Engine::GameObject& InstantiatePrefab(const Engine::GameObject& original, Engine::Transform* parent = nullptr);
    // Injects every injectable component of the subtree, in pre-order.
    void InjectGameObject(Engine::GameObject& root);

private:
    struct Binding {
        std::function<std::shared_ptr<void>(DiContainer&)> Make;
        std::shared_ptr<void> Instance;
        bool Transient = false;
        bool Alias = false;
        bool Resolving = false;
        Laziness Lazy = Laziness::Lazy;
        std::size_t Order = 0;
        // The lifecycle views of the instance (nullptr where it has none).
        std::function<void(Binding&)> Track;
    };
    struct Member {
        std::size_t Order = 0;
        std::shared_ptr<void> Keep;
        // The readable name of the instance's own type, for the log.
        std::string Name;
        IInitializable* Init = nullptr;
        Engine::ITickable* Tick = nullptr;
        ILateTickable* LateTick = nullptr;
        Reactive::IDisposable* Dispose = nullptr;
    };

    template <class T>
    static Factory<T> Given(std::shared_ptr<T> instance) {
        return [instance](DiContainer&) { return instance; };
    }
    template <class T>
    void Add(Factory<T> make, Laziness laziness, bool replace, bool alias = false) {
        Binding binding;
        binding.Make = [make = std::move(make)](DiContainer& c) { return std::static_pointer_cast<void>(make(c)); };
        binding.Lazy = laziness;
        binding.Alias = alias;
        binding.Track = [this](Binding& b) {
            T* typed = static_cast<T*>(b.Instance.get());
            Member member;
            member.Init = Cast<IInitializable>(typed);
            member.Tick = Cast<Engine::ITickable>(typed);
            member.LateTick = Cast<ILateTickable>(typed);
            member.Dispose = Cast<Reactive::IDisposable>(typed);
            if (!member.Init && !member.Tick && !member.LateTick && !member.Dispose) return;
            member.Order = b.Order;
            member.Keep = b.Instance;
            if constexpr (std::is_polymorphic_v<T>) {
                const T& instance = *typed;
                member.Name = TypeName(typeid(instance));
            } else {
                member.Name = TypeName<T>();
            }
            Enlist(std::move(member));
        };
        Store(typeid(T), std::move(binding), replace);
    }
    template <class T>
    void AddTransient(Factory<T> make, bool replace) {
        Binding binding;
        binding.Make = [make = std::move(make)](DiContainer& c) { return std::static_pointer_cast<void>(make(c)); };
        binding.Transient = true;
        Store(typeid(T), std::move(binding), replace);
    }
    template <class I, class T>
    static I* Cast(T* instance) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<I*>(instance);
        } else {
            return nullptr;
        }
    }

    void Store(std::type_index type, Binding binding, bool replace);
    std::shared_ptr<void> ResolveUntyped(std::type_index type);
    std::shared_ptr<void> Make(std::type_index type, Binding& binding);
    bool HasBindingUntyped(std::type_index type) const;
    void UnbindUntyped(std::type_index type);
    void Enlist(Member member);
    // Takes the instance out of the lifecycle lists and disposes it.
    void Retire(const std::shared_ptr<void>& instance);
    // Calls `call` on every member that has the interface, in binding order, each guarded.
    template <class Interface>
    void TickEach(Interface* Member::*slot, void (Interface::*call)(), const char* what);

    DiContainer* _parent;
    // Looked up by type only; every ordered walk goes through _order or _members.
    std::unordered_map<std::type_index, Binding> _bindings;
    std::vector<std::type_index> _order;
    // The instances this context made or was given, in the order they were completed.
    std::vector<std::shared_ptr<void>> _made;
    // Shared so that a member stays whole while its own call runs, even if that call rebinds it.
    std::vector<std::shared_ptr<Member>> _members;
    std::size_t _nextOrder = 0;
    bool _initialized = false;
    bool _disposed = false;
};

}  // namespace Platform::DI
