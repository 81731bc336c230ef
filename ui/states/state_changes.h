#pragma once
// The fourteen kinds of change a visual state makes to the widgets of its view, applied one at
// a time by the state processor.

#include "ui/binding/state_reference.h"

namespace Modules::UI {

class ReferenceView;

// A change whose target is missing or destroyed (for a clip: its clip or its target; for a
// sound: no event or no chain) is skipped.
bool IsEmpty(const StateDescription& change);

// Applies one change of `state`; returns its length in seconds (a non-looping clip it starts,
// else 0). A clip start or stop is queued on the state for the processor's next update.
// A kind outside 0-13 throws std::out_of_range.
float ApplyChange(StateDescription& change, StateReference& state, ReferenceView& view);

}  // namespace Modules::UI
