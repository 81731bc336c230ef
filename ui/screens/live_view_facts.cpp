/*
 * Builds the one-line description of a ReferenceView from its live state. LiveViewFacts starts
 * with the object's name, visibility and effective alpha, then collects one text per widget kind
 * and appends those that are not empty. It only reads the view and its widgets, and a missing
 * widget still gets an entry under its role. GroupAlpha and NumberText supply the alpha and the
 * number format.
 */
#include "ui/screens/live_view_facts.h"

#include <array>
#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/list_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/role_enum.h"
#include "ui/binding/scroller_reference.h"

namespace Modules::UI {

// Starts at the object itself and multiplies upwards: a group of 0.5 under one of 0.5 gives 0.25.
// A group that ignores its parents still counts before the walk stops, and an object with no
// groups gives 1.
float GroupAlpha(const Platform::Engine::GameObject& object) {
    float alpha = 1.0f;
    for (const Platform::Engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const auto* group = t->GetGameObject().GetComponent<Platform::UI::CanvasGroup>();
        if (group == nullptr) continue;
        alpha *= group->Alpha;
        if (group->IgnoreParentGroups) break;
    }
    return alpha;
}

std::string NumberText(float value) {
    // "%g" writes at most six significant digits, with an exponent where needed, so 32 characters
    // hold any float.
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%g", static_cast<double>(value));
    return buffer.data();
}

std::string LiveViewFacts(const ReferenceView& view) {
    const auto& object = view.GetGameObject();
    std::string line = "View: \"" + object.Name() + "\", Visible: " + (object.ActiveInHierarchy() ? "yes" : "no") +
                       ", Alpha: " + NumberText(GroupAlpha(object));
    // An Unknown state is left out altogether.
    if (view.LastState != StateRole::Unknown) line += ", State: " + EnumText(view.LastState);
    // Each widget kind as one part: "Kind: Role value; Role value".
    const auto part = [&line](const char* kind, const std::string& items) {
        if (!items.empty()) line += std::string(", ") + kind + ": " + items;
    };
    // Puts the separator before every entry but the first, giving for example "Items 3; Rewards
    // 2".
    const auto add = [](std::string& items, const std::string& item) { items += (items.empty() ? "" : "; ") + item; };
    std::string containers, lists, toggles, sliders;
    for (const auto& r : view.Containers) {
        // Null and inactive instances are not counted. A missing container also reads as 0, while
        // the other kinds name a missing widget in words.
        std::size_t shown = 0;
        if (auto* container = r.Container.Get()) {
            for (const auto& item : container->Instances()) {
                if (item && item->ActiveSelf()) ++shown;
            }
        }
        add(containers, EnumText(r.Role) + " " + std::to_string(shown));
    }
    for (const auto& r : view.Scrollers) {
        const auto* list = r.ListWidget.Get();
        // Rows are what the data holds and cells what the list last took from it, so differing
        // numbers can mean the list has not been reloaded.
        add(lists, EnumText(r.Role) + " " + std::to_string(r.Data.size()) + " rows " +
                       (list ? std::to_string(list->NumberOfCells()) + " cells" : std::string("no list")));
    }
    for (const auto& r : view.Toggles) {
        const auto* toggle = r.Toggle.Get();
        add(toggles, EnumText(r.Role) + " " + (toggle ? (toggle->IsOn() ? "on" : "off") : "null"));
    }
    for (const auto& r : view.Sliders) {
        const auto* slider = r.Slider.Get();
        add(sliders, EnumText(r.Role) + " " +
                         (slider ? NumberText(slider->Value()) + " in [" + NumberText(slider->MinValue) + ", " +
                                       NumberText(slider->MaxValue) + "]"
                                 : std::string("null")));
    }
    // The order of these calls is the order of the parts in the line.
    part("Containers", containers);
    part("Lists", lists);
    part("Toggles", toggles);
    part("Sliders", sliders);
    return line;
}

}  // namespace Modules::UI
