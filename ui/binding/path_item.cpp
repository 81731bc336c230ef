/*
 * A hop is written to text, read back from text, and followed from one view to the next. The text
 * has the form kind, bar, role, with a slash and an index for containers and scrollers. Reading
 * resets the hop first, then picks the kind, which decides how the rest is parsed. Transit uses
 * the same kind to choose the lookup.
 */
#include "ui/binding/path_item.h"

#include "core/utils/text_utils.h"
#include "ui/binding/container_view.h"
#include "ui/binding/enum_text_read.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {

namespace {

// The text after the first `marker` in `text`; none without the marker.
std::optional<std::string_view> After(std::string_view text, std::string_view marker) {
    const auto at = text.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    return text.substr(at + marker.size());
}

// Leaves the role as it was when the marker is missing or the text after it does not read, so
// after a reset it stays Unknown.
template <class E>
void ReadRoleAfter(std::string_view text, std::string_view marker, E& role) {
    if (auto rest = After(text, marker)) {
        if (auto value = ReadEnumText<E>(*rest)) role = *value;
    }
}

// "ContainerRole.Offers/2" -> role and index.
template <class E>
void ReadRoleAndIndex(std::string_view text, std::string_view marker, E& role, int& index) {
    // Without a slash, find gives npos and substr takes the whole text as the role part.
    const auto slash = text.find('/');
    ReadRoleAfter(text.substr(0, slash), marker, role);
    if (slash == std::string_view::npos) {
        index = ORV::Project::Utils::IntFallback;
        return;
    }
    const auto rest = text.substr(slash + 1);
    // Text from a second slash on is ignored: "ContainerRole.Offers/2/7" gives index 2.
    index = ORV::Project::Utils::ToInt(rest.substr(0, rest.find('/')));
}

}  // namespace

std::string PathItem::GetDataPath() const {
    std::string text;
    switch (Transition) {
        // The enumeration is qualified because the member of the same name hides it inside the
        // struct.
        case Modules::UI::Transition::InnerRef:
            text = EnumText(Transition) + "|InnerRefRole." + EnumText(InnerRefRole);
            break;
        case Modules::UI::Transition::Container:
            text = EnumText(Transition) + "|ContainerRole." + EnumText(ContainerRole) + "/" + std::to_string(ContainerIndex);
            break;
        case Modules::UI::Transition::Scroller:
            text = EnumText(Transition) + "|ScrollerRole." + EnumText(ScrollerRole) + "/" + std::to_string(ScrollerItemIndex);
            break;
        default:
            break;
    }
    return text;
}

void PathItem::SetDataPath(std::string_view text) {
    *this = PathItem{};
    const auto bar = text.find('|');
    if (bar == std::string_view::npos) return;
    const auto kind = ReadEnumText<Modules::UI::Transition>(text.substr(0, bar));
    // A number that names no kind would be kept but could never be written back.
    if (!kind || EnumFromName<Modules::UI::Transition>(EnumText(*kind)) != kind) return;
    Transition = *kind;
    auto second = text.substr(bar + 1);
    // Only the part between the first and second bar is read.
    second = second.substr(0, second.find('|'));
    switch (Transition) {
        case Modules::UI::Transition::Scroller:
            ReadRoleAndIndex(second, "ScrollerRole.", ScrollerRole, ScrollerItemIndex);
            break;
        case Modules::UI::Transition::Container:
            ReadRoleAndIndex(second, "ContainerRole.", ContainerRole, ContainerIndex);
            break;
        case Modules::UI::Transition::InnerRef:
            ReadRoleAfter(second, "InnerRefRole.", InnerRefRole);
            break;
        default:
            break;
    }
}

ReferenceView* PathItem::Transit(ReferenceView* view) const {
    if (view == nullptr) return nullptr;
    switch (Transition) {
        case Modules::UI::Transition::InnerRef:
            return view->GetInnerRef(InnerRefRole);
        case Modules::UI::Transition::Container: {
            auto* container = view->GetContainer(ContainerRole);
            if (container == nullptr) return nullptr;
            const auto& items = container->Instances();
            // The index counts pool slots, hidden items included. Outside the pool the hop goes to
            // the template's view: with three items, 3 and -1 both do.
            if (ContainerIndex >= 0 && static_cast<std::size_t>(ContainerIndex) < items.size()) {
                // A slot whose item was destroyed gives nullptr and does not fall back to the
                // template.
                auto* item = items[static_cast<std::size_t>(ContainerIndex)].Get();
                return item != nullptr ? item->GetComponent<ReferenceView>() : nullptr;
            }
            const auto* itemTemplate = container->Template();
            return itemTemplate != nullptr ? itemTemplate->GetComponent<ReferenceView>() : nullptr;
        }
        case Modules::UI::Transition::Scroller: {
            auto* scroller = view->GetScroller(ScrollerRole);
            if (scroller == nullptr) return nullptr;
            ReferenceView* found = nullptr;
            bool matched = false;
            scroller->ForEachActiveCell([&](ScrollerItemView& cell) {
                // The callback cannot stop the walk, so the flag makes later cells pass by. The
                // first match counts even if it has no ReferenceView, and an index with no active
                // cell gives nullptr.
                if (matched || cell.CellIndex != ScrollerItemIndex) return;
                matched = true;
                found = cell.GetGameObject().GetComponent<ReferenceView>();
            });
            return found;
        }
        default:
            // An Unknown hop stays on the view it started from.
            return view;
    }
}

}  // namespace Modules::UI
