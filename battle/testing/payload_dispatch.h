#pragma once
// A relay event as a battle client takes it: the payload type of its code, checked against the
// round's limits, handed to `apply` as the decoded payload. False when the client refuses it (an
// unknown code, a content of another type, a failed check).

#include <any>
#include <memory>

#include "battle/logic/payload_limits.h"
#include "battle/payloads/payload_registration.h"
#include "platform/relay/event_data.h"

namespace ORV::Battle::Testing {

template <class Apply>
bool DispatchPayload(const Platform::Relay::EventData& event, const Logic::PayloadLimits& limits, Apply&& apply) {
    bool known = false;
    bool taken = false;
    Payloads::AllPayloads::ForEach([&]<class T>() {
        if (known || event.Code != T::Code) return;
        known = true;
        const auto* held = std::any_cast<std::shared_ptr<T>>(&event.CustomData);
        if (held == nullptr || !*held || !(*held)->Check(limits).empty()) return;
        taken = true;
        apply(**held);
    });
    return taken;
}

}  // namespace ORV::Battle::Testing
