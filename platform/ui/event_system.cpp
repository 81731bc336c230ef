/*
 * Tracks a client's event systems in the order they were enabled and answers from that list which
 * one is current and whether widgets may take the pointer.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/engine/ref.h"

namespace Platform::UI {
namespace {

// Every event system that ran, most recently enabled last.
struct EventSystems {
    std::vector<Engine::Ref<EventSystem>> Known;
};

EventSystems& Systems() { return ClientContext::Current().Get<EventSystems>(); }

}  // namespace

void EventSystem::OnEnable() {
    auto& known = Systems().Known;
    // Drops destroyed systems and this one's older entry, so enabling again moves it to the back
    // without a duplicate.
    std::erase_if(known, [this](const Engine::Ref<EventSystem>& ref) { return !ref || ref.Get() == this; });
    known.emplace_back(this);
}

EventSystem* EventSystem::Current() {
    EventSystems* systems = ClientContext::Current().Find<EventSystems>();
    if (systems == nullptr) return nullptr;
    // Walks from the back, where the latest enabled system sits.
    for (auto it = systems->Known.rbegin(); it != systems->Known.rend(); ++it) {
        if (EventSystem* system = it->Get(); system != nullptr && system->IsActiveAndEnabled()) return system;
    }
    return nullptr;
}

bool EventSystem::PointerEnabled() {
    EventSystems* systems = ClientContext::Current().Find<EventSystems>();
    if (systems == nullptr) return true;
    bool anyAlive = false;
    for (const auto& ref : systems->Known) {
        EventSystem* system = ref.Get();
        if (system == nullptr) continue;
        if (system->IsActiveAndEnabled()) return true;
        // Alive but switched off. Only such systems block the pointer; a list of nothing but
        // destroyed ones lets it through.
        anyAlive = true;
    }
    return !anyAlive;
}

}  // namespace Platform::UI
