#pragma once
// A purchase request, raised by a screen with UiEvent.BuyConsumable (by value): the item, the
// daily-offer slot (above 0 for a daily offer), the result callback and the statistics context.
// The callback runs at most once, with success, the item and the rewards, or failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/payments/payment_context.h"

namespace ServerData {
class IBankItem;
}
namespace ORV::Data {
class BonusInfo;
}

namespace ORV::Project {

using PaymentRewards = std::vector<std::shared_ptr<const Data::BonusInfo>>;
using PaymentCallback = std::function<void(bool success, const ServerData::IBankItem* item, const PaymentRewards& rewards)>;

struct PaymentData {
    const ServerData::IBankItem* Item = nullptr;
    std::int32_t SlotId = 0;
    PaymentCallback Callback;
    std::shared_ptr<Tools::KVAD::PaymentContext> Context;
};

}  // namespace ORV::Project
