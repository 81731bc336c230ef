#pragma once
// The base of every cell of a ListView. Cells with equal identifiers are interchangeable: the
// list hands a recycled cell only to a request for a template with the same identifier.

#include <string>

#include "platform/engine/component.h"

namespace Platform::UI {

class ListViewCell : public Engine::ComponentOf<ListViewCell> {
public:
    ListViewCell() : ComponentOf(false) {}

    std::string CellIdentifier;
    // True while the cell shows a row; false once the list has recycled it.
    bool Active = false;
    // The position the cell shows now (the list does not loop, so it equals DataIndex).
    int CellIndex = -1;
    int DataIndex = -1;
};

}  // namespace Platform::UI
