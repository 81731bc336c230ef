#pragma once
// The Blue and the Red client of one duel, each with its own hub and buff engine over the same
// units and rows, running one script that starts a buff of every effect and end-rule kind the
// engine runs, frame by frame. Both clients' digests (context, shared state, units and buffs)
// must agree after every frame; the determinism probe prints them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/testing/lockstep_rig.h"

namespace ORV::Battle::Testing {

class BuffLockstep {
public:
    static constexpr std::int32_t LastFrame = 90;

    explicit BuffLockstep(std::int32_t seed = 1234);
    ~BuffLockstep();

    // Runs the script's next frame on every client; false after LastFrame.
    bool Step();
    std::int32_t Frame() const { return _frame; }
    std::size_t Clients() const { return _clients.size(); }
    std::uint64_t Digest(std::size_t client) const { return _rig.Digest(client); }
    std::string FirstDifference() const { return _rig.FirstDifference(); }
    // Buffs held by every unit of the client, active or waiting, and units in its fight.
    std::size_t HeldBuffs(std::size_t client) const;
    std::size_t Units(std::size_t client) const;
    // Buff rows the script started (row id of each accepted buff, in order).
    const std::vector<std::int32_t>& Started(std::size_t client) const;

private:
    struct Client;

    LockstepRig _rig;
    std::vector<std::unique_ptr<Client>> _clients;
    std::int32_t _frame = 0;
};

}  // namespace ORV::Battle::Testing
