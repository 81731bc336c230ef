// The screens' dump (the debug console's listing of every open screen's references), in a unit
// of its own: with the rest of the controller its build needs too much memory.
#include "ui/screens/ui_controller.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui/binding/container_view.h"
#include "ui/screens/live_view_facts.h"

namespace Modules::UI {

namespace {

// Quotes and line breaks inside the text pass through unescaped, so the output is meant for
// reading, not for parsing back.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Works in two passes per open entry. The first walks the entry's windows and gathers their
// records by kind, the second prints the gathered lists as sections in a fixed order, leaving out
// the empty ones. Nothing is logged until the whole text is built.
void UIController::OnDumpScreens() const {
    std::string text;
    // Returns a suffix that starts with its own comma, so callers append it straight after the
    // role. ID "home" with tags main and tab gives `, ID: "home", Tags: "main, tab"`; a view with
    // neither gives an empty string.
    const auto holderText = [](const ReferenceView& view) {
        std::string id;
        if (!view.RefId().empty()) id = ", ID: " + Quoted(view.RefId());
        std::string tags;
        if (!view.Tags.empty()) {
            std::string joined;
            for (const auto& tag : view.Tags) joined += (joined.empty() ? "" : ", ") + tag;
            tags = ", Tags: " + Quoted(joined);
        }
        return id + tags;
    };
    // Compares addresses rather than IDs or tags, so two views with equal IDs and tags are still
    // told apart when the link is made.
    const auto isView = [](const ReferenceView* holder) {
        return [holder](const ReferenceView& view) { return &view == holder; };
    };
    // The back of the stack is the top screen, so the reverse walk lists the topmost entry first.
    for (auto it = _uiStack.rbegin(); it != _uiStack.rend(); ++it) {
        const ScreenInfo& entry = **it;
        // A skipped entry loses its header line as well, not just its sections.
        if (!entry.IsOpened || entry.Screen == Modules::UI::ScreenType::Console) continue;
        // The pairs point into the views' own record lists. Those lists must not grow or shrink
        // until this entry has been printed, or the pointers dangle.
        std::vector<std::pair<ReferenceView*, const ButtonReference*>> buttons;
        std::vector<std::pair<ReferenceView*, const TextReference*>> texts;
        std::vector<std::pair<ReferenceView*, const ImageReference*>> images;
        std::vector<std::pair<ReferenceView*, const ContainerReference*>> containers;
        std::vector<std::pair<ReferenceView*, const ScrollerReference*>> lists;
        std::vector<std::pair<ReferenceView*, const ToggleReference*>> toggles;
        std::vector<std::pair<ReferenceView*, const SliderReference*>> sliders;
        // Finished lines rather than pointers: a view line has no role and therefore no link to
        // look up later.
        std::vector<std::string> views;
        if (entry.Views) {
            for (const auto& window : *entry.Views) {
                Window* w = window.Get();
                // A window destroyed while its entry is still listed reads as null here.
                if (w == nullptr) continue;
                // Switched-off views are left out of the widget sections. A window hidden by alpha
                // alone stays active, so its widgets are still listed.
                for (ReferenceView* view : w->GetGameObject().GetComponentsInChildren<ReferenceView>(false)) {
                    for (const auto& r : view->Buttons) {
                        // Records without a role are dropped, here and in the six loops below,
                        // because the printed line and its link are both built from the role.
                        if (r.Role != ButtonRole::Unknown) buttons.emplace_back(view, &r);
                    }
                    for (const auto& r : view->Texts) {
                        if (r.Role != TextRole::Unknown) texts.emplace_back(view, &r);
                    }
                    for (const auto& r : view->Images) {
                        if (r.Role != ImageRole::Unknown) images.emplace_back(view, &r);
                    }
                    for (const auto& r : view->Containers) {
                        if (r.Role != ContainerRole::Unknown) containers.emplace_back(view, &r);
                    }
                    for (const auto& r : view->Scrollers) {
                        if (r.Role != ScrollerRole::Unknown) lists.emplace_back(view, &r);
                    }
                    for (const auto& r : view->Toggles) {
                        if (r.Role != ToggleRole::Unknown) toggles.emplace_back(view, &r);
                    }
                    for (const auto& r : view->Sliders) {
                        if (r.Role != SliderRole::Unknown) sliders.emplace_back(view, &r);
                    }
                }
                // Hidden views too: a widget that should show but does not is what one looks for.
                for (ReferenceView* view : w->GetGameObject().GetComponentsInChildren<ReferenceView>(true)) {
                    const bool visible = view->GetGameObject().ActiveInHierarchy();
                    const float alpha = GroupAlpha(view->GetGameObject());
                    // Leaves out the unremarkable views: active, fully opaque and without a state.
                    // Any one deviation is enough for a line, so an active view at alpha 0.5 is
                    // listed even when it has no state.
                    if (visible && alpha >= 1.0f && view->LastState == StateRole::Unknown) continue;
                    std::string line = "    View: " + Quoted(view->GetGameObject().Name()) + holderText(*view) +
                                       ", Visible: " + (visible ? "yes" : "no") + ", Alpha: " + NumberText(alpha);
                    if (view->LastState != StateRole::Unknown) line += ", State: " + EnumText(view->LastState);
                    views.push_back(line + "\n");
                }
            }
        }
        // Written even when every section is empty or the entry has no window list, so an open
        // screen still shows up in the dump.
        text += "Screen: " + EnumText(entry.Screen) + "\n";
        if (!buttons.empty()) {
            text += "  Buttons\n";
            for (const auto& [view, r] : buttons) {
                text += "    ButtonRole: " + EnumText(r->Role) + holderText(*view) + "\n";
                // A failed lookup returns its explanation as text, so this line then holds the
                // reason in place of a link. The call searches the canvas again for every record,
                // as do the calls in the sections below.
                text += "        universal link: " + GetUniversalLinkString(isView(view), r->Role) + "\n";
            }
        }
        if (!texts.empty()) {
            text += "  Texts\n";
            for (const auto& [view, r] : texts) {
                text += "    TextRole: " + EnumText(r->Role) + holderText(*view) + ", Value: " + Quoted(r->Value()) + "\n";
                text += "        universal link: " + GetUniversalLinkString(isView(view), r->Role) + "\n";
            }
        }
        if (!images.empty()) {
            text += "  Images\n";
            for (const auto& [view, r] : images) {
                // An image has no text of its own, so the name of its object stands for it. A
                // record with no image prints "null" in quotes, unlike the bare null of toggles
                // and sliders.
                const std::string name = r->Image ? r->Image->GetGameObject().Name() : std::string("null");
                text += "    ImageRole: " + EnumText(r->Role) + holderText(*view) + ", Value: " + Quoted(name) + "\n";
                text += "        universal link: " + GetUniversalLinkString(isView(view), r->Role) + "\n";
            }
        }
        if (!views.empty()) {
            text += "  Views\n";
            for (const auto& line : views) text += line;
        }
        if (!containers.empty()) {
            text += "  Containers\n";
            for (const auto& [view, r] : containers) {
                std::size_t shown = 0;
                if (auto* container = r->Container.Get()) {
                    for (const auto& item : container->Instances()) {
                        // Pooled items stay in the instance list but are switched off, so three
                        // instances with one returned count as 2. The item's own flag is tested,
                        // so items under a hidden parent still count. A missing container also
                        // prints 0.
                        if (item && item->ActiveSelf()) ++shown;
                    }
                }
                text += "    ContainerRole: " + EnumText(r->Role) + holderText(*view) + ", Items: " + std::to_string(shown) + "\n";
                text += "        universal link: " + GetUniversalLinkString(isView(view), r->Role) + "\n";
            }
        }
        if (!lists.empty()) {
            text += "  Lists\n";
            for (const auto& [view, r] : lists) {
                const auto* list = r->ListWidget.Get();
                // Rows comes from the record's data and Cells from the widget itself, so the two
                // can differ. Without a widget, Rows is still printed and Cells reads null.
                text += "    ScrollerRole: " + EnumText(r->Role) + holderText(*view) + ", Rows: " + std::to_string(r->Data.size()) +
                        ", Cells: " + (list ? std::to_string(list->NumberOfCells()) : std::string("null")) + "\n";
                text += "        universal link: " + GetUniversalLinkString(isView(view), r->Role) + "\n";
            }
        }
        if (!toggles.empty()) {
            text += "  Toggles\n";
            for (const auto& [view, r] : toggles) {
                const auto* toggle = r->Toggle.Get();
                text += "    ToggleRole: " + EnumText(r->Role) + holderText(*view) +
                        ", Value: " + (toggle ? (toggle->IsOn() ? "on" : "off") : "null") + "\n";
                text += "        universal link: " + GetUniversalLinkString(isView(view), r->Role) + "\n";
            }
        }
        if (!sliders.empty()) {
            text += "  Sliders\n";
            for (const auto& [view, r] : sliders) {
                const auto* slider = r->Slider.Get();
                // A value of 2.5 on a slider from 0 to 10 prints as `2.5 in [0, 10]`, so a value
                // can be judged against its range.
                const std::string value = slider ? NumberText(slider->Value()) + " in [" + NumberText(slider->MinValue) + ", " +
                                                       NumberText(slider->MaxValue) + "]"
                                                 : std::string("null");
                text += "    SliderRole: " + EnumText(r->Role) + holderText(*view) + ", Value: " + value + "\n";
                text += "        universal link: " + GetUniversalLinkString(isView(view), r->Role) + "\n";
            }
        }
        // Ends the entry with two empty lines, the last entry included.
        text += "\n\n";
    }
    // One message for the whole dump. With no entry to list, an empty message is still logged.
    Platform::Log::Info(text);
}

}  // namespace Modules::UI
