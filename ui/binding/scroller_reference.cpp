/*
 * Measures rows from their cell templates and passes changes of the rows on to the list widget.
 */
#include "ui/binding/scroller_reference.h"

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "platform/ui/rect_transform.h"

namespace Modules::UI {

using Modules::Streams::Core::Streams;

float ScrollerRow<void>::CellSize() const {
    auto* cell = Template.Get();
    // A missing template or a transform of another type ends in size 0.
    auto* rect = cell != nullptr ? dynamic_cast<Platform::UI::RectTransform*>(&cell->GetTransform()) : nullptr;
    return rect != nullptr ? rect->SizeDelta().Y : 0.0f;
}

void ScrollerItemReference::Add() const {
    if (Template) Streams::Raise(EditorEvent::AddScrollerItem, *this);
}

void ScrollerReference::Clear() {
    // Rows go first, so that the reload already finds none.
    Data.clear();
    ReloadData();
}

void ScrollerReference::ReloadData() {
    if (auto* list = ListWidget.Get()) list->ReloadData(0.0f);
}

}  // namespace Modules::UI
