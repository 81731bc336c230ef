#pragma once
// Whether the publisher's support widget holds an answered ticket the player has not seen: the
// home and settings screens read HasNewAnsweredSupportTicket and ask CheckNewTickets when they
// open. A single service of the project context, made at start-up. Main thread.

#include <string>

#include "platform/publisher/publisher_sdk.h"
#include "platform/reactive/reactive_property.h"

namespace Tools::KVAD {

class SupportManager final : public ::Platform::Publisher::ISupportListener {
public:
    SupportManager();
    ~SupportManager() override;

    void CheckNewTickets();
    ::Platform::Reactive::ReactiveProperty<bool> HasNewAnsweredSupportTicket{false};

    void OnSupportDialogClosed() override;
    void OnSupportError(const std::string& error) override;
    void OnNewTickets() override;
    void OnTicketsError(const std::string& error) override;
};

}  // namespace Tools::KVAD
