#pragma once
// The price of an offer paid by watching rewarded videos: the number of views that exhausts it.
// Offers call it StructValue; the purchase flow reads it through IBankItem::AdPrice.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "data/content/content_row.h"

namespace ServerData {

class OffersStructValue final : public ORV::Data::ContentRow<OffersStructValue> {
public:
    static constexpr std::string_view Name = "StructValue";
    std::int32_t Value = 0;
    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Value", "value", &OffersStructValue::Value));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::OffersStructValue);
