#pragma once
// The data source of one recycling list of an enabled view: it answers the list widget from the
// record's rows, binds a recycled or new cell to its row and runs the row's callback, and ends
// a row's WhileVisible group when the list recycles its cell. The view makes one per list each
// time it is enabled and disposes them; a disposed processor still answers the list until
// another replaces it, and a freed one is never asked again.

#include <memory>
#include <vector>

#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/list_view_data_source.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/scroller_reference.h"
#include "ui/binding/view_processors.h"

namespace Modules::UI {

class ScrollerProcessor final : public IScrollerProcessor, public Platform::UI::IListViewDataSource {
public:
    ScrollerProcessor(ReferenceView& view, ScrollerReference& reference);
    ScrollerProcessor(const ScrollerProcessor&) = delete;
    ScrollerProcessor& operator=(const ScrollerProcessor&) = delete;
    ~ScrollerProcessor() override;

    int GetNumberOfCells(Platform::UI::ListView& list) override;
    float GetCellViewSize(Platform::UI::ListView& list, int dataIndex) override;
    // Throws std::out_of_range for a dataIndex outside the rows.
    Platform::UI::ListViewCell* GetCellView(Platform::UI::ListView& list, int dataIndex, int cellIndex) override;
    void Dispose() override;

    // Makes every view enabled from now on get a processor per list.
    static void Install();

private:
    ScrollerRow<>& RowAt(int dataIndex) const;
    void OnVisibilityChanged(Platform::UI::ListViewCell* cell);
    void OnAddScrollerItem(const ScrollerItemReference& item);

    ReferenceView* _view;
    ScrollerReference* _reference;
    Platform::Reactive::CompositeDisposable _disposable;
    Platform::Reactive::Disposable _visibility;
    // The groups of recycled rows, emptied: a row that becomes visible takes one of these, so a
    // warm list makes none. Hold a row's group only through row.WhileVisible.
    std::vector<std::unique_ptr<Platform::Reactive::CompositeDisposable>> _freeGroups;
    // The list holds the processor weakly, through this token's lifetime.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

}  // namespace Modules::UI
