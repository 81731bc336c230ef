#pragma once
// A compiled content pack with its designer facts, and a squads file's battle as the session rig
// plays it: what battle_sim, session_client and the rig's own tests read alike.

#include <cstdint>
#include <filesystem>

#include "battle/loop/testing/battle_input.h"
#include "battle/loop/testing/headless_pack.h"
#include "battle_client/testing/session_rig.h"

namespace ORV::Battle::Controllers::Testing {

// The designer facts beside a pack's language folder: DIR/../../Content/Facts.
std::filesystem::path FactsOfContent(const std::filesystem::path& content);

// Loads one language folder of a pack and the facts (empty: FactsOfContent) into `pack`; throws
// as LoadSimPack does.
void LoadPack(const std::filesystem::path& content, const std::filesystem::path& facts,
              ORV::Battle::Testing::SimPack& pack);

// A pack loaded on first use and kept for the process (tests only read it), one per folder pair.
ORV::Battle::Testing::SimPack& SharedPack(const std::filesystem::path& content, const std::filesystem::path& facts = {});

// The rig's battle of a squads file on a loaded pack: the file's mode, seats (bot seats and the
// units of every round) and the content's winning rounds, with the room's seed.
RigOptions RigOf(ORV::Battle::Testing::SimPack& pack, const ORV::Battle::Testing::HeadlessInput& input,
                 std::int32_t seed);

}  // namespace ORV::Battle::Controllers::Testing
