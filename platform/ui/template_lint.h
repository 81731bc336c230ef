#pragma once
// Checks designer data before it ships: every template (".json") under a resource folder is
// loaded with a registry of component kinds; the errors come back, one line per broken file,
// in path order; files whose top level names a "Kind" are assets of other kinds and skipped.
// Platform lints the samples with the built-in kinds; the UI framework lints
// the screens with its own kinds registered. Nested templates and assets are found through
// `resources` (register the template loader on it).

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"

namespace Platform::UI {

// `skip`: resource folders below `folder` whose templates need kinds of a higher layer; their
// own lint reads them.
std::vector<std::string> LintTemplates(std::string_view folder, const TemplateComponents& registry,
                                       Engine::Resources& resources = Engine::Resources::Default(),
                                       const std::vector<std::string>& skip = {});

}  // namespace Platform::UI
