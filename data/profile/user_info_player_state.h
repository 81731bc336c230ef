#pragma once
// The profile as the economy rules see the player (restrictions, prices, rewards): amounts by
// currency code, the leagues of the current and the maximum rating, owned cards and the server's
// key/value store. It borrows the profile, which outlives it; writes go to the server through
// the profile's requests, and KeyValue follows with the server's next "values".

#include "data/tables/player_state.h"

namespace ORV::Data {

class IProfileRequests;
class UserInfo;

class UserInfoPlayerState final : public ServerData::IPlayerState {
public:
    // Without requests SetValue goes nowhere.
    UserInfoPlayerState(UserInfo& user, IProfileRequests* requests) : _user(user), _requests(requests) {}

    std::int32_t MoneyAmount(std::int32_t code) const override;
    const ServerData::Leagues* CurrentLeague() const override;
    const ServerData::Leagues* MaxLeague() const override;
    bool HasCard(std::int32_t cardId) const override;
    std::optional<std::string> GetValue(std::string_view key) const override;
    void SetValue(std::string_view key, std::string_view value) override;

private:
    // The league of a skill's value; null without a store or without the skill.
    const ServerData::Leagues* LeagueOfSkill(std::string_view code) const;

    UserInfo& _user;
    IProfileRequests* _requests;
};

}  // namespace ORV::Data
