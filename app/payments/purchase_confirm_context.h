#pragma once
// What the purchase confirmation popups raise with UiEvent.BuyConsumableBankItem (by value): the
// item to buy and the daily-offer slot (above 0 for a daily offer).

#include <cstdint>

namespace ServerData {
class IBankItem;
}

namespace ORV::Project {

struct PurchaseConfirmContext {
    const ServerData::IBankItem* ItemToPurchase = nullptr;
    std::int32_t Slot = 0;
};

}  // namespace ORV::Project
