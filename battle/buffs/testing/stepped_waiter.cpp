/*
 * Holds delayed actions until their frame comes and then runs or cancels them, taking each out of
 * the list before its callback is called, because that callback may add or cancel others.
 */
#include "battle/buffs/testing/stepped_waiter.h"

#include <utility>

namespace ORV::Battle::Testing {

void SteppedWaiter::Run(Talents::PendingAction& action, bool cancel) {
    // Logged before the call, and even if the callback is empty, so anything the callback triggers
    // appears later in the log.
    Log.push_back({_frame(), action.Kind, cancel});
    auto& call = cancel ? action.Cancel : action.Run;
    if (call) call();
}

Talents::PendingId SteppedWaiter::WaitRoundFrame(Talents::PendingAction action) {
    if (action.Frame <= _frame()) {
        Run(action, false);
        // Kept entries are numbered from 1, so 0 tells the caller that nothing is waiting.
        return 0;
    }
    _entries.push_back({++_lastId, std::move(action)});
    return _lastId;
}

void SteppedWaiter::CancelPending(Talents::PendingId id) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Id != id) continue;
        Talents::PendingAction action = std::move(_entries[i].Action);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        Run(action, true);
        return;
    }
}

void SteppedWaiter::Tick() {
    const std::int32_t now = _frame();
    for (std::size_t i = _entries.size(); i-- > 0;) {
        // An action may cancel others and shrink the list, so the index is checked again before
        // use.
        if (i >= _entries.size() || _entries[i].Action.Frame > now) continue;
        Talents::PendingAction action = std::move(_entries[i].Action);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        Run(action, false);
    }
}

void SteppedWaiter::ClearRound() {
    // Emptied first, so a cancel callback that calls CancelPending finds nothing to cancel twice.
    std::vector<Entry> left = std::move(_entries);
    _entries.clear();
    for (Entry& entry : left) Run(entry.Action, true);
}

}  // namespace ORV::Battle::Testing
