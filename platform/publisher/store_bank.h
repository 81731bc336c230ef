#pragma once
// Our stand-in for the publisher SDK's store bank: initialised, bank available, a products
// request of consumables, the listener, automatic restoring, the products' information and a
// purchase with a developer payload. It answers as the knobs say and keeps every call the game
// made, in order, in Recording(). Answers reach the listener in Tick, on the main thread. It never
// makes up a game result: a successful purchase only tells the listener and, when one is set,
// the store's own notice to the game server (StoreNotice), which confirms the payment itself.
// One per client (ClientContext slot).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/kvad_bank_product.h"

namespace Platform::Publisher {

struct KVADError {
    int Code = 0;
    std::string Description;
};

struct KVADBankPurchaseResult {
    Store::KVADBankProduct Product;
    std::optional<KVADError> Error;
};

class IBankListener {
public:
    virtual ~IBankListener() = default;
    // The valid products; null when the answer carried no list.
    virtual void OnReceiveProducts(const std::vector<Store::KVADBankProduct>* products) = 0;
    virtual void OnReceiveProductsError(const KVADError& error) = 0;
    virtual void OnBankPurchaseSuccess(const KVADBankPurchaseResult& result) = 0;
    virtual void OnReceiveFailedPurchase(const KVADBankPurchaseResult& result) = 0;
    virtual void OnBankPurchasePending(const KVADBankPurchaseResult& result) = 0;
    virtual void OnReceiveCancelledPurchase(const KVADBankPurchaseResult& result) = 0;
    virtual void OnTransactionsRestoreCompleted() = 0;
};

struct ProductsRequest {
    std::vector<std::string> Consumables;
    void AddConsumable(const std::string& sku) { Consumables.push_back(sku); }
};

struct PurchaseRequest {
    Store::KVADBankProduct Product;
    std::string DeveloperPayload;
};

// What a test (or, outside store builds, "--sdk=bank.KNOB=VALUE") makes the bank answer.
struct BankKnobs {
    enum class ProductsAnswer { Every, Some, None, Missing, Error };
    enum class PurchaseAnswer { Success, Failure, Pending, Cancel };

    bool Initialized = true;
    bool Available = true;
    // Every SKU asked for, every other one (the first, the third...), an empty list, no list, an error.
    ProductsAnswer Products = ProductsAnswer::Every;
    // Requests answered with an empty list before the knob's answer comes (a store that is late).
    int EmptyAnswersFirst = 0;
    // The answer also holds a product without SKU, one of negative price, one of an unknown
    // currency and one for a SKU nobody asked for.
    bool BadProducts = false;
    PurchaseAnswer Purchase = PurchaseAnswer::Success;
    bool RestoreCompleted = true;

    // "initialized=0|1", "available=0|1", "products=every|some|none|missing|error",
    // "products.empty_first=N", "products.bad=0|1", "purchase=success|fail|pending|cancel",
    // "restore=0|1". Throws std::invalid_argument naming what it can't read.
    void Apply(const std::string& assignment);
};

class StoreBank {
public:
    static StoreBank& Instance();
    static StoreBank* Existing();

    BankKnobs Knobs;
    const std::vector<std::string>& Recording() const { return _recording; }
    void ClearRecording() { _recording.clear(); }
    // Called on a successful purchase with the SKU and the developer payload: the store's own
    // notice of the payment to the game server. Not set: nobody hears of it but the listener.
    std::function<void(const std::string& sku, const std::string& developerPayload)> StoreNotice;

    void Tick();

    bool IsInitialized();
    bool IsBankAvailable();
    void SetListener(IBankListener* listener);
    void SetAutoRestore(bool enabled);
    void RequestProductsInfo(const ProductsRequest& request);
    void Purchase(const PurchaseRequest& request);

    // The substitute's product of a SKU: "$N.99" for the N-th distinct SKU asked for (from 0).
    static Store::KVADBankProduct ProductOf(const std::string& sku, int index);

private:
    void Record(std::string line) { _recording.push_back(std::move(line)); }

    std::vector<std::string> _recording;
    IBankListener* _listener = nullptr;
    std::vector<std::function<void()>> _due;
    int _emptyAnswersGiven = 0;
};

}  // namespace Platform::Publisher
