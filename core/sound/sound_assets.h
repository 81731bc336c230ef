#pragma once
// The designer assets of the sound system as the rest of the client names them: a chain of
// sound actions and a container of clips, each reached through an asset link. The sound system
// runs them when a sound event carries one; everything else only passes them on.

#include <string>

#include "core/facts/asset_link.h"
#include "platform/engine/object.h"

namespace ORV::Sound {

class SoundActionChainConfig : public Platform::Engine::Object {
public:
    std::string Name;
};

class SoundContainerConfig : public Platform::Engine::Object {
public:
    std::string Name;
};

// Equal to none when absent or when its path names no asset.
using SoundActionChainConfigLink = Facts::AssetLink<SoundActionChainConfig>;
using SoundContainerConfigLink = Facts::AssetLink<SoundContainerConfig>;

}  // namespace ORV::Sound
