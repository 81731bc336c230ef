#pragma once
// The per-key appliers of a server profile push: one function per key with its conversion and
// event, listed in the order the shell's push reader applies them. The push reader (and tests)
// walk a push through this list; a present key whose value has the wrong shape is skipped with a
// log line naming it.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/time/date_time.h"

class Amf;

namespace ORV::Data {

class UserInfo;

struct UserInfoPushContext {
    // The whole push, for keys read together ("cards" with "decks", "appRateTime" with its pair).
    const Amf& Push;
    // The content's grace period of an account deletion request.
    std::int32_t AccountDeletionSeconds = 0;
    // The server clock when the push is applied (regeneration steps, daily offer resets).
    Platform::DateTime Now;
};

struct UserInfoPushKey {
    // Objects must arrive as AMF arrays; scalars are read leniently. A pair checks each of its
    // two keys itself and runs when either is present.
    enum class Shape { Scalar, Object, ObjectPair };

    std::string_view Key;
    Shape Expected;
    // None while the profile does not hold the key's field yet: the key is left as it is.
    void (*Apply)(UserInfo& user, const Amf& value, const UserInfoPushContext& context);
    // The second key of a pair.
    std::string_view PairedKey = {};
};

// Every key of a profile push, in the order of application.
std::span<const UserInfoPushKey> UserInfoPushKeys();

// Applies every present key of the push in order, at the server clock's now.
void ApplyUserInfoPush(UserInfo& user, const Amf& push, std::int32_t accountDeletionSeconds);
void ApplyUserInfoPush(UserInfo& user, const Amf& push, std::int32_t accountDeletionSeconds, Platform::DateTime now);

// The season-end push: its reward log goes to the profile (as the shell's local-change
// controller applies UiEvent.ClientHandlerAddUserBonusList, raised with it) and is kept as
// LastLeagueSeasonReward; then the last season's ratings.
void ApplySeasonEnd(UserInfo& user, const Amf& object);

}  // namespace ORV::Data
