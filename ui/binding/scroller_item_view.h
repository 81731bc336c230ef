#pragma once
// The base of every cell template of a view's recycling lists. Screens derive their own cells
// from it; the cell's ReferenceView (on the same object) is what a row's callback fills.

#include "platform/ui/list_view_cell.h"

namespace Modules::UI {

class ScrollerItemView : public Platform::Engine::ComponentOf<ScrollerItemView, Platform::UI::ListViewCell> {};

}  // namespace Modules::UI
