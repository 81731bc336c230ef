#pragma once
// An amount of one currency, as rewards, prices and the reward screens carry it.

#include <cstdint>
#include <string>

#include "platform/reactive/reactive_property.h"

namespace ServerData {
class MoneyType;
}

namespace ORV::Data {

class MoneyCount {
public:
    MoneyCount(std::int32_t code, const ServerData::MoneyType* moneyType, std::int32_t amount)
        : Code(code), Count(amount), _moneyType(moneyType) {}

    // From the money element of a reward (a Bonus's BonusMoney): its money type and amount.
    template <class BonusMoney>
    static MoneyCount CreateFromServerMoneyCount(const BonusMoney& bonusMoney) {
        return MoneyCount(bonusMoney._MoneyType.Code, bonusMoney.MoneyType(), bonusMoney.Money);
    }

    std::int32_t Code = 0;
    Platform::Reactive::ReactiveProperty<std::int32_t> Count;
    const ServerData::MoneyType* MoneyType() const { return _moneyType; }

    // "{title}[{code}] : {amount}" for logs; an unknown money type has an empty title.
    std::string ToString() const;

private:
    const ServerData::MoneyType* _moneyType;
};

}  // namespace ORV::Data
