#pragma once
// Bytes and object templates from the engine's resources, for the built-in phrases and content
// of the role binding and for templates named by their full project path in designer data.
// Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"

namespace ORV::Project::Utils {

// Full project paths name templates under this folder with this extension.
inline constexpr std::string_view RESOURCES_FOLDER_PREFIX = "Assets/Resources/";
inline constexpr std::string_view TEMPLATE_FILE_EXTENSION = ".prefab";

// The bytes of the raw resource at path (ResourceManagerExt::LoadResource, so a missing one is
// logged unless isNullable); absent when there is none.
std::optional<std::vector<std::uint8_t>> LoadBinaryFromResources(std::string_view path, bool isNullable = false);

// The template at a full project path such as "Assets/Resources/Units/Knight.prefab" (loaded as
// "Units/Knight"); absent for an empty path, and absent with an error line when none is found.
std::shared_ptr<Platform::Engine::GameObject> LoadSceneTemplate(std::string_view fullPath);

// An authoring aid for designer assets: the folder of "Assets/<folder>.asset" ("Assets/" and
// ".asset" trimmed) is created under the assets folder when missing.
void CreateAssetsDirInNeed(std::string_view value);

}  // namespace ORV::Project::Utils
