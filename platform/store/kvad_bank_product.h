#pragma once
// A store product as the publisher's services SDK delivers it with the product list: the
// localised price text, the currency, the price in millionths of the currency unit and the
// product id. The payment glue attaches it to the store rate of a shop item or an offer.

#include <cstdint>
#include <string>

namespace Platform::Store {

struct KVADBankProduct {
    std::string ProductId;
    // Localised, ready to show ("$0.99"); may be empty when the store gave none.
    std::string Price;
    std::string Currency;
    std::int64_t PriceMicros = 0;
    // The store's name of the product (the social network's purchase report names it).
    std::string Title;
};

// For the log: "sku (title): price [currency micros]".
inline std::string Text(const KVADBankProduct& product) {
    return product.ProductId + " (" + product.Title + "): " + product.Price + " [" + product.Currency + " " +
           std::to_string(product.PriceMicros) + "]";
}

}  // namespace Platform::Store
