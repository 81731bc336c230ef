#pragma once
// The bank's switches ("mobileBank").

#include <string_view>
#include <tuple>

#include "data/content/content_row.h"

namespace ServerData {

class MobileBank final : public ORV::Data::ContentRow<MobileBank> {
public:
    static constexpr ORV::Data::TableId Table = ORV::Data::TableId::MobileBank;
    static constexpr std::string_view Name = "MobileBank";
    // Carried for the server; the client does not read it.
    bool BankDisabled = false;
    // The screens' entry points do not switch to the bank tab.
    bool BankDisabledForAll = false;

    static constexpr auto Fields() {
        using namespace ORV::Data::Schema;
        return MakeFields(Int("Id", "id", &MobileBank::Id), Flag("BankDisabled", "bankDisabled", &MobileBank::BankDisabled),
                          Flag("BankDisabledForAll", "bankDisabledForAll", &MobileBank::BankDisabledForAll));
    }
};

}  // namespace ServerData

CB_CONTENT_ROW_EXTERN(ServerData::MobileBank);
