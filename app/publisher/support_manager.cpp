/*
 * Turns the publisher SDK's support callbacks into one reactive flag, raised by new tickets and
 * lowered when the support dialog closes.
 */
#include "app/publisher/support_manager.h"

#include "platform/log/log.h"

namespace Tools::KVAD {

SupportManager::SupportManager() { ::Platform::Publisher::PublisherSdk::Instance().SetSupportListener(this); }

SupportManager::~SupportManager() {
    // The SDK was given a raw pointer, so it is cleared here; Existing() may return null, and then
    // there is nothing to detach from.
    if (auto* sdk = ::Platform::Publisher::PublisherSdk::Existing()) sdk->SetSupportListener(nullptr);
}

void SupportManager::CheckNewTickets() { ::Platform::Publisher::PublisherSdk::Instance().CheckTickets(); }

void SupportManager::OnSupportDialogClosed() {
    if (HasNewAnsweredSupportTicket.Value()) HasNewAnsweredSupportTicket.SetValue(false);
}

void SupportManager::OnSupportError(const std::string&) {}

void SupportManager::OnNewTickets() { HasNewAnsweredSupportTicket.SetValue(true); }

void SupportManager::OnTicketsError(const std::string& error) { ::Platform::Log::Error("[kvad] tickets error: " + error); }

}  // namespace Tools::KVAD
