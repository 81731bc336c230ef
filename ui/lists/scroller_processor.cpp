/*
 * Answers the list widget from the rows in _reference->Data and keeps each row's link to its cell
 * current. GetCellView ties a row to a cell and gives it a WhileVisible group; OnVisibilityChanged
 * undoes the tie once the cell is inactive and puts the emptied group into _freeGroups, where the
 * next GetCellView looks first. The view and the record are held by plain pointers and must
 * outlive the processor, whose destructor still walks the rows.
 */
#include "ui/lists/scroller_processor.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "platform/ui/list_view.h"

namespace Modules::UI {

namespace {

using Modules::Streams::Core::Streams;

// Cells of one item role are reused only for rows of that role. Assigns only on a change, so a
// warm list names its templates without allocating.
void NameAfterRole(std::string& identifier, ScrollerItemRole role) {
    for (const auto& entry : EnumNames<ScrollerItemRole>::Entries) {
        if (entry.Value != role) continue;
        if (identifier != entry.Name) identifier.assign(entry.Name);
        return;
    }
    // A role number without a member becomes its digits, for example "-5", so its cells still get
    // an identifier of their own.
    identifier = std::to_string(static_cast<std::int32_t>(role));
}

}  // namespace

ScrollerProcessor::ScrollerProcessor(ReferenceView& view, ScrollerReference& reference)
    : _view(&view), _reference(&reference) {
    Streams::Subscribe<ScrollerItemReference>(EditorEvent::AddScrollerItem,
                                              [this](const ScrollerItemReference& item) { OnAddScrollerItem(item); })
        .AddTo(_disposable);
    if (auto* list = reference.ListWidget.Get()) {
        // This pointer shares the lifetime of _alive but points at the processor, so it owns
        // nothing: once the processor and its token are gone, the list's weak hold expires.
        list->SetDataSource(std::shared_ptr<Platform::UI::IListViewDataSource>(_alive, this));
        _visibility = list->OnCellViewVisibilityChanged().Subscribe(
            [this](Platform::UI::ListViewCell* const& cell) { OnVisibilityChanged(cell); });
    }
}

ScrollerProcessor::~ScrollerProcessor() { Dispose(); }

ScrollerRow<>& ScrollerProcessor::RowAt(int dataIndex) const {
    auto& rows = _reference->Data;
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= rows.size()) {
        throw std::out_of_range("dataIndex " + std::to_string(dataIndex) + " is outside the " +
                                std::to_string(rows.size()) + " rows of scroller " + EnumText(_reference->Role));
    }
    return *rows[static_cast<std::size_t>(dataIndex)];
}

int ScrollerProcessor::GetNumberOfCells(Platform::UI::ListView&) { return static_cast<int>(_reference->Data.size()); }

float ScrollerProcessor::GetCellViewSize(Platform::UI::ListView&, int dataIndex) { return RowAt(dataIndex).CellSize(); }

Platform::UI::ListViewCell* ScrollerProcessor::GetCellView(Platform::UI::ListView& list, int dataIndex, int) {
    auto& row = RowAt(dataIndex);
    auto* cellTemplate = row.Template.Get();
    if (cellTemplate == nullptr) return nullptr;
    // The identifier must be set before the list is asked for a cell, because it decides which
    // recycled cells fit.
    NameAfterRole(cellTemplate->CellIdentifier, row.Role);
    auto* cell = dynamic_cast<ScrollerItemView*>(&list.GetCellView(*cellTemplate));
    if (cell == nullptr) return nullptr;
    row.CellView = cell;
    row.View = cell->GetGameObject().GetComponent<ReferenceView>();
    // A row bound again while still shown keeps its group, but what the previous binding put there
    // ends first. Otherwise a released group is reused: if row 0 is released before row 6 is
    // bound, row 6 can take row 0's group.
    if (row.WhileVisible) {
        row.WhileVisible->Clear();
    } else if (!_freeGroups.empty()) {
        row.WhileVisible = std::move(_freeGroups.back());
        _freeGroups.pop_back();
    } else {
        row.WhileVisible = std::make_unique<Platform::Reactive::CompositeDisposable>();
    }
    // Comes last, since the row's callback may use the cell, the view and the group set above.
    row.UpdateView();
    return cell;
}

void ScrollerProcessor::OnVisibilityChanged(Platform::UI::ListViewCell* cell) {
    if (cell == nullptr || cell->Active) return;
    auto release = [this](ScrollerRow<>& row) {
        // Ended and emptied, then kept for the next row that becomes visible.
        if (row.WhileVisible) {
            row.WhileVisible->Clear();
            _freeGroups.push_back(std::move(row.WhileVisible));
        }
        row.CellView.Reset();
    };
    auto& rows = _reference->Data;
    // The row the cell showed is normally the one at its data index; the walk is for cells that
    // a list reload left pointing elsewhere.
    const auto index = static_cast<std::size_t>(cell->DataIndex);
    // The cell must match as well as the index, because after a reload another cell may show the
    // row at that index, and releasing it would end a visible row's group.
    if (cell->DataIndex >= 0 && index < rows.size() && rows[index]->CellView.Get() == cell) {
        release(*rows[index]);
        return;
    }
    for (auto& row : rows) {
        if (row->CellView.Get() != cell) continue;
        release(*row);
        return;
    }
}

void ScrollerProcessor::OnAddScrollerItem(const ScrollerItemReference& item) {
    for (auto& scroller : _view->Scrollers) {
        for (const auto& candidate : scroller.Items) {
            if (candidate.Role != item.Role || !(candidate.Template == item.Template)) continue;
            scroller.Data.push_back(std::make_shared<ScrollerRow<>>(item.Role, item.Template));
            scroller.ReloadData();
            return;
        }
    }
}

void ScrollerProcessor::Dispose() {
    _visibility.Dispose();
    // Runs again from the destructor after an explicit Dispose. Groups already reset are skipped,
    // while one made by a GetCellView call in between is ended here.
    for (auto& row : _reference->Data) {
        if (row->WhileVisible) row->WhileVisible->Dispose();
        row->WhileVisible.reset();
    }
    _freeGroups.clear();
    _disposable.Dispose();
}

void ScrollerProcessor::Install() {
    ViewProcessors::Installed().MakeScrollerProcessor = [](ReferenceView& view, ScrollerReference& reference) {
        return std::unique_ptr<IScrollerProcessor>(std::make_unique<ScrollerProcessor>(view, reference));
    };
}

}  // namespace Modules::UI
