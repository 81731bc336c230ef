#pragma once
// The profile as indented JSON for the log after each push. It carries the player's identity
// and purchases, and developers upload the log, so only debug flavours write it whole; the
// others write one line of the keys the push applied.

#include <span>
#include <string>
#include <string_view>

#include "core/env/build_config.h"

namespace ORV::Data {

class UserInfo;

// Content rows, owner references, the daily offers and the mailbox are left out.
std::string UserInfoLogText(const UserInfo& user);

// "parsed UserInfo = " and the text where the flavour has debugging on; elsewhere
// "parsed UserInfo: N keys applied (k1, k2...)".
void LogParsedUserInfo(const UserInfo& user, std::span<const std::string_view> appliedKeys,
                       Project::FlavourType flavour = Project::BuildConfig::FlavourType);

}  // namespace ORV::Data
