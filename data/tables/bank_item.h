#pragma once
// What the purchase flow, the confirmation popups and the payment glue read of anything the
// player can buy: shop items and offers alike.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/env/screen_type.h"
#include "data/tables/ad_price.h"
#include "data/tables/external_stores.h"
#include "data/tables/money.h"

namespace ServerData {

class Bonuses;
class MobileBankItems;
class Offers;

class IBankItem {
public:
    virtual ~IBankItem() = default;

    virtual std::int32_t ItemId() const = 0;
    virtual std::string ItemTitle() const = 0;
    // The game-currency price, or null.
    virtual const Money* InternalPrice() const = 0;
    // The store rate chosen by InitializeByPlatform, or null before it ran or for another price.
    virtual std::shared_ptr<const ExternalStores::ExternalStore> ExternalPrice() const = 0;
    // The rewarded-video price, or null.
    virtual const OffersStructValue* AdPrice() const = 0;
    // The reward table a purchase grants, or null.
    virtual const Bonuses* Bonus() const = 0;
    virtual bool IsMobileBankItem() const = 0;
    virtual const MobileBankItems* AsMobileBankItem() const = 0;
    virtual bool IsOffer() const = 0;
    virtual const Offers* AsOffer() const = 0;
    // Binds a store price to the running store platform ("android"); nothing for other prices.
    // The chosen rate is run-time state, not content, so a row of the content store takes it.
    virtual void InitializeByPlatform(std::string_view platform) const = 0;
    virtual Modules::UI::ScreenType GetLootboxScreenType() const = 0;

protected:
    IBankItem() = default;
    IBankItem(const IBankItem&) = default;
    IBankItem& operator=(const IBankItem&) = default;
};

}  // namespace ServerData
