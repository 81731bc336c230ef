#pragma once
// Buys what the screens ask for (UiEvent.BuyConsumable): an item with an in-game price with its
// event-server command, whose reply carries the rewards; one with a store price through the store
// bank, or, in a flavour that is not a store build, with the debug payment command (not compiled
// into a store flavour). A store purchase or a debug payment is applied only from the server's
// payment push; the SDK's success keeps the Waiting screen open and delivers nothing. One pending
// result callback per item id. Loads the store products on every authorisation in the publisher
// SDK. A single service of the project context; the installer hands it every new content store.
// Main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/payments/payment_data.h"
#include "core/amf/amf.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class BankLootboxInfo;
class Storage;
class UserInfo;
}  // namespace ORV::Data
namespace Tools::KVAD {
class KvadBankController;
}

namespace ORV::Project {

struct PurchaseConfirmContext;

class PaymentsController final : public ::Platform::Reactive::IDisposable {
public:
    PaymentsController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<Tools::KVAD::KvadBankController> bank,
                       bool storeBuild);
    ~PaymentsController() override;
    PaymentsController(const PaymentsController&) = delete;
    PaymentsController& operator=(const PaymentsController&) = delete;

    void SetStorage(std::shared_ptr<Data::Storage> storage);
    // The first bank item with the id, else the first offer, else null.
    const ServerData::IBankItem* GetItemById(std::int32_t itemId) const;
    static std::shared_ptr<Data::BankLootboxInfo> ParseBankLootbox(const Amf& data, const std::string& key, Data::Storage* storage);

    void Dispose() override;

    // Whether a result callback waits for the item.
    bool IsPending(std::int32_t itemId) const { return _resultCallbacks.count(itemId) != 0; }

private:
    void UpdateProducts();
    void OnBuyConsumable(const PaymentData& data);
    void OnBuyConsumableBankItem(const PurchaseConfirmContext& confirm);
    void BeginBuyConsumableInternal(const ServerData::IBankItem& item, std::int32_t slotId);
    void BeginBuyConsumableExternal(const ServerData::IBankItem& item, const std::shared_ptr<Tools::KVAD::PaymentContext>& context);
    void BeginDebugPayment(const ServerData::IBankItem& item);
    void OnInternalReply(std::int32_t itemId, bool dailyOffer, const Amf& reply);
    void OnBankPaymentResult(const Amf& data);
    void NotifyPaymentResult(std::int32_t itemId, bool success, const PaymentRewards& rewards);
    void AddPurchased(std::int32_t itemId);
    void OnBuyComplete(bool success, const ServerData::IBankItem* item, const PaymentRewards& rewards);

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<Tools::KVAD::KvadBankController> _kvadBankController;
    bool _storeBuild = false;
    std::shared_ptr<Data::Storage> _storage;
    std::map<std::int32_t, PaymentCallback> _resultCallbacks;
    std::string _storePlatform;
    ::Platform::Reactive::CompositeDisposable _subscriptions;
    // Command callbacks hold it weakly: a disposed controller hears nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    bool _disposed = false;
};

}  // namespace ORV::Project
