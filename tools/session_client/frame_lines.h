#pragma once
// The lines a session client prints while its battle runs, so that processes compare frame by
// frame as they play: battle_sim's digest line of each simulated frame and of each round's end
// (in the pause after it), and the seats of the result line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "battle_client/testing/session_rig.h"

namespace ORV::Battle::Logic {
class Teams;
}

namespace Tools::SessionClient {

class FrameLines {
public:
    explicit FrameLines(std::int32_t every) : _every(every) {}
    // "round 1 frame 240 digest 00ab..." for every `every`-th frame simulated since the last call,
    // "round 1 end digest ..." once the round ended; a round played again from its start prints
    // again.
    std::vector<std::string> Take(const std::vector<ORV::Battle::Controllers::Testing::RigRound>& rounds);

private:
    std::int32_t _every;
    std::size_t _round = 0;
    std::size_t _printed = 0;
};

// "seats 1 Blue 0 rating 1000 -> 1012, 2 Red 0 bot rating 1000 -> 990": every seat in seat order,
// marked when `bots` (SeatBots) says a bot plays it, with the rating it had at `before` and has now.
std::string SeatsText(const ORV::Battle::Logic::Teams& teams, const std::vector<std::int32_t>& before,
                      const std::vector<bool>& bots);
// Every seat's bot flag now, in the same order.
std::vector<bool> SeatBots(const ORV::Battle::Logic::Teams& teams);
// Every seat's rating now, in the order SeatsText reads them.
std::vector<std::int32_t> SeatRatings(const ORV::Battle::Logic::Teams& teams);

}  // namespace Tools::SessionClient
