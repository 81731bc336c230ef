/*
 * Turns an asset type and a relative path into a shared asset, reading a file again only after its
 * cache entry is gone. The typed templates erase the type and call LoadUntyped, which asks the
 * cache first and then tries the extensions of the type's loader. LoadAllUntyped gathers paths
 * from the cache and from disk and passes them to LoadUntyped, so single and folder loads share
 * one cache and one set of path checks.
 */
#include "platform/engine/resources.h"

#include <exception>
#include <set>

#include "platform/log/log.h"

namespace Platform::Engine {

Resources& Resources::Default() {
    static Resources resources;
    return resources;
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, std::string_view path) {
    Key key{type, std::string(path)};
    // Asked before the loader lookup, so an asset added in code is found even when its type has no
    // loader.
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
        // The first extension with an existing file decides, in registered order. It is appended
        // rather than replaced, so a dot in the asset name survives: "a.b" with ".json" gives
        // "a.b.json".
        std::filesystem::path file = _root / relative;
        file += extension;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        try {
            auto asset = loader->second.Load(file);
            // A null asset isn't cached, so the next request reads the file again.
            if (asset) _cache[key] = asset;
            return asset;
        } catch (const std::exception& e) {
            Log::Error("Resource " + key.second + " couldn't be loaded: " + e.what());
            return nullptr;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllUntyped(std::type_index type, std::string_view folder) {
    const std::filesystem::path folderPath(folder);
    if (folderPath.is_absolute()) return {};
    for (const auto& part : folderPath) {
        if (part == "..") return {};
    }
    // The closing slash keeps sibling folders out: "Content" becomes "Content/", which
    // "ContentOld/x" doesn't start with.
    const std::string prefix = folder.empty() || folder.back() == '/' ? std::string(folder) : std::string(folder) + "/";
    // The set merges a path that is both cached and on disk, and gives the result its order.
    std::set<std::string> paths;
    for (const auto& [key, asset] : _cache) {
        if (key.first == type && key.second.starts_with(prefix)) paths.insert(key.second);
    }
    auto loader = _loaders.find(type);
    const std::filesystem::path start = _root / prefix;
    std::error_code error;
    if (loader != _loaders.end() && std::filesystem::is_directory(start, error)) {
        for (auto it = std::filesystem::recursive_directory_iterator(start, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            const std::string name = it->path().filename().string();
            for (const auto& extension : loader->second.Extensions) {
                // A file named just like the extension is skipped, since cutting the extension off
                // would leave it no name. "Content/DB.json" becomes "Content/DB", the same key
                // that a direct Load uses.
                if (name.size() <= extension.size() || !name.ends_with(extension)) continue;
                std::string relative = it->path().lexically_relative(_root).generic_string();
                relative.resize(relative.size() - extension.size());
                paths.insert(std::move(relative));
                break;
            }
        }
    }
    std::vector<std::shared_ptr<void>> assets;
    for (const auto& path : paths) {
        if (auto asset = LoadUntyped(type, path)) assets.push_back(std::move(asset));
    }
    return assets;
}

void Resources::Unload(std::string_view path) {
    std::erase_if(_cache, [&](const auto& entry) { return entry.first.second == path; });
    // The mark goes too; otherwise a file loaded later under this key would count as made in code
    // and UnloadUnusedAssets would keep it.
    std::erase_if(_added, [&](const Key& key) { return key.second == path; });
}

std::size_t Resources::UnloadUnusedAssets() {
    return std::erase_if(_cache, [&](const auto& entry) {
        // A count of one is the cache's own reference.
        return entry.second.use_count() == 1 && !_added.contains(entry.first);
    });
}

void Resources::Clear() {
    _cache.clear();
    _added.clear();
    _loaders.clear();
    _root = "assets";
}

}  // namespace Platform::Engine
