/*
 * Plays a store whose answers follow the knobs. Restore, product and purchase requests don't call
 * the listener directly: each queues a closure in _due, and Tick runs them in the order of the
 * requests. What to answer is chosen when the request is made, but the listener is looked up when
 * the closure runs, so one set or cleared in between counts. The closures capture this, so they
 * must not outlive the bank.
 */
#include "platform/publisher/store_bank.h"

#include <utility>

#include "platform/context/client_context.h"
#include "platform/text/knob_assignment.h"

namespace Platform::Publisher {

void BankKnobs::Apply(const std::string& assignment) {
    // Parsing and the wording of errors are left to the shared helper; the chain below only maps
    // names to fields, and a name it doesn't list ends in Unknown().
    const auto knob = Text::KnobAssignment::Parse(assignment);
    const std::string& value = knob.Value;
    if (knob.Knob == "initialized") Initialized = knob.Flag();
    else if (knob.Knob == "available") Available = knob.Flag();
    else if (knob.Knob == "products.bad") BadProducts = knob.Flag();
    else if (knob.Knob == "restore") RestoreCompleted = knob.Flag();
    else if (knob.Knob == "products.empty_first") EmptyAnswersFirst = knob.Count(0);
    else if (knob.Knob == "products") {
        if (value == "every") Products = ProductsAnswer::Every;
        else if (value == "some") Products = ProductsAnswer::Some;
        else if (value == "none") Products = ProductsAnswer::None;
        else if (value == "missing") Products = ProductsAnswer::Missing;
        else if (value == "error") Products = ProductsAnswer::Error;
        else throw knob.Bad();
    } else if (knob.Knob == "purchase") {
        if (value == "success") Purchase = PurchaseAnswer::Success;
        else if (value == "fail") Purchase = PurchaseAnswer::Failure;
        else if (value == "pending") Purchase = PurchaseAnswer::Pending;
        else if (value == "cancel") Purchase = PurchaseAnswer::Cancel;
        else throw knob.Bad();
    } else {
        throw knob.Unknown();
    }
}

StoreBank& StoreBank::Instance() { return ClientContext::Current().Get<StoreBank>(); }
StoreBank* StoreBank::Existing() { return ClientContext::Current().Find<StoreBank>(); }

// The price text and the micros are built from the same index and have to agree: index 2 gives
// "$2.99" and 2 * 1,000,000 + 990,000 = 2,990,000.
Store::KVADBankProduct StoreBank::ProductOf(const std::string& sku, int index) {
    Store::KVADBankProduct product;
    product.ProductId = sku;
    product.Price = "$" + std::to_string(index) + ".99";
    product.Currency = "USD";
    // Widened before multiplying, because an int product would overflow from index 2148 on.
    product.PriceMicros = static_cast<std::int64_t>(index) * 1'000'000 + 990'000;
    product.Title = "Product " + sku;
    return product;
}

void StoreBank::Tick() {
    // The queue is emptied before the answers run, so a listener that makes a new request from its
    // callback gets the answer on the next tick, and the loop never walks a vector that is
    // growing.
    auto due = std::exchange(_due, {});
    for (auto& answer : due) answer();
}

bool StoreBank::IsInitialized() {
    Record("IsInitialized");
    return Knobs.Initialized;
}

bool StoreBank::IsBankAvailable() {
    Record("IsBankAvailable");
    return Knobs.Available;
}

void StoreBank::SetListener(IBankListener* listener) {
    Record(listener != nullptr ? "SetListener" : "ClearListener");
    _listener = listener;
}

void StoreBank::SetAutoRestore(bool enabled) {
    Record(enabled ? "SetAutoRestore 1" : "SetAutoRestore 0");
    // The restore knob is read here, at the call: setting it later doesn't bring an answer for an
    // earlier SetAutoRestore. Disabling doesn't take back an answer already queued.
    if (enabled && Knobs.RestoreCompleted)
        _due.push_back([this] {
            if (_listener != nullptr) _listener->OnTransactionsRestoreCompleted();
        });
}

void StoreBank::RequestProductsInfo(const ProductsRequest& request) {
    std::string skus;
    for (const auto& sku : request.Consumables) skus += (skus.empty() ? "" : ",") + sku;
    Record("RequestProductsInfo " + skus);
    using Answer = BankKnobs::ProductsAnswer;
    // The first EmptyAnswersFirst requests get an empty list whatever the products knob says. With
    // 2, requests one and two are empty and the third follows the knob. The count runs for the
    // bank's whole life.
    const bool emptyFirst = _emptyAnswersGiven < Knobs.EmptyAnswersFirst;
    if (emptyFirst) ++_emptyAnswersGiven;
    const Answer answer = emptyFirst ? Answer::None : Knobs.Products;
    if (answer == Answer::Error) {
        _due.push_back([this] {
            if (_listener != nullptr) _listener->OnReceiveProductsError(KVADError{3, "products request failed"});
        });
        return;
    }
    std::vector<Store::KVADBankProduct> products;
    if (answer == Answer::Every || answer == Answer::Some) {
        // "Some" keeps the even positions: of a, b, c it returns a and c. The index also sets the
        // price, so c costs $2.99 under both "some" and "every".
        for (std::size_t i = 0; i < request.Consumables.size(); ++i)
            if (answer == Answer::Every || i % 2 == 0)
                products.push_back(ProductOf(request.Consumables[i], static_cast<int>(i)));
    }
    // Bad entries join only a list that could hold products. "None", which covers the forced empty
    // answers, stays truly empty, and "missing" stays null.
    if (Knobs.BadProducts && answer != Answer::None && answer != Answer::Missing) {
        auto noSku = ProductOf("", 7);
        auto negative = ProductOf(request.Consumables.empty() ? "x" : request.Consumables.front(), 8);
        negative.PriceMicros = -1;
        auto unknownCurrency = ProductOf(request.Consumables.empty() ? "y" : request.Consumables.back(), 9);
        unknownCurrency.Currency = "";
        // Put in front of the good products, so a reader that stops at the first bad entry would
        // lose the good ones. The four are: an empty sku, a negative price, no currency, and a sku
        // nobody requested.
        products.insert(products.begin(), {noSku, negative, unknownCurrency, ProductOf("nobody.asked", 10)});
    }
    const bool missing = answer == Answer::Missing;
    // The list moves into the closure, and the listener gets a pointer into it. That pointer is
    // good only during the callback, since Tick destroys the closures when it ends. Null stands
    // for "missing", as distinct from an empty list.
    _due.push_back([this, products = std::move(products), missing] {
        if (_listener != nullptr) _listener->OnReceiveProducts(missing ? nullptr : &products);
    });
}

void StoreBank::Purchase(const PurchaseRequest& request) {
    Record("Purchase " + request.Product.ProductId + " " + request.DeveloperPayload);
    using Answer = BankKnobs::PurchaseAnswer;
    const Answer answer = Knobs.Purchase;
    // The request and the answer are copied in, so neither the caller's object nor a later knob
    // change affects a purchase under way.
    _due.push_back([this, request, answer] {
        KVADBankPurchaseResult result{request.Product, std::nullopt};
        // Runs before the listener hears of the success, and even when there is no listener, so
        // the notice doesn't depend on the client still listening.
        if (answer == Answer::Success && StoreNotice) StoreNotice(request.Product.ProductId, request.DeveloperPayload);
        if (_listener == nullptr) return;
        switch (answer) {
            case Answer::Success: _listener->OnBankPurchaseSuccess(result); break;
            case Answer::Failure:
                // Only the failed case fills in the error; the other results go out with it empty.
                result.Error = KVADError{6, "purchase failed"};
                _listener->OnReceiveFailedPurchase(result);
                break;
            case Answer::Pending: _listener->OnBankPurchasePending(result); break;
            case Answer::Cancel: _listener->OnReceiveCancelledPurchase(result); break;
        }
    });
}

}  // namespace Platform::Publisher
