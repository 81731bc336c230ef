#pragma once
// One hop of a universal link's path, from a view to a view nested in it: an inner view by
// role, an item of a container by role and pool index, or a visible cell of a list by role and
// cell index. Only the fields of the hop's kind are meaningful. Its text is what designers see
// between "Path[" and "]" in a link.

#include <string>
#include <string_view>

#include "ui/binding/container_role.h"
#include "ui/binding/inner_ref_role.h"
#include "ui/binding/scroller_role.h"
#include "ui/binding/transition.h"

namespace Modules::UI {

class ReferenceView;

struct PathItem {
    Modules::UI::Transition Transition = Modules::UI::Transition::Unknown;
    Modules::UI::InnerRefRole InnerRefRole = Modules::UI::InnerRefRole::Unknown;
    Modules::UI::ContainerRole ContainerRole = Modules::UI::ContainerRole::Unknown;
    int ContainerIndex = 0;
    Modules::UI::ScrollerRole ScrollerRole = Modules::UI::ScrollerRole::Unknown;
    int ScrollerItemIndex = 0;

    // "Container|ContainerRole.Offers/2"; empty for Unknown.
    std::string GetDataPath() const;
    // Fills the hop from its text; a text whose kind does not read leaves the hop Unknown.
    void SetDataPath(std::string_view text);
    // The view this hop reaches from `view`; nullptr when it reaches nothing (the role lookups
    // log their misses).
    ReferenceView* Transit(ReferenceView* view) const;

    bool operator==(const PathItem&) const = default;
};

}  // namespace Modules::UI
