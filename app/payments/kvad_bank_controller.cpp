/*
 * Loads store prices for bank items and passes purchases on to the store bank. UpdateProducts
 * takes the items, asks the bank for their SKUs and keeps a routine running that asks again until
 * usable products have come. ApplyProducts writes the products into the matching prices, marks the
 * unmatched ones invalid and lets the item list go. ProductsLoaded ties these together:
 * UpdateProducts clears it, ApplyProducts sets it, and both the request and the retry stop on it.
 * The purchase callbacks go out as stream events that carry the bank's result.
 */
#include "app/payments/kvad_bank_controller.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "app/payments/payment_context.h"
#include "app/social/facebook_utils.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/profile/user_info.h"
#include "data/tables/bank_item.h"
#include "platform/engine/routine.h"
#include "platform/log/log.h"
#include "platform/social/social_sdk.h"

namespace Tools::KVAD {
namespace {

using Modules::Streams::Core::Streams;
using ::Platform::Log;
using ::Platform::Publisher::KVADBankPurchaseResult;
using ::Platform::Publisher::KVADError;
using ::Platform::Publisher::StoreBank;
using ::Platform::Store::KVADBankProduct;
using ExternalStore = ServerData::ExternalStores::ExternalStore;

void LogError(const std::string& source, const std::optional<KVADError>& error) {
    // A purchase result may carry no error, and then nothing is logged.
    if (!error) return;
    Log::Error("#bank# " + source + ": code: " + std::to_string(error->Code) + " description: " + error->Description);
}

// A product the match may use: a SKU, a price not below 0 and a currency code of three letters.
bool Usable(const KVADBankProduct& product) {
    const auto& c = product.Currency;
    // Lower case fails too: "USD" passes, "usd" and "US" do not. A price of 0 is accepted below.
    const bool currency = c.size() == 3 && std::all_of(c.begin(), c.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
    return !product.ProductId.empty() && product.PriceMicros >= 0 && currency;
}

::Platform::Engine::Routine RetryProducts(std::weak_ptr<char> alive, KvadBankController* self, std::function<void()> request) {
    while (true) {
        co_yield ::Platform::Engine::WaitForSecondsRealtime(KvadBankController::PRODUCTS_REFRESH_INTERVAL);
        // The order matters: self may be read only once alive is known to hold, as the controller
        // may have gone during the wait.
        if (alive.expired() || self->ProductsLoaded) co_return;
        request();
    }
}

}  // namespace

KvadBankController::KvadBankController(std::shared_ptr<ORV::Data::UserInfo> userInfo, bool storeBuild,
                                       ::Platform::Engine::RoutineRunner& routines)
    : _userInfo(std::move(userInfo)), _storeBuild(storeBuild), _routines(routines) {}

KvadBankController::~KvadBankController() {
    if (!_disposed) Dispose();
}

void KvadBankController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Ends the token that the retry routine checks before it touches the controller; the routine
    // itself is stopped next.
    _alive.reset();
    if (_retry != 0) _routines.Stop(_retry);
    _retry = 0;
    if (_listening) {
        // The bank keeps a plain pointer to this object, so it is taken back before the object
        // goes, and only if it was handed over.
        if (auto* bank = StoreBank::Existing()) bank->SetListener(nullptr);
    }
}

void KvadBankController::Tick() {
    if (auto* bank = StoreBank::Existing()) bank->Tick();
    if (auto* social = ::Platform::Social::SocialSdk::Existing()) social->Tick();
}

std::vector<std::string> KvadBankController::DistinctSkus() const {
    std::vector<std::string> skus;
    for (const auto* item : _bankItems) {
        const auto price = item->ExternalPrice();
        if (!price) continue;
        // Items may share a SKU, which is asked for once: the SKUs a, b, a give a, b in the order
        // first seen.
        if (std::find(skus.begin(), skus.end(), price->RateId) == skus.end()) skus.push_back(price->RateId);
    }
    return skus;
}

void KvadBankController::UpdateProducts(std::vector<const ServerData::IBankItem*> items) {
    Log::Info("#bank# UpdateProducts");
    _bankItems = std::move(items);
    // Both flags start afresh for the new list, so an earlier load does not block this request and
    // an empty answer may warn again.
    ProductsLoaded = false;
    _emptyWarned = false;
    if (!_storeBuild) {
        std::vector<KVADBankProduct> placeholders;
        for (const auto& sku : DistinctSkus()) {
            KVADBankProduct product;
            product.ProductId = sku;
            // The first item with this SKU gives the text: the platform code "android" makes
            // "<android>", and a price without a platform makes "<>".
            for (const auto* item : _bankItems) {
                const auto price = item->ExternalPrice();
                if (!price || price->RateId != sku) continue;
                const auto* platform = price->Platform();
                product.Price = "<" + (platform != nullptr ? platform->Code : std::string()) + ">";
                break;
            }
            placeholders.push_back(std::move(product));
        }
        ApplyProducts(placeholders);
        return;
    }
    RequestProducts();
    // A routine left from an earlier call reads the same flag and list, so it serves the new items
    // as well; a second one would double the requests. Its next turn may then come sooner than 10
    // seconds after this request.
    if (ProductsLoaded || (_retry != 0 && _routines.IsRunning(_retry))) return;
    _retry = _routines.Start(RetryProducts(_alive, this, [this] { RequestProducts(); }));
}

void KvadBankController::RequestProducts() {
    if (ProductsLoaded) return;
    auto& bank = StoreBank::Instance();
    // A bank that is not ready is no error: ProductsLoaded stays false and the retry comes back
    // here.
    if (!bank.IsInitialized() || !bank.IsBankAvailable()) return;
    ::Platform::Publisher::ProductsRequest request;
    for (const auto& sku : DistinctSkus()) request.AddConsumable(sku);
    // The listener is set before the request goes out, so that the answer finds it.
    bank.SetListener(this);
    _listening = true;
    bank.SetAutoRestore(true);
    bank.RequestProductsInfo(request);
}

void KvadBankController::OnReceiveProducts(const std::vector<KVADBankProduct>* products) {
    // A null list and a list with nothing usable end alike: no product is applied and
    // ProductsLoaded stays as it was.
    std::vector<KVADBankProduct> usable;
    if (products != nullptr) {
        std::string list;
        for (const auto& product : *products) {
            list += ::Platform::Store::Text(product) + "; ";
            if (Usable(product)) usable.push_back(product);
            else Log::Warning("#bank# product left out of the match: " + ::Platform::Store::Text(product));
        }
        Log::Info("#bank# KVADBankProduct list: " + list);
    }
    if (usable.empty()) {
        // No load: the retry goes on.
        if (!_emptyWarned) Log::Warning("#bank# No product found in response");
        _emptyWarned = true;
        return;
    }
    ApplyProducts(usable);
}

void KvadBankController::ApplyProducts(const std::vector<KVADBankProduct>& products) {
    ProductsLoaded = true;
    // Works on a copy from which matched items are struck. With items of SKUs a, a, b and an
    // answer holding only a, both a items get the product and b is left for the placeholder. A
    // product with an unknown SKU strikes nothing, and of two products with one SKU the first
    // wins.
    std::vector<const ServerData::IBankItem*> waiting = _bankItems;
    for (const auto& product : products) {
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [&product](const ServerData::IBankItem* item) {
                                         const auto price = item->ExternalPrice();
                                         if (!price || price->RateId != product.ProductId) return false;
                                         price->UpdatePrice(product, false);
                                         return true;
                                     }),
                      waiting.end());
    }
    for (const auto* item : waiting) {
        const auto price = item->ExternalPrice();
        if (!price) continue;
        KVADBankProduct placeholder;
        placeholder.ProductId = price->RateId;
        // This text takes the place of a price, and the true passed below marks the price invalid,
        // which PaymentsController checks before a purchase.
        placeholder.Price = "<color=red> <kvad err>";
        price->UpdatePrice(placeholder, true);
    }
    // The list goes before the event is raised: a handler that calls UpdateProducts would
    // otherwise lose its new list to this clear.
    _bankItems.clear();
    Streams::Raise(SyncEvent::KvadBankProductLoaded);
}

