#pragma once
// The round's waiting actions for buff tests: a list run by the rig at the start of each frame,
// as the talent manager does, with a log of what ran or was cancelled on which frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/buffs/round_frame_waiter.h"

namespace ORV::Battle::Testing {

class SteppedWaiter final : public Talents::IRoundFrameWaiter {
public:
    struct Entry {
        Talents::PendingId Id = 0;
        Talents::PendingAction Action{};
    };
    struct Logged {
        std::int32_t Frame = 0;
        Talents::PendingKind Kind = Talents::PendingKind::Apply;
        bool Cancelled = false;
        bool operator==(const Logged&) const = default;
    };

    // `frame` reads the round's current frame.
    explicit SteppedWaiter(std::function<std::int32_t()> frame) : _frame(std::move(frame)) {}

    Talents::PendingId WaitRoundFrame(Talents::PendingAction action) override;
    void CancelPending(Talents::PendingId id) override;
    // Runs every kept action whose frame has come (newest first, as the talent manager walks).
    void Tick();
    // The round's end: cancels and drops what is left.
    void ClearRound();

    std::size_t Count() const { return _entries.size(); }
    std::vector<Logged> Log;

private:
    void Run(Talents::PendingAction& action, bool cancel);

    std::function<std::int32_t()> _frame;
    std::vector<Entry> _entries;
    Talents::PendingId _lastId = 0;
};

}  // namespace ORV::Battle::Testing
