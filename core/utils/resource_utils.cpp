/*
 * Loads raw bytes and scene templates from the engine's resources and creates folders for authored
 * assets. Template paths are first cut down to the form the engine's loader takes.
 */
#include "core/utils/resource_utils.h"

#include <filesystem>
#include <string>

#include "core/utils/resource_manager_ext.h"
#include "core/utils/text_utils.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_asset.h"
#include "platform/log/log.h"

namespace ORV::Project::Utils {
namespace {

// part must not be empty, or the loop would never end. The search resumes where the text was cut,
// so back-to-back copies all go: removing "ab" from "ababc" leaves "c".
void RemoveAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> LoadBinaryFromResources(std::string_view path, bool isNullable) {
    auto asset = ResourceManagerExt::LoadResource<Platform::Engine::TextAsset>(path, isNullable);
    if (!asset) return std::nullopt;
    return asset->Bytes;
}

std::shared_ptr<Platform::Engine::GameObject> LoadSceneTemplate(std::string_view fullPath) {
    if (fullPath.empty()) return nullptr;
    std::string path(fullPath);
    RemoveAll(path, TEMPLATE_FILE_EXTENSION);
    RemoveAll(path, RESOURCES_FOLDER_PREFIX);
    // Loads straight from Resources, so a slow load isn't warned about and an exception from Load
    // reaches the caller.
    auto found = Platform::Engine::Resources::Default().Load<Platform::Engine::GameObject>(path);
    if (!found) Platform::Log::Error("Can't load scene template: " + path);
    return found;
}

void CreateAssetsDirInNeed(std::string_view value) {
    const std::string folder = TrimEnd(TrimStart(value, "Assets/"), ".asset");
    // Creates missing parents too and does nothing when the folder is there.
    std::filesystem::create_directories(Platform::Engine::Resources::Default().Root() / folder);
}

}  // namespace ORV::Project::Utils
