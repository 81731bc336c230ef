/*
 * Finds the store rate of a platform by comparing the code of each rate's platform row.
 * ChooseRate() fills a miss with a placeholder, while Sku() turns it into an empty text and keeps
 * the result in the row. The price text comes from the product record attached to the rate.
 */
#include "data/tables/external_stores.h"

#include "core/env/build_config.h"
#include "data/content/content_row_impl.h"

namespace ServerData {
namespace {

std::string_view StorePlatformName() {
    switch (ORV::Project::BuildConfig::StorePlatform) {
        case ORV::Project::Platform::Ios: return "ios";
        case ORV::Project::Platform::Android: return "android";
        case ORV::Project::Platform::Editor: return "editor";
        case ORV::Project::Platform::Undefined: break;
    }
    return "undefined";
}

}  // namespace

std::string ExternalStores::ExternalStore::LocalizedPrice() const {
    if (!_bankProduct || _bankProduct->Price.empty()) return std::string(EmptyPrice);
    return _bankProduct->Price;
}

std::shared_ptr<const ExternalStores::ExternalStore> ExternalStores::ExternalStore::Placeholder(
    std::string_view platform) {
    auto rate = std::make_shared<ExternalStore>();
    rate->IsEmpty = true;
    // Only the code is set, so RateId stays empty and the placeholder names no product.
    rate->_Platform.Code = std::string(platform);
    return rate;
}

std::shared_ptr<const ExternalStores::ExternalStore> ExternalStores::FindRate(std::string_view platform) const {
    if (Data == nullptr) return nullptr;
    for (const auto& rate : Data->Rates) {
        const Platforms* row = rate->Platform();
        if (row != nullptr && row->Code == platform) return rate;
    }
    return nullptr;
}

std::shared_ptr<const ExternalStores::ExternalStore> ExternalStores::ChooseRate(std::string_view platform) const {
    if (auto rate = FindRate(platform)) return rate;
    return ExternalStore::Placeholder(platform);
}

const std::string& ExternalStores::Sku() const {
    // The optional tells "not looked up yet" from "no rate": an empty result is kept too, and
    // later calls do not search again.
    if (!_sku) {
        const auto rate = FindRate(StorePlatformName());
        _sku = rate == nullptr ? std::string() : rate->RateId;
    }
    return *_sku;
}

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::ExternalStores);
