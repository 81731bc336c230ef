#pragma once
// The per-type pool of battle payload objects. Senders fill an object from Create<T>(); the
// relay's deserialise step fills one from Create(type). Handles are shared: an object goes back
// to its type's pool by itself when the last handle to it is dropped (after delivery), so the
// pool holds no more objects than were ever alive at once. A reused object is not cleared.
// The pools and the known types belong to the client context. Main thread only.

#include <any>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/battle_net/base_data.h"

namespace Modules::Network {

class DataFactory {
public:
    template <class T>
    static std::shared_ptr<T> Create() {
        return std::static_pointer_cast<T>(PoolOf<T>().Take());
    }

    // The type must be known: created once through Create<T>() or named by Register<T>().
    // Throws std::invalid_argument otherwise.
    static std::shared_ptr<BaseData> Create(std::type_index type);

    template <class T>
    static void Register() {
        PoolOf<T>();
    }

    // Drops the caller's handle if it holds an object of this pool; anything else (an empty
    // handle, an object the pool never handed out) is left alone.
    template <class T>
    static void Release(std::shared_ptr<T>& data) {
        if (data && PoolOf<T>().Holds(data.get())) data.reset();
    }

    // Forgets every pooled object: free ones are freed now, those still held when released.
    static void Reset();

    // The payload inside a content value that holds a std::shared_ptr<T> of a known type T,
    // else nullptr. Valid while the content value lives.
    static const BaseData* Peek(const std::any& content);

    // Objects of the type that the pool holds, free or in use (for tests and benchmarks).
    template <class T>
    static std::size_t PooledCount() {
        return PoolOf<T>().Size();
    }

private:
    using Make = std::shared_ptr<BaseData> (*)();
    using PeekContent = const BaseData* (*)(const std::any&);

    class Pool {
    public:
        explicit Pool(Make make) : _make(make) {}
        std::shared_ptr<BaseData> Take();
        bool Holds(const BaseData* data) const;
        std::size_t Size() const { return _objects.size(); }
        void Clear() { _objects.clear(); }

    private:
        Make _make;
        // An object is free when the pool's handle is its only one.
        std::vector<std::shared_ptr<BaseData>> _objects;
    };

    template <class T>
    static Pool& PoolOf() {
        static_assert(std::is_base_of_v<BaseData, T> && std::is_default_constructible_v<T>,
                      "a payload derives from BaseData and has a public default constructor");
        return Add(
            typeid(T), typeid(std::shared_ptr<T>), [] { return std::shared_ptr<BaseData>(std::make_shared<T>()); },
            [](const std::any& content) -> const BaseData* {
                const auto* held = std::any_cast<std::shared_ptr<T>>(&content);
                return held ? held->get() : nullptr;
            });
    }

    struct Registry;
    static Registry& Types();
    static Pool& Add(std::type_index type, std::type_index handleType, Make make, PeekContent peek);
};

}  // namespace Modules::Network
