#include "platform/engine/resources.h"

#include <exception>

#include "platform/log/log.h"

namespace Platform::Engine {

Resources& Resources::Default() {
    static Resources resources;
    return resources;
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, std::string_view path) {
    Key key{type, std::string(path)};
    if (auto cached = _cache.find(key); cached != _cache.end()) return cached->second;
    auto loader = _loaders.find(type);
    if (loader == _loaders.end()) return nullptr;
    // Paths come from designer data: keep them inside the assets folder.
    const std::filesystem::path relative(key.second);
    if (relative.is_absolute() || relative.empty()) return nullptr;
    for (const auto& part : relative) {
        if (part == "..") return nullptr;
    }
    for (const auto& extension : loader->second.Extensions) {
        std::filesystem::path file = _root / relative;
        file += extension;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        try {
            auto asset = loader->second.Load(file);
            if (asset) _cache[key] = asset;
            return asset;
        } catch (const std::exception& e) {
            Log::Error("Resource " + key.second + " couldn't be loaded: " + e.what());
            return nullptr;
        }
    }
    return nullptr;
}

void Resources::Unload(std::string_view path) {
    std::erase_if(_cache, [&](const auto& entry) { return entry.first.second == path; });
}

void Resources::Clear() {
    _cache.clear();
    _loaders.clear();
    _root = "assets";
}

}  // namespace Platform::Engine
