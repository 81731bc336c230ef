#pragma once
// A recycling list of a view, keyed by its role: the list widget it drives, its cell templates
// by item role, and its rows in display order. Screens fill the rows and reload; the list
// adapter (the view's scroller processor) answers the list widget from them.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/list_view.h"
#include "ui/binding/scroller_item_role.h"
#include "ui/binding/scroller_item_view.h"
#include "ui/binding/scroller_role.h"
#include "ui/binding/scroller_row.h"

namespace Modules::UI {

struct ScrollerItemReference {
    ScrollerItemRole Role = ScrollerItemRole::Unknown;
    Platform::Engine::Ref<ScrollerItemView> Template{};
    // Keeps a template read from its own resource alive; empty for one in the view's own tree.
    std::shared_ptr<const Platform::Engine::GameObject> TemplateAsset{};

    // Design tools: raises EditorEvent.AddScrollerItem with the record when a template is set.
    void Add() const;
};

struct ScrollerReference {
    ScrollerRole Role = ScrollerRole::Unknown;
    Platform::Engine::Ref<Platform::UI::ListView> ListWidget{};
    std::vector<ScrollerItemReference> Items{};
    // Filled by screens, never by designers; a copy of the record shares its rows.
    std::vector<std::shared_ptr<ScrollerRow<>>> Data{};

    // Appends a row with the first template of that role; without one, silently nothing. The
    // list shows the new row only after ReloadData.
    template <class T>
    void AddItem(ScrollerItemRole role, T data, typename ScrollerRow<T>::UpdateCallback onUpdate = {}) {
        for (const auto& item : Items) {
            if (item.Role != role) continue;
            Data.push_back(std::make_shared<ScrollerRow<T>>(role, item.Template, std::move(data), std::move(onUpdate)));
            return;
        }
    }
    // Empties the rows and reloads the list at the start.
    void Clear();
    // Reloads the list at the start.
    void ReloadData();
    // Every cell the list widget holds as an active object under its content, in sibling order.
    template <class Visit>
    void ForEachActiveCell(Visit&& visit) const {
        auto* list = ListWidget.Get();
        auto* content = list != nullptr ? list->Container() : nullptr;
        if (content == nullptr) return;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            auto& object = content->GetChild(i).GetGameObject();
            if (!object.ActiveSelf()) continue;
            if (auto* cell = object.GetComponent<ScrollerItemView>()) visit(*cell);
        }
    }
    // The same record of a view: same role, same list widget.
    bool SameAs(const ScrollerReference& other) const { return Role == other.Role && ListWidget == other.ListWidget; }

    // Raises EditorEvent.CopyScrollerLink with the record (design tools).
    void CopyUniversalLink();
};

}  // namespace Modules::UI
