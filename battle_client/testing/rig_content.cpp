/*
 * Loads content packs, turns a parsed squads file into the options a session rig plays, and turns
 * recorded updates and rounds back into squads and printable lines. SharedPack fills a pack
 * through LoadPack, RigOf points its options into a pack and copies the seats, and PlayByTouches
 * can then rework a seat. FoughtSquads and BattleLines only read what they are given. The one
 * state kept between calls is SharedPack's map, guarded by its mutex.
 */
#include "battle_client/testing/rig_content.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "data/tables/game_settings.h"

namespace ORV::Battle::Controllers::Testing {

std::filesystem::path FactsOfContent(const std::filesystem::path& content) {
    // For "packs/Storage/en" this gives "packs/Content/Facts". The path must not end in a
    // separator, since the first parent_path would strip only that.
    return content.parent_path().parent_path() / "Content" / "Facts";
}

void LoadPack(const std::filesystem::path& content, const std::filesystem::path& facts,
              ORV::Battle::Testing::SimPack& pack) {
    ORV::Battle::Testing::LoadSimPack(content, facts.empty() ? FactsOfContent(content) : facts, pack);
}

ORV::Battle::Testing::SimPack& SharedPack(const std::filesystem::path& content, const std::filesystem::path& facts) {
    static std::mutex mutex;
    // Never freed: the store's rows may be read while the process exits.
    static auto* packs = new std::map<std::pair<std::filesystem::path, std::filesystem::path>,
                                      std::unique_ptr<ORV::Battle::Testing::SimPack>>;
    // Held through the load as well, so two threads asking for one pack load it once; a request
    // for another pack waits too.
    const std::lock_guard<std::mutex> lock(mutex);
    // The key is the pair of paths as passed: another spelling of a folder, or empty facts instead
    // of the folder they stand for, loads a pack of its own.
    auto& pack = (*packs)[{content, facts}];
    if (!pack) {
        // Filled outside the map first: if the load throws, the entry stays null and the next call
        // tries again.
        auto loaded = std::make_unique<ORV::Battle::Testing::SimPack>();
        LoadPack(content, facts, *loaded);
        pack = std::move(loaded);
    }
    return *pack;
}

RigOptions RigOf(ORV::Battle::Testing::SimPack& pack, const ORV::Battle::Testing::HeadlessInput& input,
                 std::int32_t seed) {
    RigOptions options;
    options.Mode = input.Mode;
    options.Seed = seed;
    const auto* game = pack.Storage.GameSettings();
    options.WinRounds = game != nullptr ? game->WinRoundsCount : 0;
    // These are pointers into the pack, which must therefore outlive the options.
    options.Content = {&pack.Storage, &pack.Settings, &pack.Tweaks, {}};
    for (const auto& seat : input.Seats) {
        RigSeat rig{seat.PlayerId, seat.Team, seat.Order};
        rig.Bot = seat.Bot;
        for (const auto& round : seat.Rounds) {
            // A round without units still gets its entry, so an index in Rounds remains the
            // round's number.
            rig.Rounds.emplace_back();
            for (const auto& unit : round) rig.Rounds.back().push_back({unit.Card, unit.Level, unit.Cell, unit.Stationary, unit.UniqId});
        }
        options.Seats.push_back(std::move(rig));
    }
    return options;
}

void PlayByTouches(RigSeat& seat, std::shared_ptr<const TouchScript> script) {
    seat.Touches = std::move(script);
    for (const auto& round : seat.Rounds) {
        for (const auto& unit : round) {
            // Keeps each card once, in order of first appearance: cards 5, 7, 5 add 5 and 7.
            if (std::find(seat.TouchDeck.begin(), seat.TouchDeck.end(), unit.Card) == seat.TouchDeck.end()) {
                seat.TouchDeck.push_back(unit.Card);
            }
        }
    }
    // Only after the deck is gathered, as the rounds are its source.
    seat.Rounds.clear();
}

std::vector<std::vector<RigUnit>> FoughtSquads(const std::vector<RigSquad>& updates, std::int32_t player,
                                               std::size_t rounds) {
    std::vector<std::vector<RigUnit>> fought;
    for (std::size_t round = 0; round < rounds; ++round) {
        const RigSquad* last = nullptr;
        for (const auto& update : updates) {
            if (update.PlayerId == player && !update.InFight && update.Round == static_cast<std::int32_t>(round)) {
                // No break here: a later update for the same round replaces an earlier one.
                last = &update;
            }
        }
        if (last != nullptr) {
            fought.push_back(last->Units);
            continue;
        }
        // With updates for rounds 0 and 2 of three, round 1 gets a copy of round 0's squad. The
        // copy keeps round 0's own entry unchanged when the units are marked stationary.
        std::vector<RigUnit> kept = fought.empty() ? std::vector<RigUnit>{} : fought.back();
        for (auto& unit : kept) unit.Stationary = true;
        fought.push_back(std::move(kept));
    }
    return fought;
}

namespace {

std::string WinnerName(Logic::WinnerType winner) {
    switch (winner) {
        case Logic::WinnerType::Blue:
            return "Blue";
        case Logic::WinnerType::Red:
            return "Red";
        default:
            return "Nobody";
    }
}

std::string Hex(std::uint64_t value) {
    // Sixteen hex digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

const char* ReasonName(RigRoundEnd end) {
    switch (end) {
        case RigRoundEnd::Castle:
            return "castle";
        case RigRoundEnd::Abort:
            return "abort";
        default:
            return "time";
    }
}

}  // namespace

std::vector<std::string> BattleLines(const std::vector<RigRound>& rounds, Logic::WinnerType winner, std::int32_t every) {
    std::vector<std::string> lines;
    for (const auto& round : rounds) {
        const std::string name = "round " + std::to_string(round.Index);
        const auto& digests = round.Digests;
        // The last digest is left to the end line. With 1201 digests and `every` 600, frames 0 and
        // 600 get lines and index 1200 is the end digest. Adding to frame, not subtracting from
        // size, avoids an unsigned wrap when there are no digests.
        for (std::size_t frame = 0; frame + 1 < digests.size(); ++frame) {
            // The test for a positive `every` comes first, so zero never reaches the modulo.
            if (every > 0 && frame % static_cast<std::size_t>(every) == 0) {
                lines.push_back(name + " frame " + std::to_string(frame) + " digest " + Hex(digests[frame]));
            }
        }
        lines.push_back(name + " end digest " + Hex(digests.empty() ? 0 : digests.back()));
        lines.push_back(name + " winner " + WinnerName(round.Winner) + " by " + ReasonName(round.End) + " last frame " +
                        std::to_string(round.LastFrame) + " castles Blue " + std::to_string(round.BlueCastle) + " Red " +
                        std::to_string(round.RedCastle));
    }
    lines.push_back("battle winner " + WinnerName(winner));
    return lines;
}

}  // namespace ORV::Battle::Controllers::Testing
