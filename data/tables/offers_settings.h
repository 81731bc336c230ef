#pragma once
// The single row of offer timings: the daily offers' reset, the pause before a start-up offer
// shows again, the turns of the widgets' attention animation and the daily-offers video.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/content/content_map.h"
#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/offers.h"
#include "data/tables/span_kinds.h"
#include "platform/time/date_time.h"

namespace ServerData {

class OffersSettings final : public ORV::Data::ContentRow<OffersSettings> {
public:
    class StructSlot final : public ORV::Data::ContentRow<StructSlot> {
    public:
        class StructOffers final : public ORV::Data::ContentRow<StructOffers> {
        public:
            static constexpr std::string_view Name = "StructOffers";
            ORV::Data::IdRef<::ServerData::Offers> _OfferId;
            const ::ServerData::Offers* OfferId() const { return _OfferId.Get(*this, "OfferId"); }
            static constexpr auto Fields() {
                using namespace ORV::Data::Schema;
                return MakeFields(Ref("_OfferId", "OfferId", "offerId", &StructOffers::_OfferId));
            }
        };
        static constexpr std::string_view Name = "StructSlot";
        std::int32_t Num = 0;
        std::vector<std::shared_ptr<const StructOffers>> Offers;
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Num", "num", &StructSlot::Num), Records("Offers", "offers", &StructSlot::Offers));
        }
    };

    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::OffersSettings;
    static constexpr std::string_view Name = "OffersSettings";
    // The daily offers reset this long after the start of the day.
    Platform::TimeSpan ResetMinutes;
    // Seconds; its absolute value is the pause before a start-up offer shows again.
    std::int32_t DisplayCooldown = 0;
    // Seconds between two attention animations of the home screen's offer widgets.
    std::int32_t WidgetAnimationCooldown = 0;
    // While it lies ahead the daily offers reset at this moment.
    Platform::DateTime DailyOffersResetAfterTime = Platform::DateTime::UnixEpoch();
    // The bank's daily-offers video is available again this long after the daily reset.
    Platform::TimeSpan ResetAdCooldown;
    std::vector<std::shared_ptr<const StructSlot>> Slots;
    // Made with the row and refilled in place on every update.
    ORV::Data::ContentMap<std::int32_t> OffersGroupCooldown;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &OffersSettings::Id),
                          Internal::Minutes("ResetMinutes", "resetMinutes", &OffersSettings::ResetMinutes),
                          Int("DisplayCooldown", "displayCooldown", &OffersSettings::DisplayCooldown),
                          Int("WidgetAnimationCooldown", "widgetAnimationCooldown", &OffersSettings::WidgetAnimationCooldown),
                          Date("DailyOffersResetAfterTime", "dailyOffersResetAfterTime",
                               &OffersSettings::DailyOffersResetAfterTime),
                          Duration("ResetAdCooldown", "resetAdCooldown", &OffersSettings::ResetAdCooldown),
                          Records("Slots", "slots", &OffersSettings::Slots),
                          Map("OffersGroupCooldown", "offersGroupCooldown", &OffersSettings::OffersGroupCooldown));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::OffersSettings);
