/*
 * Wires the UI framework together in one function with no state of its own. The calls given the
 * components fill the caller's template registry. The calls without an argument register state
 * kept elsewhere, such as the processor slots and the fact kinds, so handing over a new registry
 * does not undo them.
 */
#include "ui/screens/ui_framework.h"

#include "ui/binding/binding_templates.h"
#include "ui/binding/reference_view.h"
#include "ui/lists/scroller_processor.h"
#include "ui/screens/screen_installer.h"
#include "ui/screens/screen_templates.h"
#include "ui/screens/ui_inspection_checklist.h"
#include "ui/screens/ui_tools_config.h"
#include "ui/states/visual_states.h"
#include "ui/style/palette.h"
#include "ui/style/style_templates.h"
#include "ui/tween/tween_templates.h"

namespace Modules::UI {

// Each step replaces what it installed before, so a second call leaves the same state.
void InstallUiFramework(Platform::UI::TemplateComponents& components) {
    InstallVisualStates();
    ScrollerProcessor::Install();
    RegisterBindingTemplates(components);
    ReferenceView::RegisterMessages();
    RegisterStyleTemplates(components);
    RegisterScreenTemplates(components);
    RegisterTweenTemplates(components);
    Palette::RegisterKind();
    UiToolsConfig::RegisterKind();
    UiInspectionChecklist::RegisterKind();
    ScreenInstaller::RegisterKind();
}

}  // namespace Modules::UI
