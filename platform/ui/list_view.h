#pragma once
// A virtualised vertical list with cell reuse. Only the rows that overlap the viewport have a
// cell; a row that scrolls out gives its cell back to a pool keyed by the cell identifier, and
// a later request for a template with that identifier gets it back before a new copy is made.
// Scrolling is the scroll rect's: the list follows its content's position. The content must
// be anchored and pivoted at the top of the viewport (as lists are); the list sets its height.
// Recycled cells stay under the content, inactive; the active cells there are the visible ones.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"
#include "platform/ui/list_view_cell.h"
#include "platform/ui/list_view_data_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace Platform::UI {

class ListView final : public Engine::ComponentOf<ListView> {
public:
    ListView() : ComponentOf(false) {}
    ListView(const ListView& other) : ComponentOf(other), Scroll(other.Scroll), Spacing(other.Spacing) {}
    ~ListView() override;

    Engine::Ref<ScrollRect> Scroll;
    // Pixels between two rows.
    float Spacing = 0.0f;

    // The source is asked nothing until the next reload.
    void SetDataSource(std::weak_ptr<IListViewDataSource> source) { _source = std::move(source); }
    bool IsDataSource(const IListViewDataSource* source) const;
    // With the cell, each time a cell becomes visible (Active) or is recycled (not Active).
    Reactive::Observable<ListViewCell*> OnCellViewVisibilityChanged();

    // For the data source: a recycled cell with the template's identifier, else a new copy of
    // the template under the content; active either way.
    ListViewCell& GetCellView(const ListViewCell& cellTemplate);
    // Asks the source anew for the count and sizes, recycles every cell and scrolls to the
    // factor of the scrollable range (0 the start, 1 the end).
    void ReloadData(float scrollPositionFactor = 0.0f);

    // The count and total height as of the last reload.
    int NumberOfCells() const { return _count; }
    float ContentHeight() const;
    // How far the content is scrolled from the start, in pixels.
    float ScrollPosition() const;
    RectTransform* Container() const;
    // The visible cells, in row order.
    const std::vector<Engine::Ref<ListViewCell>>& VisibleCells() const { return _visible; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void Recycle(ListViewCell& cell);
    void RecycleAll();
    float ViewHeight() const;

    std::weak_ptr<IListViewDataSource> _source;
    int _count = 0;
    // Top of row i at _tops[i]; _tops[_count] is past the last row and its spacing.
    std::vector<float> _tops;
    std::vector<Engine::Ref<ListViewCell>> _visible;
    int _firstVisible = 0;
    std::map<std::string, std::vector<Engine::Ref<ListViewCell>>, std::less<>> _pool;
    bool _refreshing = false;
    Reactive::Disposable _scrolled;
    Reactive::Subject<ListViewCell*> _visibilityChanged;
};

}  // namespace Platform::UI
