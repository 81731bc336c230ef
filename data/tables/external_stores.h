#pragma once
// A store price (real money): the store's product id per platform. The payment glue binds a
// shop item or an offer to the running platform's rate once per login (ChooseRate, through
// InitializeByPlatform) and attaches the SDK's product record to it (UpdatePrice).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/platforms.h"
#include "platform/store/kvad_bank_product.h"

namespace ServerData {

class ExternalStores final : public ORV::Data::ContentRow<ExternalStores> {
public:
    class ExternalStoresInfo final : public ORV::Data::ContentRow<ExternalStoresInfo> {
    public:
        class ExternalStore final : public ORV::Data::ContentRow<ExternalStore> {
        public:
            static constexpr std::string_view Name = "ExternalStore";
            static constexpr std::string_view EmptyPrice = "<color=red><empty>";
            // The store's product id (SKU).
            std::string RateId;
            ORV::Data::CodeRef<Platforms, &Platforms::Code> _Platform;
            // Only the placeholder made for a platform without a rate.
            bool IsEmpty = false;

            const Platforms* Platform() const { return _Platform.Get(*this); }
            // The product record is run-time state of the store, not content: attaching it leaves
            // the rate's content alone, so it may be done on a rate the content store holds.
            void UpdatePrice(std::optional<::Platform::Store::KVADBankProduct> bankProduct, bool isInvalid) const {
                _bankProduct = std::move(bankProduct);
                _isInvalid = isInvalid;
            }
            const std::optional<::Platform::Store::KVADBankProduct>& BankProduct() const { return _bankProduct; }
            // The store reported the product as invalid.
            bool IsInvalid() const { return _isInvalid; }
            bool IsActual() const { return _bankProduct.has_value(); }
            // EmptyPrice without a record or without a price text.
            std::string LocalizedPrice() const;
            std::string Currency() const { return _bankProduct ? _bankProduct->Currency : std::string(); }
            std::int64_t PriceMicros() const { return _bankProduct ? _bankProduct->PriceMicros : 0; }

            static std::shared_ptr<const ExternalStore> Placeholder(std::string_view platform);

            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Text("RateId", "rateId", &ExternalStore::RateId),
                                  CodeRefTo("_Platform", "Platform", "platform", &ExternalStore::_Platform));
            }

        private:
            mutable std::optional<::Platform::Store::KVADBankProduct> _bankProduct;
            mutable bool _isInvalid = false;
        };

        static constexpr std::string_view Name = "ExternalStoresInfo";
        std::vector<std::shared_ptr<const ExternalStore>> Rates;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Records("Rates", "rates", &ExternalStoresInfo::Rates));
        }
    };
    using ExternalStore = ExternalStoresInfo::ExternalStore;

    static constexpr std::string_view Name = "ExternalStores";
    std::shared_ptr<const ExternalStoresInfo> Data;

    // The first rate whose platform row's code is exactly `platform`; a rate whose code names no
    // platform row never matches. Without one, a new placeholder for the platform.
    std::shared_ptr<const ExternalStore> ChooseRate(std::string_view platform) const;
    // The build's store platform's product id, computed once; empty when no rate matches.
    const std::string& Sku() const;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &ExternalStores::Data));
    }

private:
    std::shared_ptr<const ExternalStore> FindRate(std::string_view platform) const;
    mutable std::optional<std::string> _sku;
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::ExternalStores);
