#pragma once
// One row of a recycling list: its item role and cell template, fixed at creation, and the
// binding to the cell that shows it while it is visible. ScrollerRow<> is the base the list
// holds; ScrollerRow<T> carries the screen's data and the callback that fills the cell.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/ref.h"
#include "platform/reactive/composite_disposable.h"
#include "ui/binding/scroller_item_role.h"
#include "ui/binding/scroller_item_view.h"

namespace Modules::UI {

class ReferenceView;

template <class T = void>
class ScrollerRow;

template <>
class ScrollerRow<void> {
public:
    ScrollerRow(ScrollerItemRole role, Platform::Engine::Ref<ScrollerItemView> cellTemplate)
        : Role(role), Template(std::move(cellTemplate)) {}
    ScrollerRow(const ScrollerRow&) = delete;
    ScrollerRow& operator=(const ScrollerRow&) = delete;
    virtual ~ScrollerRow() = default;

    const ScrollerItemRole Role;
    const Platform::Engine::Ref<ScrollerItemView> Template;
    // The view of the cell that shows, or last showed, the row.
    Platform::Engine::Ref<ReferenceView> View;
    // Empty while the row is not visible.
    Platform::Engine::Ref<ScrollerItemView> CellView;
    // Subscriptions that last while the row's cell is visible; null while it is not.
    std::unique_ptr<Platform::Reactive::CompositeDisposable> WhileVisible;

    // The y of the template's size delta (not its drawn height); 0 without a template.
    float CellSize() const;
    virtual void UpdateView() {}
};

template <class T>
class ScrollerRow : public ScrollerRow<void> {
public:
    using UpdateCallback = std::function<void(ScrollerRow<T>&)>;

    ScrollerRow(ScrollerItemRole role, Platform::Engine::Ref<ScrollerItemView> cellTemplate, T data, UpdateCallback onUpdate)
        : ScrollerRow<void>(role, std::move(cellTemplate)), Data(std::move(data)), OnUpdate(std::move(onUpdate)) {}

    const T Data;
    const UpdateCallback OnUpdate;

    void UpdateView() override {
        if (OnUpdate) OnUpdate(*this);
    }
};

}  // namespace Modules::UI
