#pragma once
// A serialisable reference from one asset to another by resource path, loaded on first use and
// cached. Designer assets (sound configurations, visual states) hold links; a link whose path
// names nothing reads as none, with nothing logged. Main thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/object.h"
#include "platform/engine/resources.h"

namespace ORV::Facts {

class AbstractAssetLink {
public:
    std::string Path;

protected:
    AbstractAssetLink() = default;
    explicit AbstractAssetLink(std::string path) : Path(std::move(path)) {}
};

template <class T>
class AssetLink : public AbstractAssetLink {
public:
    AssetLink() = default;
    // The asset is cached; Path stays empty.
    explicit AssetLink(std::shared_ptr<T> asset) : _asset(std::move(asset)) {}
    explicit AssetLink(std::string path) : AbstractAssetLink(std::move(path)) {}
    virtual ~AssetLink() = default;

    // The target, loaded from the resources at Path when no live one is cached. A load that
    // finds nothing caches nothing, so the next read tries again.
    virtual std::shared_ptr<T> Asset() const {
        if (!IsLive(_asset)) {
            _asset.reset();
            if (auto loaded = Platform::Engine::Resources::Default().Load<T>(Path)) _asset = std::move(loaded);
        }
        return _asset;
    }
    // The cached target, without loading.
    virtual std::shared_ptr<T> DirtyAsset() const { return IsLive(_asset) ? _asset : nullptr; }
    void Clear() { _asset.reset(); }

    // Links with non-empty paths are equal when the paths are; otherwise when both targets
    // (loaded on demand) are the same object, two unloadable targets included.
    virtual bool Equals(const AssetLink& other) const {
        if (this == &other) return true;
        if (!Path.empty() && !other.Path.empty()) return Path == other.Path;
        return Asset() == other.Asset();
    }
    // Against an arbitrary value: a link that does not equal none compares as above; an engine
    // object compares with this link's target; anything else (none, a link to nothing) is unequal.
    bool EqualsObject(const AssetLink* other) const { return other != nullptr && *other != nullptr && Equals(*other); }
    bool EqualsObject(const Platform::Engine::Object* object) const {
        return Platform::Engine::IsAlive(object) && AsObject(Asset().get()) == object;
    }

    bool operator==(const AssetLink& other) const { return Equals(other); }
    // A link equals none when its target can't be had.
    bool operator==(std::nullptr_t) const { return Asset() == nullptr; }

    virtual std::size_t GetHashCode() const {
        return Path.empty() ? std::hash<const void*>{}(this) : std::hash<std::string>{}(Path);
    }
    virtual std::string ToString() const { return Path; }

    // The conversion to T: none when the link equals none, else its target.
    std::shared_ptr<T> Get() const { return Asset(); }

private:
    static bool IsLive(const std::shared_ptr<T>& asset) {
        if constexpr (std::is_base_of_v<Platform::Engine::Object, T>) {
            return Platform::Engine::IsAlive(asset.get());
        } else {
            return asset != nullptr;
        }
    }
    static const Platform::Engine::Object* AsObject(const T* asset) {
        if constexpr (std::is_base_of_v<Platform::Engine::Object, T>) {
            return asset;
        } else {
            return nullptr;
        }
    }

    mutable std::shared_ptr<T> _asset;
};

// Equality where either side may be a missing link: both missing are equal; one missing equals
// the other when that one equals none.
template <class T>
bool LinksEqual(const AssetLink<T>* a, const AssetLink<T>* b) {
    if (a == b) return true;
    if (a == nullptr) return *b == nullptr;
    if (b == nullptr) return *a == nullptr;
    return *a == *b;
}

// The explicit conversion to text: the path, or none for a missing link.
template <class T>
std::optional<std::string> ToPathString(const AssetLink<T>* link) {
    if (link == nullptr) return std::nullopt;
    return link->Path;
}

}  // namespace ORV::Facts

template <class T>
struct std::hash<ORV::Facts::AssetLink<T>> {
    std::size_t operator()(const ORV::Facts::AssetLink<T>& link) const { return link.GetHashCode(); }
};
