#pragma once
// Small loading functions around asset links: emptiness, resolving a list of links, and a plain
// resource load without a link.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/facts/asset_link.h"
#include "platform/engine/resources.h"

namespace ORV::Facts {

class AssetLinkUtility {
public:
    // True for a missing link or an empty path.
    static bool IsNullOrEmpty(const AbstractAssetLink* link) { return link == nullptr || link->Path.empty(); }

    // Each link's target in order (none for a link that equals none); a missing list gives an
    // empty one.
    template <class T>
    static std::vector<std::shared_ptr<T>> ToObjectList(const std::vector<AssetLink<T>>* links) {
        if (links == nullptr) return {};
        return ToObjectList(std::span<const AssetLink<T>>(*links));
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> ToObjectList(std::span<const AssetLink<T>> links) {
        std::vector<std::shared_ptr<T>> targets;
        targets.reserve(links.size());
        for (const AssetLink<T>& link : links) targets.push_back(link.Get());
        return targets;
    }
};

class LinkUtility {
public:
    // A plain resource load: no link cache, nothing logged.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view assetPath) {
        return Platform::Engine::Resources::Default().Load<T>(assetPath);
    }
};

}  // namespace ORV::Facts
