#pragma once
// A compiled content pack with its designer facts, and a squads file's battle as the session rig
// plays it: what battle_sim, session_client and the rig's own tests read alike.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// The seat places by the script through the real placement instead of raising its squads; its
// shop draws from the cards the squads name.
void PlayByTouches(RigSeat& seat, std::shared_ptr<const TouchScript> script);

// The squad `player` fought each of `rounds` rounds with, from the broadcasts a client took: the
// round's last before its fight; a round without one fights the squad before it again, every unit
// back stationary, as the placement keeps it (none before: an empty squad).
std::vector<std::vector<RigUnit>> FoughtSquads(const std::vector<RigSquad>& updates, std::int32_t player,
                                               std::size_t rounds);

// The lines battle_sim prints of a seat's battle: per round a digest line every `every` frames
// (0: none) "round R frame F digest X", "round R end digest X" and "round R winner W by REASON
// last frame N castles Blue B Red R", then "battle winner W".
std::vector<std::string> BattleLines(const std::vector<RigRound>& rounds, Logic::WinnerType winner, std::int32_t every);

}  // namespace ORV::Battle::Controllers::Testing
