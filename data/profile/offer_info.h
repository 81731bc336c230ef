#pragma once
// The player's state of one offer: shown between its cooldown and its end.

#include <cstdint>

#include "platform/time/date_time.h"

namespace ServerData {
class Offers;
}

namespace ORV::Data {

class OfferInfo {
public:
    OfferInfo(std::int32_t offerId, Platform::DateTime cooldown, Platform::DateTime duration,
              const ServerData::Offers* offerStatic)
        : OfferId(offerId), Cooldown(cooldown), Duration(duration), OfferStatic(offerStatic) {}
    virtual ~OfferInfo() = default;

    std::int32_t OfferId = 0;
    // Not shown before this time.
    Platform::DateTime Cooldown;
    // Over from this time on.
    Platform::DateTime Duration;
    // Belongs to the content store; left out of the profile's log text.
    const ServerData::Offers* OfferStatic = nullptr;
};

// An offer bought by watching videos.
class AdOfferInfo final : public OfferInfo {
public:
    using OfferInfo::OfferInfo;

    std::int32_t AdCount = 0;
    // Minimum time while unknown.
    Platform::DateTime AdUpdateTime;

    // From this time on the next video of the offer counts: AdUpdateTime plus the cooldown of
    // the offer row's video type; AdUpdateTime itself for an offer without one.
    Platform::DateTime NextAtAvailableTime() const;
};

}  // namespace ORV::Data
