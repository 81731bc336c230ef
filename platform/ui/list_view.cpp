/*
 * Keeps cells for just the rows in view. ReloadData turns the source's row heights into running
 * tops, and Refresh searches those tops for the rows to show, recycles the cells that fell out and
 * has the source bind new ones, which normally calls back into GetCellView. While the list is
 * enabled, scroll changes lead to Refresh too. The visible cells form one unbroken run of rows
 * starting at _firstVisible, and an empty reference still holds its row's place in it.
 */
#include "platform/ui/list_view.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/game_object.h"
#include "platform/ui/internal/widget_stream.h"

namespace Platform::UI {

ListView::~ListView() = default;

bool ListView::IsDataSource(const IListViewDataSource* source) const {
    auto current = _source.lock();
    // A freed or unset source matches nothing, not even a null argument.
    return current != nullptr && current.get() == source;
}

Reactive::Observable<ListViewCell*> ListView::OnCellViewVisibilityChanged() {
    return Internal::WidgetStream(*this, _visibilityChanged);
}

RectTransform* ListView::Container() const {
    auto* scroll = Scroll.Get();
    return scroll != nullptr ? scroll->Content.Get() : nullptr;
}

// The last top includes a spacing that no row follows, so it is taken off. Two rows of 20 with
// spacing 4 give tops 0, 24, 48 and a height of 44.
float ListView::ContentHeight() const { return _count > 0 ? _tops[_count] - Spacing : 0.0f; }

float ListView::ScrollPosition() const {
    auto* content = Container();
    // The content moves up as the list scrolls, so its Y grows with the offset; a pull past the
    // start reads as 0.
    return content != nullptr ? std::max(0.0f, content->AnchoredPosition().Y) : 0.0f;
}

float ListView::ViewHeight() const {
    auto* scroll = Scroll.Get();
    if (scroll == nullptr) return 0.0f;
    const RectTransform* view = scroll->Viewport.Get();
    if (view == nullptr) view = dynamic_cast<const RectTransform*>(&scroll->GetTransform());
    return view != nullptr ? view->GetRect().Height : 0.0f;
}

ListViewCell& ListView::GetCellView(const ListViewCell& cellTemplate) {
    if (auto found = _pool.find(cellTemplate.CellIdentifier); found != _pool.end()) {
        auto& free = found->second;
        while (!free.empty()) {
            ListViewCell* cell = free.back().Get();
            free.pop_back();
            // The pooled cell was destroyed in the meantime: drop the entry and try the next.
            if (cell == nullptr) continue;
            cell->GetGameObject().SetActive(true);
            return *cell;
        }
    }
    auto* content = Container();
    if (content == nullptr) throw std::logic_error("ListView " + GetGameObject().Name() + " has no content to put cells under");
    auto& copy = Engine::Instantiate(cellTemplate.GetGameObject(), content);
    copy.SetActive(true);
    auto* cell = copy.GetComponent<ListViewCell>();
    if (cell == nullptr) throw std::logic_error("a copy of cell " + cellTemplate.GetGameObject().Name() + " lost its cell");
    return *cell;
}

// The cell is already inactive and pooled when listeners hear of it, but its DataIndex still names
// the row it showed.
void ListView::Recycle(ListViewCell& cell) {
    cell.Active = false;
    cell.GetGameObject().SetActive(false);
    _pool[cell.CellIdentifier].push_back(Engine::Ref<ListViewCell>(&cell));
    _visibilityChanged.OnNext(&cell);
}

void ListView::RecycleAll() {
    for (auto& held : _visible) {
        if (auto* cell = held.Get()) Recycle(*cell);
    }
    _visible.clear();
    _firstVisible = 0;
}

void ListView::ReloadData(float scrollPositionFactor) {
    // Refresh keeps the cells of rows that stay in view, so without this they would go on showing
    // the old data.
    RecycleAll();
    auto source = _source.lock();
    _count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    _tops.resize(static_cast<std::size_t>(_count) + 1);
    _tops[0] = 0.0f;
    // Negative heights count as 0: with a spacing that isn't negative, the tops never decrease, as
    // the binary searches in Refresh require.
    for (int i = 0; i < _count; ++i) _tops[i + 1] = _tops[i] + std::max(0.0f, source->GetCellViewSize(*this, i)) + Spacing;
    if (auto* content = Container()) {
        content->SetSizeDelta({content->SizeDelta().X, ContentHeight()});
        const float range = std::max(0.0f, ContentHeight() - ViewHeight());
        const float target = std::clamp(scrollPositionFactor, 0.0f, 1.0f) * range;
        // Through the scroll rect, so that whoever follows its position hears of the move.
        if (range > 0.0f) {
            // The normalized position runs from 1 at the top to 0 at the bottom. With a range of
            // 200, factor 0.25 gives target 50 and position 0.75.
            Scroll->SetNormalizedPosition({Scroll->NormalizedPosition().X, 1.0f - target / range});
        } else {
            content->SetAnchoredPosition({content->AnchoredPosition().X, 0.0f});
        }
    }
    // Needed even after the move above, since a disabled list has no scroll subscription to
    // refresh it.
    Refresh();
}

void ListView::Refresh() {
    // Binding or recycling a cell may move the scroll rect and come back here; a nested run would
    // change the visible run under the loops below.
    if (_refreshing) return;
    _refreshing = true;
    auto source = _source.lock();
    int first = 0;
    int end = 0;
    // Without a live source or rows both bounds stay 0, and the trimming recycles every cell.
    if (source && _count > 0) {
        const float top = ScrollPosition();
        const float bottom = top + ViewHeight();
        const auto rows = _tops.begin() + _count;
        // The last row starting at or above the top edge. With rows of 30 and a top of 31, the
        // first later start is row 2, so first is 1.
        first = std::max(0, static_cast<int>(std::upper_bound(_tops.begin(), rows, top) - _tops.begin()) - 1);
        // A row starting exactly at the bottom edge is left out. At least one row is kept, even
        // for a view of height 0.
        end = std::max(first + 1, static_cast<int>(std::lower_bound(_tops.begin(), rows, bottom) - _tops.begin()));
        end = std::min(end, _count);
    }
    // The visible rows are always one run: trim it at both ends, then grow it.
    while (!_visible.empty() && _firstVisible < first) {
        if (auto* cell = _visible.front().Get()) Recycle(*cell);
        _visible.erase(_visible.begin());
        ++_firstVisible;
    }
    while (!_visible.empty() && _firstVisible + static_cast<int>(_visible.size()) > end) {
        if (auto* cell = _visible.back().Get()) Recycle(*cell);
        _visible.pop_back();
    }
    // After a jump with no overlap the run is empty and restarts at first, instead of growing row
    // by row from the old place.
    if (_visible.empty()) _firstVisible = first;
    auto bind = [&](int index) -> Engine::Ref<ListViewCell> {
        ListViewCell* cell = source->GetCellView(*this, index, index);
        if (cell == nullptr) return {};
        cell->DataIndex = index;
        cell->CellIndex = index;
        cell->Active = true;
        if (auto* rect = dynamic_cast<RectTransform*>(&cell->GetTransform())) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().X, -_tops[index]});
        }
        // Told last, so listeners see the cell with its row, state and position set.
        _visibilityChanged.OnNext(cell);
        return Engine::Ref<ListViewCell>(cell);
    };
    for (int i = _firstVisible - 1; i >= first && source; --i) {
        _visible.insert(_visible.begin(), bind(i));
        _firstVisible = i;
    }
    for (int i = _firstVisible + static_cast<int>(_visible.size()); i < end && source; ++i) _visible.push_back(bind(i));
    _refreshing = false;
}

void ListView::OnEnable() {
    if (auto* scroll = Scroll.Get()) {
        // Captures this, so OnDisable must dispose it. If Scroll is unset now, the list follows
        // nothing until it is enabled again.
        _scrolled = scroll->OnValueChanged().Subscribe([this](const Math::Vector2&) { Refresh(); });
    }
}

void ListView::OnDisable() { _scrolled.Dispose(); }

}  // namespace Platform::UI
