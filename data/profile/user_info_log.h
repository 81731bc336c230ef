#pragma once
// The profile as indented JSON for the log after each push. It carries the player's identity
// and purchases, so store builds never write it.

#include <string>

#include "core/env/build_config.h"

namespace ORV::Data {

class UserInfo;

// Content rows, owner references, the daily offers and the mailbox are left out.
std::string UserInfoLogText(const UserInfo& user);

// "parsed UserInfo = " and the text, in non-store flavours only.
void LogParsedUserInfo(const UserInfo& user, Project::FlavourType flavour = Project::BuildConfig::FlavourType);

}  // namespace ORV::Data
