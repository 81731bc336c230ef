#pragma once
// A price or an amount of one currency: the nested record that shop items, offers, chests,
// leagues and the battle pass use. Its keys stand in the object it is read from (beside the
// "choice" of an enclosing union).

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "data/content/content_refs.h"
#include "data/content/content_row.h"
#include "data/tables/money_type.h"

namespace ServerData {

class Money final : public ORV::Data::ContentRow<Money> {
public:
    class MoneyStruct final : public ORV::Data::ContentRow<MoneyStruct> {
    public:
        static constexpr std::string_view Name = "MoneyStruct";
        // The amount.
        std::int32_t Money = 0;
        ORV::Data::CodeRef<ServerData::MoneyType, &ServerData::MoneyType::Code, std::int32_t> _MoneyType;
        // The currency row whose Code is the stored code.
        const ServerData::MoneyType* MoneyType() const { return _MoneyType.Get(*this); }
        static constexpr auto Fields() {
            using namespace ORV::Data::Schema;
            return MakeFields(Int("Money", "money", &MoneyStruct::Money),
                              CodeRefTo("_MoneyType", "MoneyType", "moneyType", &MoneyStruct::_MoneyType));
        }
    };

    static constexpr std::string_view Name = "Money";
    std::shared_ptr<const MoneyStruct> Data;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Inline("Data", &Money::Data));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::Money);
