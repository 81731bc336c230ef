#pragma once
// The one start-up call of the UI framework: fills the view processors' factory slots (visual
// states, list adapters), registers every template kind of the framework with the given
// registry and every fact kind it defines. Call before templates or the facts database load;
// calling again changes nothing.

#include "platform/ui/template_components.h"

namespace Modules::UI {

void InstallUiFramework(Platform::UI::TemplateComponents& components);

}  // namespace Modules::UI
