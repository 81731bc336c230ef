#include "data/profile/money_count.h"

#include "data/tables/money_type.h"

namespace ORV::Data {

// Code 2 titled "Gold" with 50 gives "Gold[2] : 50"; without a type, "[2] : 50".
std::string MoneyCount::ToString() const {
    const std::string title = _moneyType != nullptr ? std::string(_moneyType->Title) : std::string();
    return title + "[" + std::to_string(Code) + "] : " + std::to_string(Count.Value());
}

}  // namespace ORV::Data
