/*
 * Builds a purchase's payload in two steps, first the list of fields as text, then one JSON object
 * from it.
 */
#include "app/payments/payment_context.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace Tools::KVAD {

std::vector<std::pair<std::string, std::string>> PaymentContext::GetJsonData() const {
    std::vector<std::pair<std::string, std::string>> data = {{"type", std::to_string(static_cast<std::int32_t>(Type))},
                                                             {"userId", std::to_string(_userId)}};
    if (_offerId > 0) data.emplace_back("offerId", std::to_string(_offerId));
    return data;
}

std::string PaymentContext::GetJson() const {
    // ordered_json keeps the order of insertion where plain json sorts its keys: user 7 with offer
    // 5 gives {"type":"0","userId":"7","offerId":"5"}.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : GetJsonData()) json[key] = value;
    const std::string text = json.dump();
    ::Platform::Log::Info("PaymentContext.GetJson: " + text);
    return text;
}

}  // namespace Tools::KVAD
