/*
 * Turns a running battle into lines of text that several processes can compare. FrameLines keeps a
 * position, a round and the number of its frames already passed, so calling Take again with the
 * growing list of rounds gives just the new lines. The seat functions share one walk over the
 * teams that skips null players, so entries at the same index of their results belong to the same
 * seat.
 */
#include "tools/session_client/frame_lines.h"

#include <cstdio>

#include "battle/controllers/teams.h"
#include "battle/players/player.h"

namespace Tools::SessionClient {

namespace {

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

template <class Each>
void EachSeat(const ORV::Battle::Logic::Teams& teams, Each each) {
    for (const auto& team : teams.PlayersByTeams) {
        for (const ORV::Battle::Logic::Player* player : team) {
            if (player != nullptr) each(*player);
        }
    }
}

}  // namespace

std::vector<std::string> FrameLines::Take(const std::vector<ORV::Battle::Controllers::Testing::RigRound>& rounds) {
    std::vector<std::string> lines;
    if (_every <= 0) return lines;
    if (rounds.size() < _round) {
        // Another battle's rounds.
        _round = 0;
        _printed = 0;
    }
    for (; _round < rounds.size(); ++_round, _printed = 0) {
        const auto& round = rounds[_round];
        const auto& digests = round.Digests;
        // The round's end (its last frame known) appends the end digest to its frame digests.
        const bool finished = round.LastFrame > 0 && !digests.empty();
        // Fewer digests than already passed means the round began again, so it is printed from
        // frame 0.
        if (digests.size() < _printed) _printed = 0;
        // With 481 digests of a finished round and _every at 240, frames is 480: lines come for
        // frames 0 and 240, and digest 480 is the end line.
        const std::size_t frames = finished ? digests.size() - 1 : digests.size();
        const std::string name = "round " + std::to_string(round.Index);
        for (; _printed < frames; ++_printed) {
            if (_printed % static_cast<std::size_t>(_every) != 0) continue;
            lines.push_back(name + " frame " + std::to_string(_printed) + " digest " + Hex(digests[_printed]));
        }
        // An unfinished round keeps _round and _printed, so the next call goes on from here.
        if (!finished) break;
        lines.push_back(name + " end digest " + Hex(digests.back()));
    }
    return lines;
}

std::vector<std::int32_t> SeatRatings(const ORV::Battle::Logic::Teams& teams) {
    std::vector<std::int32_t> ratings;
    EachSeat(teams, [&](const ORV::Battle::Logic::Player& player) { ratings.push_back(player.Rating); });
    return ratings;
}

std::vector<bool> SeatBots(const ORV::Battle::Logic::Teams& teams) {
    std::vector<bool> bots;
    EachSeat(teams, [&](const ORV::Battle::Logic::Player& player) { bots.push_back(player.IsBot); });
    return bots;
}

std::string SeatsText(const ORV::Battle::Logic::Teams& teams, const std::vector<std::int32_t>& before,
                      const std::vector<bool>& bots) {
    std::string text = "seats";
    std::size_t i = 0;
    EachSeat(teams, [&](const ORV::Battle::Logic::Player& player) {
        // A seat beyond the end of before shows its current rating on both sides of the arrow.
        const std::int32_t was = i < before.size() ? before[i] : player.Rating;
        text += std::string(i == 0 ? " " : ", ") + std::to_string(player.PlayerId) + " " +
                (player.Team == ORV::Battle::Logic::Team::Blue ? "Blue" : "Red") + " " + std::to_string(player.CoopOrder) +
                ((i < bots.size() ? bots[i] : player.IsBot) ? " bot" : "") + " rating " + std::to_string(was) + " -> " + std::to_string(player.Rating);
        ++i;
    });
    return text;
}

}  // namespace Tools::SessionClient
