/*
 * Holds the offer's out-of-line methods, chiefly the one storing the platform's store rate that
 * ExternalPrice later returns.
 */
#include "data/tables/offers.h"

#include <string>

#include "data/content/content_row_impl.h"
#include "ui/binding/screen_type.h"

namespace ServerData {

void Offers::InitializeByPlatform(std::string_view platform) const {
    // Offers paid in another way leave _externalPrice as it is.
    if (const ExternalStores* store = PriceAsExternal()) _externalPrice = store->ChooseRate(platform);
}

Modules::UI::ScreenType Offers::GetLootboxScreenType() const { return Modules::UI::ScreenType::Lootbox; }

std::string Offers::ToString() const { return "[" + std::to_string(Id) + ", " + Title + "]"; }

}  // namespace ServerData

CB_CONTENT_ROW_INSTANCE(ServerData::Offers);
