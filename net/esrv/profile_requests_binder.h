#pragma once
// The profile's server requests as event-server commands: SetValue becomes SetValueCommand,
// InitLuckLootbox a BankLuckLootboxInitCommand whose reply's chests go back to the profile.

#include "data/profile/profile_requests.h"
#include "net/commands/account_commands.h"
#include "net/commands/bank_commands.h"

namespace ORV::Loader {

class ProfileRequestsBinder final : public ORV::Data::IProfileRequests {
public:
    void SetValue(const std::string& key, const std::string& value) override {
        std::make_shared<Modules::ServerConnection::Commands::SetValueCommand>(key, value)->Send();
    }
    void InitLuckLootbox(std::int32_t bankItemId, std::function<void(const Amf& bankChests)> onChests) override {
        auto command = std::make_shared<Modules::ServerConnection::Commands::BankLuckLootboxInitCommand>(bankItemId);
        command->OnSuccess.Add([onChests = std::move(onChests)](const Amf& reply) {
            // Only a reply whose data hold chests replaces the chests in progress.
            if (onChests && reply["data"].ContainsKey("bankChests")) onChests(reply["data"]["bankChests"]);
        });
        command->Send();
    }
};

}  // namespace ORV::Loader
