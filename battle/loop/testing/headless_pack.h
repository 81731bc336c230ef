#pragma once
// What a headless battle reads: one language of a compiled content pack and the designer facts
// of the battle (BattleSettings.json, Tweaks.json).

#include <filesystem>

#include "data/facts/battle_settings.h"
#include "data/facts/tweaks.h"
#include "data/storage/storage.h"

namespace ORV::Battle::Testing {

struct SimPack {
    ORV::Data::Storage Storage;
    ORV::Data::BattleSettings Settings;
    ORV::Data::Tweaks Tweaks;
};

// Throws std::invalid_argument for a folder without tables or a fact that cannot be read;
// the store's own errors propagate.
void LoadSimPack(const std::filesystem::path& content, const std::filesystem::path& facts, SimPack& pack);

std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace ORV::Battle::Testing
