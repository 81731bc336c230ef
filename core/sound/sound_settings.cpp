/*
 * Reads the sound settings from JSON, writes them back and looks up a battle sound by key. Reading
 * and dumping walk the same table of link names, so the two stay in step; Mixer and BattleSounds
 * are handled separately in both.
 */
#include "core/sound/sound_settings.h"

#include <stdexcept>
#include <utility>

#include "core/facts/fact_fields.h"

namespace ORV::Sound {
namespace {

// Name and member of every link field, in declaration order.
template <class S, class F>
void ForEachLink(S& s, F&& f) {
    // These names are the JSON keys, so renaming one breaks existing settings data. A new link
    // field needs a line here to be both read and dumped; S is deduced const when Dump calls.
    f("LoadingMusic", s.LoadingMusic);
    f("BaseMusic", s.BaseMusic);
    f("BattleMusic", s.BattleMusic);
    f("ClickSound", s.ClickSound);
    f("BattleCreateSound", s.BattleCreateSound);
    f("BattleAttackSound", s.BattleAttackSound);
    f("BattleHitSound", s.BattleHitSound);
    f("BattleDeathSound", s.BattleDeathSound);
    f("BattleLevelUpSound", s.BattleLevelUpSound);
    f("BattlePingEffectSound", s.BattlePingEffectSound);
    f("BattleRoundWinSound", s.BattleRoundWinSound);
    f("BattleRoundDefeatSound", s.BattleRoundDefeatSound);
}

}  // namespace

const SoundActionChainConfigLink* SoundSettings::GetBattleSound(std::optional<std::string_view> key) const {
    for (const auto& item : BattleSounds) {
        // The presence test comes first, so *item.Key is reached only when both keys hold text. An
        // empty text and an absent key therefore differ.
        const bool same = item.Key.has_value() == key.has_value() && (!key || *item.Key == *key);
        if (same) return &item.Sound;
    }
    return nullptr;
}

void SoundSettings::ReadFields(const nlohmann::json& fields) {
    Facts::ReadField(fields, "Mixer", Mixer);
    ForEachLink(*this, [&](std::string_view name, SoundActionChainConfigLink& link) { Facts::ReadField(fields, name, link); });
    auto sounds = fields.find("BattleSounds");
    // An absent or null list keeps the current entries, while an empty array clears them.
    if (sounds == fields.end() || sounds->is_null()) return;
    if (!sounds->is_array()) throw std::runtime_error("BattleSounds: expected a list of {\"Key\", \"Sound\"}");
    // Entries gather in a local list, so a throw on a later one leaves BattleSounds as it was; the
    // links above have been read by then.
    std::vector<BattleSoundItem> read;
    for (const auto& entry : *sounds) {
        if (!entry.is_object()) throw std::runtime_error("BattleSounds: an item is {\"Key\", \"Sound\"}");
        BattleSoundItem item;
        // A key that is neither null nor text makes get throw.
        if (auto key = entry.find("Key"); key != entry.end() && !key->is_null()) item.Key = key->get<std::string>();
        Facts::ReadField(entry, "Sound", item.Sound);
        read.push_back(std::move(item));
    }
    BattleSounds = std::move(read);
}

nlohmann::json SoundSettings::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    out["Mixer"] = nlohmann::json(Mixer);
    ForEachLink(*this, [&](std::string_view name, const SoundActionChainConfigLink& link) {
        out[std::string(name)] = nlohmann::json(link);
    });
    nlohmann::json sounds = nlohmann::json::array();
    for (const auto& item : BattleSounds) {
        // An absent key is written as null, which ReadFields turns back into an absent one.
        sounds.push_back({{"Key", item.Key ? nlohmann::json(*item.Key) : nlohmann::json()}, {"Sound", nlohmann::json(item.Sound)}});
    }
    out["BattleSounds"] = std::move(sounds);
    return out;
}

}  // namespace ORV::Sound
