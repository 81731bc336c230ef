#pragma once
// The dependency-injection container of one context (project, main, scene). Bindings are
// explicit: a factory builds a service from the container, passing its collaborators to its
// constructor, and an installer is a plain function that binds. A lookup that the context lacks
// goes to the parent context. The container also keeps the lifecycle lists of the services it
// made or was given: initializables, tickables and disposables (Initialize, Tick, Dispose).
//
//   container.BindSingle<IServerClock>([](DiContainer& c) {
//       return std::make_shared<ServerClock>(c.Resolve<ITimeSource>());
//   });

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/di/initializable.h"
#include "platform/di/injectable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/disposable.h"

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
    ~DiContainer() override { Dispose(); }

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

    // Replaces the binding of T in this context; an instance already made is dropped from it
    // (its holders keep it, and it stays in the lifecycle lists).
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
        _bindings.erase(typeid(T));
    }

    // Throws std::runtime_error naming the type when neither this context nor a parent binds T.
    template <class T>
    std::shared_ptr<T> Resolve() {
        auto found = TryResolve<T>();
        if (!found) throw std::runtime_error(std::string("Unable to resolve ") + typeid(T).name());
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
        std::size_t Order;
        std::shared_ptr<void> Keep;
        IInitializable* Init;
        Engine::ITickable* Tick;
        Reactive::IDisposable* Dispose;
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
            auto typed = std::static_pointer_cast<T>(b.Instance);
            Enlist(b.Order, b.Instance, Cast<IInitializable>(typed.get()), Cast<Engine::ITickable>(typed.get()),
                   Cast<Reactive::IDisposable>(typed.get()));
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
    void Enlist(std::size_t order, const std::shared_ptr<void>& keep, IInitializable* init, Engine::ITickable* tick,
                Reactive::IDisposable* dispose);

    DiContainer* _parent;
    // Looked up by type only; every ordered walk goes through _order or _members.
    std::unordered_map<std::type_index, Binding> _bindings;
    std::vector<std::type_index> _order;
    std::vector<Member> _members;
    std::size_t _nextOrder = 0;
    bool _initialized = false;
    bool _disposed = false;
};

}  // namespace Platform::DI
