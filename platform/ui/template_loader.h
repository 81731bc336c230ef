#pragma once
// UI templates as data: one JSON file per template under the assets folder (format in
// assets/README.md, "UI templates"). A template is an object tree outside every scene; screens
// copy it with Instantiate. Building goes into a fresh tree that is handed out only when whole:
// a malformed file throws TemplateError and leaves nothing behind. Nested templates and assets
// are loaded through the given Resources; component kinds come from the given registry.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_error.h"

namespace Platform::UI {

// Throw TemplateError.
std::shared_ptr<Engine::GameObject> ParseTemplate(std::string_view json, std::string_view fileName,
                                                  Engine::Resources& resources = Engine::Resources::Default(),
                                                  const TemplateComponents& components = TemplateComponents::Default());
std::shared_ptr<Engine::GameObject> LoadTemplate(const std::filesystem::path& file,
                                                 Engine::Resources& resources = Engine::Resources::Default(),
                                                 const TemplateComponents& components = TemplateComponents::Default());

// Makes `resources.Load<Engine::GameObject>("ui/<name>")` read templates (".json"), together
// with the asset kinds templates name: Sprite and Material. A malformed template is logged by
// Resources and gives nullptr. The registry must outlive the registration.
void RegisterTemplateLoader(Engine::Resources& resources,
                            const TemplateComponents& components = TemplateComponents::Default());

}  // namespace Platform::UI
