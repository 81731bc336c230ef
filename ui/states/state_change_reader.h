#pragma once
// Reads one entry of a state's "changes" list in a view template: "type" names the kind and
// the kind's own fields follow, named after the change's fields in camelCase (format in
// assets/README.md). A field of another kind, an unknown name or a kind outside the fourteen
// fails the template, so typos are caught when the file loads.

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/template_reader.h"
#include "ui/binding/state_reference.h"

namespace Modules::UI {

void ReadStateChange(StateDescription& change, const nlohmann::json& entry, Platform::UI::TemplateReader& reader);

}  // namespace Modules::UI
