/*
 * Hands the state itself to whoever listens for the ApplyState editor event, applying nothing
 * here.
 */
#include "ui/binding/state_reference.h"

#include "core/events/editor_event.h"
#include "core/events/streams.h"

namespace Modules::UI {

void StateReference::ApplyState() { Modules::Streams::Core::Streams::Raise(::EditorEvent::ApplyState, this); }

}  // namespace Modules::UI
