/*
 * Hands out the current client context's one PointerState by mutable reference.
 */
#include "platform/engine/input.h"

#include "platform/context/client_context.h"

namespace Platform::Engine {

PointerState& Input::Pointer() { return ClientContext::Current().Get<PointerState>(); }

}  // namespace Platform::Engine
