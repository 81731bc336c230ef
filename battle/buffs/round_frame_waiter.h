#pragma once
// Actions that wait for a later frame of the round: a talent's delayed apply, a teleport's move
// and reopening, a golem's reopening. The talent manager keeps them and runs each when
// `Round.Frame` reaches its frame; a round's end cancels and drops what is left, so nothing of one
// round acts on the units of the next.

#include <cstdint>
#include <functional>

#include "battle/units/unit_handle.h"

namespace ORV::Battle::Talents {

enum class PendingKind : std::uint8_t {
    Apply,           // a talent's buffs after its apply delay
    TeleportMove,    // a non-instant teleport's move
    TeleportReopen,  // a teleport's channels open again
    GolemReopen,     // a golem walks and attacks again once accompanied
};

struct PendingAction {
    std::int32_t Frame = 0;
    PendingKind Kind = PendingKind::Apply;
    Logic::UnitHandle Caster{};
    std::int32_t TalentId = 0;  // 0: not a talent's
    std::function<void()> Run{};
    // Run instead of Run when the action is dropped before its frame (round end or CancelPending).
    std::function<void()> Cancel{};
};

using PendingId = std::uint32_t;

class IRoundFrameWaiter {
public:
    virtual ~IRoundFrameWaiter() = default;
    // Runs the action at once when its frame has come, else keeps it for that frame. The id
    // stays valid until the action ran or was cancelled; 0 means it ran at once.
    virtual PendingId WaitRoundFrame(PendingAction action) = 0;
    // Drops a kept action, running its Cancel; an unknown or spent id does nothing.
    virtual void CancelPending(PendingId id) = 0;
};

}  // namespace ORV::Battle::Talents
