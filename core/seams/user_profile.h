#pragma once
// What the UI reads of the player's profile (UserInfo of the game data model): the user id.
// The profile binds itself under this interface in the project container; the UI resolves it
// when present and does without it otherwise.

#include <cstdint>

#include "platform/reactive/reactive_property.h"

namespace ORV::Project {

class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    virtual ::Platform::Reactive::ReactiveProperty<std::int32_t>& Id() = 0;
};

}  // namespace ORV::Project
