/*
 * Answers questions about the player by reading the borrowed profile at each call, so the results
 * follow the latest push without any refresh. Amounts and key/value entries come straight from the
 * profile's maps, while a league takes a skill's value through the store's rating lookup. Writing
 * takes another path, through the requests, and leaves the profile untouched here.
 */
#include "data/profile/user_info_player_state.h"

#include <string>

#include "data/profile/profile_requests.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/leagues.h"

namespace ORV::Data {

// A currency the profile does not hold reads as 0, the same as an empty balance.
std::int32_t UserInfoPlayerState::MoneyAmount(std::int32_t code) const {
    const auto it = _user.Money.find(code);
    return it == _user.Money.end() ? 0 : it->second->Value();
}

// Uses find, so asking for a missing skill adds nothing to the profile.
const ServerData::Leagues* UserInfoPlayerState::LeagueOfSkill(std::string_view code) const {
    ORV::Data::Storage* storage = _user.Storage();
    const auto skill = _user.Skills.find(code);
    if (storage == nullptr || skill == _user.Skills.end()) return nullptr;
    return storage->FindLeagueByRating(skill->second->Value());
}

const ServerData::Leagues* UserInfoPlayerState::CurrentLeague() const { return LeagueOfSkill(UserInfo::LEAGUE_RATING); }
const ServerData::Leagues* UserInfoPlayerState::MaxLeague() const { return LeagueOfSkill(UserInfo::LEAGUE_RATING_MAX); }

bool UserInfoPlayerState::HasCard(std::int32_t cardId) const { return _user.HasCard(cardId); }

std::optional<std::string> UserInfoPlayerState::GetValue(std::string_view key) const {
    const auto it = _user.KeyValue.find(key);
    if (it == _user.KeyValue.end()) return std::nullopt;
    return it->second;
}

void UserInfoPlayerState::SetValue(std::string_view key, std::string_view value) {
    if (_requests != nullptr) _requests->SetValue(std::string(key), std::string(value));
}

}  // namespace ORV::Data
