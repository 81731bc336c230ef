/*
 * Turns the JSON of a checklist fact into groups of points, after RegisterKind has made the kind
 * known to the facts loaders. A wrong shape at any level throws.
 */
#include "ui/screens/ui_inspection_checklist.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

#include "core/facts/fact_fields.h"
#include "core/facts/fact_kinds.h"

namespace Modules::UI {

void UiInspectionChecklist::RegisterKind() {
    ORV::Facts::FactKinds::Register<UiInspectionChecklist>("UiInspectionChecklist");
}

void UiInspectionChecklist::ReadFields(const nlohmann::json& fields) {
    auto groups = fields.find("Groups");
    // A missing or null list keeps the present Groups, while an empty list replaces them with
    // none.
    if (groups == fields.end() || groups->is_null()) return;
    if (!groups->is_array()) throw std::runtime_error("Groups: expected a list of {\"Name\", \"Checklist\"}");
    std::vector<ChecklistGroup> read;
    for (const auto& entry : *groups) {
        if (!entry.is_object()) throw std::runtime_error("Groups: a group is {\"Name\", \"Checklist\"}");
        ChecklistGroup group;
        ORV::Facts::ReadField(entry, "Name", group.Name);
        // A group without points is valid and keeps an empty Checklist.
        if (auto points = entry.find("Checklist"); points != entry.end() && !points->is_null()) {
            if (!points->is_array()) throw std::runtime_error("Checklist: expected a list of {\"Complete\", \"Text\"}");
            for (const auto& point : *points) {
                if (!point.is_object()) throw std::runtime_error("Checklist: a point is {\"Complete\", \"Text\"}");
                GroupMember member;
                ORV::Facts::ReadField(point, "Complete", member.Complete);
                ORV::Facts::ReadField(point, "Text", member.Text);
                group.Checklist.push_back(std::move(member));
            }
        }
        read.push_back(std::move(group));
    }
    // Moved in after the last entry is read, so a throw halfway leaves the old Groups whole.
    Groups = std::move(read);
}

}  // namespace Modules::UI
