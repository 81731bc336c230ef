// The profile's offers: daily offers of the bank with their next reset, the offers with their
// display windows and the slot each live offer takes.
#include <memory>
#include <string>

#include "core/amf/amf.h"
#include "core/events/streams.h"
#include "data/content/content_error.h"
#include "data/profile/daily_offers_reset_time.h"
#include "data/profile/server_object.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bonus.h"
#include "data/tables/money.h"
#include "data/tables/offers.h"
#include "data/tables/offers_settings.h"
#include "platform/log/log.h"

namespace ORV::Data {

namespace {

using Modules::Streams::Core::Streams;

// GetCurrentOffersList accepts group ids 1 to 4 and returns them as slot keys 0 to 3. A row with
// another group id is logged and takes no slot.
constexpr std::int32_t k_OfferSlots = 4;

}  // namespace

// Replaces the whole list, so an empty object leaves no daily offers. The event comes last, when
// both the list and the reset time are in place for its listeners.
void UserInfo::UpdateDailyOffers(const Amf& object, Platform::DateTime now) {
    DailyOffers.clear();
    for (const Amf::Item& item : object) {
        DailyOffersState& offer = DailyOffers.emplace_back();
        offer.offerId = item.Value.GetInt("offerId");
        offer.IsBought = item.Value.GetBool("bought");
        // The entry is already in the list when its reward is read. Unreadable content therefore
        // costs only the Bonus: the offer keeps its id and bought flag, and the remaining offers
        // are still read.
        try {
            offer.Bonus = ServerData::Bonus::Create(_storage, item.Value["bonusElement"]);
        } catch (const ContentError& error) {
            Platform::Log::Error(std::string("Daily offer reward unreadable: ") + error.what());
        }
    }
    const ServerData::OffersSettings* settings = _storage == nullptr ? nullptr : _storage->OffersSettings();
    const Platform::DateTime limit = settings == nullptr ? Platform::DateTime::UnixEpoch() : settings->DailyOffersResetAfterTime;
    // Only whole minutes count, so 90 seconds become 1. Without a store or settings the reset is
    // computed from the Unix epoch and 0 minutes.
    const auto minutes = settings == nullptr ? 0 : settings->ResetMinutes.Ticks / Platform::TimeSpan::TicksPerMinute;
    DailyOffersResetTime.SetValue(ORV::Data::DailyOffersResetTime(now, limit, static_cast<std::int32_t>(minutes)));
    Streams::Raise(SyncEvent::DailyOffersUpdated);
}

// Stops at the first daily offer not yet bought whose internal price is 0 or less. An offer
// without a content row or without a price does not count as free.
bool UserInfo::HasFreeOffer() const {
    const auto* offers = _storage == nullptr ? nullptr : _storage->Offers();
    if (offers == nullptr) return false;
    for (const DailyOffersState& daily : DailyOffers) {
        if (daily.IsBought) continue;
        const ServerData::Offers* row = offers->Find(daily.offerId);
        const ServerData::Money* price = row == nullptr ? nullptr : row->InternalPrice();
        if (price != nullptr && price->Data != nullptr && price->Data->Money <= 0) return true;
    }
    return false;
}

// The variant for listeners of the UI event. The push applier calls ReplaceOffers itself and
// raises SyncEvent::OffersUpdated instead, which is why ReplaceOffers raises nothing.
void UserInfo::UpdateOffers(const Amf& object) {
    ReplaceOffers(object);
    Streams::Raise(UiEvent::OffersUpdated);
}

void UserInfo::ReplaceOffers(const Amf& object) {
    // Cleared before the table is consulted, so without a store the profile ends with no offers
    // rather than the previous ones.
    Offers.clear();
    const auto* offers = _storage == nullptr ? nullptr : _storage->Offers();
    for (const Amf::Item& item : object) {
        const auto id = KeyId(item);
        const ServerData::Offers* row = id && offers != nullptr ? offers->Find(*id) : nullptr;
        // An entry whose key is no id or has no content row is dropped without a log line, so each
        // offer is created with a row.
        if (row == nullptr) continue;
        const Amf& entry = item.Value;
        const Platform::DateTime cooldown = UnixTimeOrMin(entry.GetInt("cooldown"));
        const Platform::DateTime duration = UnixTimeOrMin(entry.GetInt("duration"));
        if (row->VisualTypeIsVideo()) {
            auto offer = std::make_shared<AdOfferInfo>(*id, cooldown, duration, row);
            offer->AdCount = entry.GetInt("adCnt");
            if (entry.ContainsKey("adUpdateTime")) offer->AdUpdateTime = UnixTimeOrMin(entry.GetInt("adUpdateTime"));
            Offers.Set(*id, std::move(offer));
        } else {
            Offers.Set(*id, std::make_shared<OfferInfo>(*id, cooldown, duration, row));
        }
    }
}

std::map<std::int32_t, std::shared_ptr<OfferInfo>> UserInfo::GetCurrentOffersList(Platform::DateTime now) const {
    std::map<std::int32_t, std::shared_ptr<OfferInfo>> slots;
    for (const auto& [id, offer] : Offers) {
        // Both bounds are exclusive: with a cooldown of 100 and a duration of 200, the offer is
        // live neither at 100 nor at 200.
        if (!(offer->Cooldown < now && now < offer->Duration)) continue;
        const ServerData::Offers* row = offer->OfferStatic;
        if (row == nullptr) continue;
        if (row->TypeIsAd()) {
            // An ad offer of another visual type has no count of videos: none watched yet.
            const auto* ad = dynamic_cast<const AdOfferInfo*>(offer.get());
            const std::int32_t adCount = ad == nullptr ? 0 : ad->AdCount;
            const auto* price = row->AdPrice();
            // The offer leaves its slot once the count reaches the price: with a price of 3 it
            // shows at 2 videos and is gone at 3. An ad offer without an ad price has no such
            // limit.
            if (price != nullptr && adCount >= price->Value) {
                Platform::Log::Info("UserInfo::GetCurrentOffersList ad count: " + std::to_string(adCount) + " / " +
                                    std::to_string(price->Value) + " for offer " + std::to_string(id));
                continue;
            }
        }
        if (row->GroupId < 1 || row->GroupId > k_OfferSlots) {
            Platform::Log::Error("Invalid offer slot id " + std::to_string(row->GroupId));
            continue;
        }
        // Group 3 goes to key 2. When two live offers share a group, try_emplace keeps the one met
        // first in Offers and ignores the later one.
        slots.try_emplace(row->GroupId - 1, offer);
    }
    return slots;
}

}  // namespace ORV::Data
