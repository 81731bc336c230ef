#pragma once
// One daily offer of the bank as the server reports it: which offer, whether it is bought, and
// its reward element.

#include <cstdint>
#include <memory>

namespace ServerData {
class Bonus;
}

namespace ORV::Data {

struct DailyOffersState {
    std::int32_t offerId = 0;
    bool IsBought = false;
    // Built from the entry's own "bonusElement"; lives outside the content store.
    std::shared_ptr<const ServerData::Bonus> Bonus;
};

}  // namespace ORV::Data
