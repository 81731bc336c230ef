#pragma once
// The designer's sound settings, a fact of the facts database. Every sound is a link to a
// chain of sound actions; buttons without an override of their own play ClickSound, and the
// battle's sounds fall back to the Battle* links when a unit or talent brings none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/fact.h"
#include "core/sound/sound_assets.h"
#include "platform/audio/audio_mixer.h"

namespace ORV::Sound {

struct BattleSoundItem {
    // Absent (null in the asset) is a key of its own, matched only by an absent key.
    std::optional<std::string> Key;
    SoundActionChainConfigLink Sound;
};

class SoundSettings : public Facts::Fact {
public:
    // The sound system's mixer asset.
    Facts::AssetLink<Platform::Audio::AudioMixer> Mixer;
    SoundActionChainConfigLink LoadingMusic;
    SoundActionChainConfigLink BaseMusic;
    SoundActionChainConfigLink BattleMusic;
    SoundActionChainConfigLink ClickSound;
    SoundActionChainConfigLink BattleCreateSound;
    SoundActionChainConfigLink BattleAttackSound;
    SoundActionChainConfigLink BattleHitSound;
    SoundActionChainConfigLink BattleDeathSound;
    SoundActionChainConfigLink BattleLevelUpSound;
    SoundActionChainConfigLink BattlePingEffectSound;
    std::vector<BattleSoundItem> BattleSounds;
    SoundActionChainConfigLink BattleRoundWinSound;
    SoundActionChainConfigLink BattleRoundDefeatSound;

    // The sound of the first entry of BattleSounds whose key equals this one (ordinal); null
    // when none does.
    const SoundActionChainConfigLink* GetBattleSound(std::optional<std::string_view> key) const;

    // Every field by its name; a link is its resource path. BattleSounds: a list of
    // { "Key": text or null, "Sound": path }.
    void ReadFields(const nlohmann::json& fields) override;
    // The fields as ReadFields takes them.
    nlohmann::json Dump() const;
};

}  // namespace ORV::Sound
