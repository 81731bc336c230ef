#pragma once
// The battle's windows as they ship: the UI kinds and every loader the templates need over the
// assets folder, then the battle's screen list, for benchmarks that open real windows.

#include <memory>

#include "battle_client/views/screens/battle_screens.h"
#include "core/facts/fact_kinds.h"
#include "platform/animation/animation_assets.h"
#include "platform/engine/resources.h"
#include "platform/ui/template_components.h"
#include "platform/ui/template_loader.h"
#include "ui/screens/ui_framework.h"

namespace Bench {

inline std::shared_ptr<Modules::UI::ScreenInstaller> LoadShippedBattleScreens(Platform::Engine::Resources& resources,
                                                                             Platform::UI::TemplateComponents& kinds,
                                                                             const char* assetsRoot) {
    Modules::UI::InstallUiFramework(kinds);
    resources.SetRoot(assetsRoot);
    ORV::Facts::FactKinds::InstallLoaders(resources);
    Platform::Animation::RegisterAnimationLoaders(resources);
    Platform::UI::RegisterTemplateLoader(resources, kinds);
    return ORV::Battle::Views::Screens::LoadBattleScreens(resources, kinds);
}

}  // namespace Bench
