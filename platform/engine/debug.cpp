/*
 * Passes each line straight to one process-wide sink and stores none itself.
 */
#include "platform/engine/debug.h"

#include <utility>

namespace Platform::Engine {

namespace {

// Built at first use, so a call during another file's static initialisation still finds it.
std::function<void(const DebugLine&)>& Sink() {
    static std::function<void(const DebugLine&)> sink;
    return sink;
}

}  // namespace

void Debug::DrawLine(Math::Vector3 from, Math::Vector3 to, Math::Color color, float duration) {
    if (Sink()) Sink()({from, to, color, duration});
}

void Debug::SetSink(std::function<void(const DebugLine&)> sink) { Sink() = std::move(sink); }

}  // namespace Platform::Engine
