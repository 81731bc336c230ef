/*
 * Builds a template object with a recording window and lists it as the tutorial dialog's screen.
 * Each opening appends its context to a shared list, which the caller reads through the returned
 * row.
 */
#include "battle_client/testing/tutorial_dialog_stand_in.h"

#include <algorithm>

#include "ui/binding/reference_view.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_installer.h"

namespace ORV::Battle::Controllers::Testing {

void TutorialDialogStandIn::OnOpen(const std::any& context) {
    // A context of another kind is recorded empty: the director always sends one.
    const auto* shown = std::any_cast<ORV::Data::TutorialWindowContext>(&context);
    Opened->push_back(shown != nullptr ? *shown : ORV::Data::TutorialWindowContext{});
}

TutorialDialogRow AddTutorialDialogStandIn(Modules::UI::ScreenInstaller& screens) {
    using Modules::UI::ScreenType;
    auto& rows = screens.Screens;
    // An existing row wins: the list stays unchanged and both returned pointers are null, so
    // callers have to test them.
    if (std::any_of(rows.begin(), rows.end(), [](const Modules::UI::ScreenData& row) { return row.Screen == ScreenType::TutorialDialog; }))
        return {};
    TutorialDialogRow row;
    row.Template = Platform::Engine::GameObject::CreateTemplate("TutorialDialog");
    row.Template->AddComponent<Modules::UI::ReferenceView>();
    auto& window = row.Template->AddComponent<TutorialDialogStandIn>();
    // Shares the list itself, so openings recorded later show up in the caller's row.
    row.Opened = window.Opened;
    Modules::UI::ScreenData data;
    data.Screen = ScreenType::TutorialDialog;
    data.Elements.emplace_back(&window);
    rows.push_back(std::move(data));
    return row;
}

}  // namespace ORV::Battle::Controllers::Testing
