#include "core/battle_net/data_factory.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Modules::Network {

struct DataFactory::Registry {
    std::unordered_map<std::type_index, std::unique_ptr<Pool>> pools;
    std::unordered_map<std::type_index, PeekContent> peeks;
};

DataFactory::Registry& DataFactory::Types() {
    // Never destroyed: handles held by other statics may come back during exit.
    static auto* registry = new Registry;
    return *registry;
}

DataFactory::Pool& DataFactory::Add(std::type_index type, std::type_index handleType, Make make,
                                    PeekContent peek) {
    Registry& registry = Types();
    registry.peeks.emplace(handleType, peek);
    auto& pool = registry.pools[type];
    if (!pool) pool = std::make_unique<Pool>(make);
    return *pool;
}

std::shared_ptr<BaseData> DataFactory::Pool::Take() {
    for (const auto& object : _objects) {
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
    for (auto& [type, pool] : Types().pools) pool->Clear();
}

const BaseData* DataFactory::Peek(const std::any& content) {
    if (!content.has_value()) return nullptr;
    Registry& registry = Types();
    auto found = registry.peeks.find(content.type());
    return found == registry.peeks.end() ? nullptr : found->second(content);
}

}  // namespace Modules::Network
