#pragma once
// What a ListView asks of whoever fills it. The list holds its source weakly: a source that has
// been freed is never called again and the list reads as empty until it gets another one.

namespace Platform::UI {

class ListView;
class ListViewCell;

class IListViewDataSource {
public:
    virtual ~IListViewDataSource() = default;
    virtual int GetNumberOfCells(ListView& list) = 0;
    // The height of the row at dataIndex, in pixels.
    virtual float GetCellViewSize(ListView& list, int dataIndex) = 0;
    // A cell bound to the row, normally from list.GetCellView(template); nullptr leaves a gap.
    virtual ListViewCell* GetCellView(ListView& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace Platform::UI
