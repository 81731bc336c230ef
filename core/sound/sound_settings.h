#pragma once
// The designer's sound settings, a fact of the facts database. Every sound is a link to a
// chain of sound actions; buttons without an override of their own play ClickSound.

#include <nlohmann/json_fwd.hpp>

#include "core/facts/fact.h"
#include "core/sound/sound_assets.h"

namespace ORV::Sound {

class SoundSettings : public Facts::Fact {
public:
    SoundActionChainConfigLink ClickSound;

    // "ClickSound": the resource path of the chain.
    void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace ORV::Sound
