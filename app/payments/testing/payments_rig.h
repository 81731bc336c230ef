#pragma once
// The payments controller and the store bank's glue over a small store: bank items 1 (10 gems),
// 2 (store SKU "gems.small"), 3 (no price), 4 (store SKU "gems.big") and 5 (a choice chest for 10
// gems), offers 11 (20 gold),
// 12 (store SKU "offer.pack") and 13 (no price); 100 gems, 100 gold, player id 1001. The
// commands sent are kept (Sent) instead of going to a session; the screens opened and closed,
// PurchasedBankItemsUpdated, the product events and the callbacks of Buy go to Journal in order.
// The flavour is chosen per rig. Out of line, so that tests and the benchmark do not build the
// store's templates.

#include <memory>
#include <string>
#include <vector>

#include "app/payments/kvad_bank_controller.h"
#include "app/payments/payments_controller.h"
#include "core/amf/amf.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/reactive/disposable.h"
#include "platform/time/clock.h"

namespace Modules::ServerConnection {
class CommandBase;
}

namespace ORV::Project::Testing {

struct PaymentsRig {
    // `extraItems` more bank items with store SKUs "sku.N" (for the benchmark).
    explicit PaymentsRig(bool storeBuild, int extraItems = 0);
    ~PaymentsRig();
    PaymentsRig(const PaymentsRig&) = delete;
    PaymentsRig& operator=(const PaymentsRig&) = delete;

    // Raises UiEvent.BuyConsumable for the item with a callback that writes to Journal.
    void Buy(std::int32_t itemId, std::int32_t slot = 0);
    // Runs one frame (the bank's answers arrive) after `seconds` of the clock.
    void Frame(double seconds = 0.1);
    void Authorize();
    const ServerData::IBankItem* Item(std::int32_t id) const { return Payments->GetItemById(id); }
    // "rc key=value ..." of each command sent.
    std::vector<std::string> SentTexts() const;
    // A keyed list of `count` reward entries, as the server logs them.
    static Amf Rewards(int count);

    // Its own client: its own SDKs, hub and driver.
    ::Platform::ClientContext Context;
    ::Platform::ClientContext::Scope Scope{Context};
    ::Platform::ManualClock Clock;
    ::Platform::Engine::FrameDriver Driver{Clock};
    std::shared_ptr<Data::Storage> Store;
    std::shared_ptr<Data::UserInfo> User;
    std::shared_ptr<Tools::KVAD::KvadBankController> Bank;
    std::shared_ptr<PaymentsController> Payments;
    std::vector<std::shared_ptr<Modules::ServerConnection::CommandBase>> Sent;
    std::vector<std::string> Journal;
    std::vector<::Platform::Reactive::Disposable> Subscriptions;
};

}  // namespace ORV::Project::Testing
