#pragma once
// The review checklist of the UI inspection, a designer asset of the facts database: groups of
// points that a reviewer ticks off while going through the screens.

#include <string>
#include <vector>

#include "core/facts/fact.h"
#include "platform/math/color.h"

namespace Modules::UI {

struct GroupMember {
    bool Complete = false;
    std::string Text;

    // Green once ticked off, else white.
    Platform::Math::Color GetIdGuiColor() const {
        return Complete ? Platform::Math::Color(0.33F, 1.0F, 0.05F, 1.0F) : Platform::Math::Color::White();
    }
};

struct ChecklistGroup {
    std::string Name;
    std::vector<GroupMember> Checklist;
};

class UiInspectionChecklist final : public ORV::Facts::Fact {
public:
    std::vector<ChecklistGroup> Groups;

    // Registers the kind "UiInspectionChecklist" with the facts loaders.
    static void RegisterKind();
    // Groups: [{"Name", "Checklist": [{"Complete", "Text"}]}].
    void ReadFields(const nlohmann::json& fields) override;

    // Unticks every point of every group.
    void ClearChecklist() {
        for (ChecklistGroup& group : Groups) {
            for (GroupMember& member : group.Checklist) member.Complete = false;
        }
    }
};

}  // namespace Modules::UI
