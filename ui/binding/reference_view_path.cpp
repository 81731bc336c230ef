// The path search of ReferenceView: how a universal link is built to a nested view.
#include <algorithm>

#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {

std::vector<PathItem> ReferenceView::GetPathToView(const ReferenceView* target) {
    std::vector<PathItem> result;
    std::vector<PathItem> hops;
    std::vector<const ReferenceView*> branch;
    FindPath(target, hops, branch, result);
    return result;
}

void ReferenceView::FindPath(const ReferenceView* target, std::vector<PathItem>& hops,
                             std::vector<const ReferenceView*>& branch, std::vector<PathItem>& result) {
    if (this == target) {
        // Every meeting replaces the one before: the last path in walk order wins.
        result = hops;
        return;
    }
    // Nested views may point back up the tree; a view already on this branch ends it.
    if (std::find(branch.begin(), branch.end(), this) != branch.end()) return;
    branch.push_back(this);
    auto walk = [&](ReferenceView* next, PathItem hop) {
        if (next == nullptr) return;
        hops.push_back(hop);
        next->FindPath(target, hops, branch, result);
        hops.pop_back();
    };
    for (const auto& record : InnerRefs) {
        if (record.Role == InnerRefRole::Unknown) continue;
        walk(record.InnerRef.Get(), PathItem{.Transition = Transition::InnerRef, .InnerRefRole = record.Role});
    }
    for (const auto& record : Containers) {
        auto* container = record.Container.Get();
        if (record.Role == ContainerRole::Unknown || container == nullptr) continue;
        const auto& items = container->Instances();
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* item = items[i].Get();
            walk(item != nullptr ? item->GetComponent<ReferenceView>() : nullptr,
                 PathItem{.Transition = Transition::Container, .ContainerRole = record.Role, .ContainerIndex = static_cast<int>(i)});
        }
    }
    for (const auto& record : Scrollers) {
        if (record.Role == ScrollerRole::Unknown) continue;
        record.ForEachActiveCell([&](ScrollerItemView& cell) {
            walk(cell.GetGameObject().GetComponent<ReferenceView>(),
                 PathItem{.Transition = Transition::Scroller, .ScrollerRole = record.Role, .ScrollerItemIndex = cell.CellIndex});
        });
    }
    branch.pop_back();
}

}  // namespace Modules::UI
