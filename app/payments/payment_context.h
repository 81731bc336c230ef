#pragma once
// The statistics context of a purchase; its JSON text is the developer payload a store purchase
// hands to the publisher SDK: {"type", "userId", "offerId" (only when above 0)}, text values in
// that order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tools::KVAD {

class PaymentContext {
public:
    enum class StatTypeE : std::int32_t { Common = 0 };

    explicit PaymentContext(StatTypeE type) : Type(type) {}
    PaymentContext(StatTypeE type, std::int32_t userId) : Type(type), _userId(userId) {}
    PaymentContext(StatTypeE type, std::int32_t userId, std::int32_t offerId) : Type(type), _userId(userId), _offerId(offerId) {}

    // Not part of the payload.
    bool ApplyOnEarn = true;
    StatTypeE Type = StatTypeE::Common;

    std::vector<std::pair<std::string, std::string>> GetJsonData() const;
    // Logged as "PaymentContext.GetJson: {0}".
    std::string GetJson() const;

private:
    std::int32_t _userId = 0;
    std::int32_t _offerId = 0;
};

}  // namespace Tools::KVAD
