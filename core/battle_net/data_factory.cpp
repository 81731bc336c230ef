/*
 * Keeps one pool of shared payload objects per type, plus a table that finds the payload inside a
 * type-erased content value. The templates in the header reach both through Add, which makes a
 * type known on first use; lookups by runtime type only find what Add has stored.
 */
#include "core/battle_net/data_factory.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/context/client_context.h"

namespace Modules::Network {

struct DataFactory::Registry {
    std::unordered_map<std::type_index, std::unique_ptr<Pool>> pools;
    std::unordered_map<std::type_index, PeekContent> peeks;
};

DataFactory::Registry& DataFactory::Types() { return Platform::ClientContext::Current().Get<Registry>(); }

DataFactory::Pool& DataFactory::Add(std::type_index type, std::type_index handleType, Make make,
                                    PeekContent peek) {
    Registry& registry = Types();
    // Later calls for a known type end here, and their make and peek are ignored.
    if (auto found = registry.pools.find(type); found != registry.pools.end()) return *found->second;
    registry.peeks.emplace(handleType, peek);
    return *registry.pools.emplace(type, std::make_unique<Pool>(make)).first->second;
}

std::shared_ptr<BaseData> DataFactory::Pool::Take() {
    for (const auto& object : _objects) {
        // A count of 1 is the pool's own handle; the returned copy raises it to 2, which marks the
        // object as taken.
        if (object.use_count() == 1) return object;
    }
    _objects.push_back(_make());
    return _objects.back();
}

bool DataFactory::Pool::Holds(const BaseData* data) const {
    for (const auto& object : _objects) {
        if (object.get() == data) return true;
    }
    return false;
}

std::shared_ptr<BaseData> DataFactory::Create(std::type_index type) {
    Registry& registry = Types();
    auto found = registry.pools.find(type);
    if (found == registry.pools.end()) {
        throw std::invalid_argument(std::string("DataFactory: unknown payload type ") + type.name());
    }
    return found->second->Take();
}

void DataFactory::Reset() {
    // Only the objects go: pools and peeks stay registered, so Create by runtime type still works
    // afterwards.
    for (auto& [type, pool] : Types().pools) pool->Clear();
}

const BaseData* DataFactory::Peek(const std::any& content) {
    if (!content.has_value()) return nullptr;
    Registry& registry = Types();
    // The match is on the exact stored handle type; a handle to a base of T does not find T's
    // entry.
    auto found = registry.peeks.find(content.type());
    return found == registry.peeks.end() ? nullptr : found->second(content);
}

}  // namespace Modules::Network
