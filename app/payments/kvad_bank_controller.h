#pragma once
// The store bank's glue: loads the store products of every item with a store price once the
// player is authorised in the publisher SDK, attaches each product to its item's price and
// starts store purchases with the developer payload; the bank's callbacks become Sync events.
// The build flavour alone decides: a store flavour always asks the store (on a desktop too), any
// other makes placeholder products. An answer without products is no load: the request is made
// again every 10 seconds of real time, and its warning is logged once per authorisation. A single
// service of the project context; it hands the bank's and the social SDK's answers to the main
// thread each frame. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/routine_runner.h"
#include "platform/engine/tickable.h"
#include "platform/publisher/store_bank.h"
#include "platform/reactive/disposable.h"

namespace ServerData {
class IBankItem;
}
namespace ORV::Data {
class UserInfo;
}

namespace Tools::KVAD {

class PaymentContext;

class KvadBankController final : public ::Platform::Publisher::IBankListener,
                                 public ::Platform::Engine::ITickable,
                                 public ::Platform::Reactive::IDisposable {
public:
    static constexpr double PRODUCTS_REFRESH_INTERVAL = 10.0;

    KvadBankController(std::shared_ptr<ORV::Data::UserInfo> userInfo, bool storeBuild, ::Platform::Engine::RoutineRunner& routines);
    ~KvadBankController() override;
    KvadBankController(const KvadBankController&) = delete;
    KvadBankController& operator=(const KvadBankController&) = delete;

    void UpdateProducts(std::vector<const ServerData::IBankItem*> items);
    // The item's store price must hold its product record.
    void BuyConsumable(const ServerData::IBankItem& item, const PaymentContext& context);
    bool ProductsLoaded = false;

    void Tick() override;
    void Dispose() override;

    void OnReceiveProducts(const std::vector<::Platform::Store::KVADBankProduct>* products) override;
    void OnReceiveProductsError(const ::Platform::Publisher::KVADError& error) override;
    void OnBankPurchaseSuccess(const ::Platform::Publisher::KVADBankPurchaseResult& result) override;
    void OnReceiveFailedPurchase(const ::Platform::Publisher::KVADBankPurchaseResult& result) override;
    void OnBankPurchasePending(const ::Platform::Publisher::KVADBankPurchaseResult& result) override;
    void OnReceiveCancelledPurchase(const ::Platform::Publisher::KVADBankPurchaseResult& result) override;
    void OnTransactionsRestoreCompleted() override;

private:
    void RequestProducts();
    void ApplyProducts(const std::vector<::Platform::Store::KVADBankProduct>& products);
    std::vector<std::string> DistinctSkus() const;

    std::shared_ptr<ORV::Data::UserInfo> _userInfo;
    bool _storeBuild = false;
    ::Platform::Engine::RoutineRunner& _routines;
    std::vector<const ServerData::IBankItem*> _bankItems;
    ::Platform::Engine::RoutineId _retry = 0;
    bool _listening = false;
    bool _emptyWarned = false;
    std::shared_ptr<char> _alive = std::make_shared<char>();
    bool _disposed = false;
};

}  // namespace Tools::KVAD
