#pragma once
// Assets by path, as the engine's resources give them: "Content/DB" names a file under the
// assets folder, found by the extensions that the loader of the asked kind registered.
// Assets made in code (object templates, test doubles) are added under a path instead. A loaded
// asset is cached until unloaded. A missing asset gives nullptr; a file that its loader rejects
// is logged and gives nullptr as well. Main thread; the content worker reaches it through the
// main-thread dispatcher.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Platform::Engine {

class Resources {
public:
    // The process-wide store the composition root configures.
    static Resources& Default();

    void SetRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& Root() const { return _root; }

    // A loader reads one file (path with extension) into an asset; it may throw on bad data.
    template <class T>
    void RegisterLoader(std::vector<std::string> extensions,
                        std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
        _loaders[typeid(T)] = {std::move(extensions), [load = std::move(load)](const std::filesystem::path& file) {
                                   return std::static_pointer_cast<void>(load(file));
                               }};
    }

    template <class T>
    void Add(std::string path, std::shared_ptr<T> asset) {
        Key key{typeid(T), std::move(path)};
        _added.insert(key);
        _cache[std::move(key)] = std::move(asset);
    }

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), path));
    }

    // Every asset of the kind under the folder (files and added assets, the folder's subfolders
    // included), ordered by path. An empty folder names the whole assets folder.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> assets;
        for (auto& asset : LoadAllUntyped(typeid(T), folder)) assets.push_back(std::static_pointer_cast<T>(asset));
        return assets;
    }

    // Forgets the cached assets (of every kind) under the path; holders keep theirs.
    void Unload(std::string_view path);
    // Forgets every asset loaded from a file that nothing but the cache holds any more (a scene
    // change calls it once the old scene is gone); the next Load reads the file again. Assets
    // made in code stay: there is no file to read them back from. Returns how many went.
    std::size_t UnloadUnusedAssets();
    // Forgets everything: cache, loaders and root.
    void Clear();

private:
    struct Loader {
        std::vector<std::string> Extensions;
        std::function<std::shared_ptr<void>(const std::filesystem::path&)> Load;
    };
    using Key = std::pair<std::type_index, std::string>;

    std::shared_ptr<void> LoadUntyped(std::type_index type, std::string_view path);
    std::vector<std::shared_ptr<void>> LoadAllUntyped(std::type_index type, std::string_view folder);

    std::filesystem::path _root = "assets";
    std::map<std::type_index, Loader> _loaders;
    std::map<Key, std::shared_ptr<void>> _cache;
    std::set<Key> _added;
};

}  // namespace Platform::Engine
