#pragma once
// The battle's windows as they ship: the UI kinds and every loader the templates need over an
// assets folder, then the battle's screen list, for the tools, tests and benchmarks that open
// real windows.

#include <memory>
#include <string>

#include "battle_client/views/screens/battle_screens.h"
#include "core/facts/fact_kinds.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_loader.h"
#include "ui/screens/ui_framework.h"

namespace ORV::Battle::Views::Screens::Testing {

// Null, logged, as LoadBattleScreens, when the list is missing under `assetsRoot`.
inline std::shared_ptr<Modules::UI::ScreenInstaller> LoadShippedBattleScreens(Platform::Engine::Resources& resources,
                                                                             Platform::UI::TemplateComponents& kinds,
                                                                             const std::string& assetsRoot) {
    Modules::UI::InstallUiFramework(kinds);
    resources.SetRoot(assetsRoot);
    ORV::Facts::FactKinds::InstallLoaders(resources);
    Platform::UI::RegisterTemplateLoader(resources, kinds);
    return LoadBattleScreens(resources, kinds);
}

}  // namespace ORV::Battle::Views::Screens::Testing