void KvadBankController::OnReceiveProductsError(const KVADError& error) {
    // ProductsLoaded is not touched, so the retry goes on after an error as it does after an empty
    // answer.
    LogError("onReceiveProductsError", error);
    Streams::Raise(SyncEvent::KvadBankProductLoadingFailed, error);
}

void KvadBankController::BuyConsumable(const ServerData::IBankItem& item, const PaymentContext& context) {
    const auto price = item.ExternalPrice();
    if (!price || !price->BankProduct()) return;
    ::Platform::Publisher::PurchaseRequest request{*price->BankProduct(), context.GetJson()};
    auto& bank = StoreBank::Instance();
    // Set here as well as in RequestProducts, so a purchase does not depend on a request having
    // gone out first.
    bank.SetListener(this);
    _listening = true;
    bank.Purchase(request);
}

void KvadBankController::OnBankPurchaseSuccess(const KVADBankPurchaseResult& result) {
    Log::Info("#bank# onBankPurchaseSuccess: " + ::Platform::Store::Text(result.Product));
    Streams::Raise(SyncEvent::KvadBankPurchaseSuccess, result);
    ORV::Project::Facebook::FacebookUtils::ProcessPurchase(result.Product, _userInfo);
}

void KvadBankController::OnReceiveFailedPurchase(const KVADBankPurchaseResult& result) {
    LogError("onReceiveFailedPurchase " + ::Platform::Store::Text(result.Product), result.Error);
    Streams::Raise(SyncEvent::KvadBankPurchaseFailed, result);
}

void KvadBankController::OnBankPurchasePending(const KVADBankPurchaseResult& result) {
    Log::Info("#bank# onBankPurchasePending " + ::Platform::Store::Text(result.Product));
    Streams::Raise(SyncEvent::KvadBankPendingPurchase, result);
}

void KvadBankController::OnReceiveCancelledPurchase(const KVADBankPurchaseResult& result) {
    Log::Info("#bank# onReceiveCancelledPurchase " + ::Platform::Store::Text(result.Product));
    Streams::Raise(SyncEvent::KvadBankCancelPurchase, result);
}

void KvadBankController::OnTransactionsRestoreCompleted() { Log::Info("#bank# onTransactionsRestoreCompleted"); }

}  // namespace Tools::KVAD
