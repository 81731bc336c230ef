#pragma once
// The template kinds of the role binding: ReferenceView with its role lists, ContainerView,
// ButtonSoundOverrides and Localizer. Registered once at start-up, before templates load.
// A role is written as its member name or as a number (a number no member has is kept); a
// name no member has fails the template, so typos are caught when the file loads.

#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/template_components.h"
#include "platform/ui/template_reader.h"

namespace Modules::UI {

struct StateDescription;

void RegisterBindingTemplates(Platform::UI::TemplateComponents& components);

// Reads one entry of a state's "changes" list; the visual states install the kinds they apply.
// Without one, a state that lists changes fails its template.
using StateChangeReader =
    std::function<void(StateDescription&, const nlohmann::json&, Platform::UI::TemplateReader&)>;
StateChangeReader& InstalledStateChangeReader();

}  // namespace Modules::UI
