#include "data/profile/offer_info.h"

#include "data/tables/offers.h"

namespace ORV::Data {

Platform::DateTime AdOfferInfo::NextAtAvailableTime() const {
    // Null either for an offer without its row or for a row of another type.
    const ServerData::Offers::StructVideo* video = OfferStatic != nullptr ? OfferStatic->TypeAsAd() : nullptr;
    return video != nullptr ? AdUpdateTime.AddSeconds(video->AdCooldown) : AdUpdateTime;
}

}  // namespace ORV::Data
