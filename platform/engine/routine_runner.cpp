/*
 * Keeps the started routines in one list, in start order, and resumes the due ones in passes, one
 * for the update and one for the end of the frame. A pass asks OwnerGone and Due about an entry,
 * then Step runs its body to the next yield and records what it waits for. Stopping only marks an
 * entry. Compact removes the marked ones when _depth is zero, so indexes into the list stay valid
 * while bodies start or stop routines.
 */
#include "platform/engine/routine_runner.h"

#include <algorithm>
#include <exception>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace Platform::Engine {

RoutineRunner::RoutineRunner(const FrameTime& time) : _time(time) {}

RoutineId RoutineRunner::Start(Routine routine, Component* owner) { return Add(std::move(routine), owner, true); }

RoutineId RoutineRunner::StartNextUpdate(Routine routine) { return Add(std::move(routine), nullptr, false); }

RoutineId RoutineRunner::Add(Routine routine, Component* owner, bool runNow) {
    // The 0 returned here can't be mistaken for a routine, since ids count up from 1.
    if (!routine.IsValid() || routine.IsDone()) return 0;
    if (owner != nullptr && !owner->GetGameObject().ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + owner->GetGameObject().Name() +
                   "' is inactive");
        return 0;
    }
    Entry entry;
    entry.Body = std::move(routine);
    entry.Id = _nextId++;
    entry.Owner = owner;
    // Kept apart from Owner, because a null Owner alone couldn't tell a routine without an owner
    // from one whose owner is gone.
    entry.Owned = owner != nullptr;
    entry.Pass = _pass;
    entry.Deferred = !runNow;
    const RoutineId id = entry.Id;
    _entries.push_back(std::move(entry));
    if (runNow) {
        // Holds Compact back while the body runs, so the index passed to Step stays right. When
        // Start is called from inside a pass, the depth is still above zero afterwards and the
        // pass does the cleaning at its end.
        ++_depth;
        Step(_entries.size() - 1);
        --_depth;
        Compact();
    }
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : _entries) {
        if (e.Id == id && !e.Stopped) {
            e.Stopped = true;
            _dirty = true;
        }
    }
    Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    if (_entries.empty()) return;
    for (auto& e : _entries) {
        // Owned is tested so that a null owner doesn't match the routines started without one.
        if (e.Owned && !e.Stopped && e.Owner.Get() == owner) {
            e.Stopped = true;
            _dirty = true;
        }
    }
    Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.Id == id && !e.Stopped && !OwnerGone(e); });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [&](const Entry& e) { return !e.Stopped && !OwnerGone(e); }));
}

bool RoutineRunner::OwnerGone(const Entry& entry) const {
    if (!entry.Owned) return false;
    Component* owner = entry.Owner.Get();
    return owner == nullptr || !owner->GetGameObject().ActiveInHierarchy();
}

void RoutineRunner::Step(std::size_t index) {
    _entries[index].Deferred = false;
    bool more = false;
    // An exception leaves more false, so a throwing body is marked as stopped just like one that
    // ran to its end. MoveNext works on its own copy of the handle, so it doesn't depend on the
    // entry staying in place.
    try {
        // The body may start other routines, which can move the entries: index again after it.
        more = _entries[index].Body.MoveNext();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception in a routine");
    }
    Entry& entry = _entries[index];
    if (!more) {
        entry.Stopped = true;
        _dirty = true;
        return;
    }
    const YieldInstruction& next = entry.Body.Current();
    entry.Waiting = next.Kind;
    entry.Pass = _pass;
    entry.Frame = _frame;
    // The wait counts from the time at which the body yielded: at 2.0, a wait of 0.5 resumes in
    // the first update whose time is 2.5 or more.
    if (next.Kind == YieldKind::Seconds) entry.ResumeAt = _time.Time + next.Seconds;
    if (next.Kind == YieldKind::SecondsRealtime) entry.ResumeAt = _time.UnscaledTime + next.Seconds;
}

bool RoutineRunner::Due(const Entry& entry, bool endOfFrame) const {
    if (entry.Stopped) return false;
    if (entry.Deferred) return !endOfFrame && entry.Pass < _pass;
    // A routine that yields in update pass 7 is due in end-of-frame pass 8. If it then waits for
    // the end of the frame again, its Pass is 8 and it has to wait for a later pass.
    if (endOfFrame) return entry.Waiting == YieldKind::EndOfFrame && entry.Pass < _pass;
    // A routine started between frames carries the last frame's number, and BeginFrame raises
    // _frame before the update, so it is due in the very next one.
    if (entry.Frame >= _frame) return false;
    switch (entry.Waiting) {
        case YieldKind::NextFrame:
            return true;
        case YieldKind::EndOfFrame:
            return false;
        case YieldKind::Seconds:
            return _time.Time >= entry.ResumeAt;
        case YieldKind::SecondsRealtime:
            return _time.UnscaledTime >= entry.ResumeAt;
        case YieldKind::Until: {
            const auto& condition = entry.Body.Current().Condition;
            // An empty condition counts as met; calling an empty std::function would throw.
            return !condition || condition();
        }
    }
    return false;
}

void RoutineRunner::RunPass(bool endOfFrame) {
    ++_pass;
    ++_depth;
    // Fixed before the loop: routines started by the bodies are appended behind it and aren't
    // visited in this pass.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.Stopped) continue;
        if (OwnerGone(entry)) {
            entry.Stopped = true;
            _dirty = true;
            continue;
        }
        bool due = false;
        try {
            due = Due(entry, endOfFrame);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
        if (due) Step(i);
    }
    --_depth;
    Compact();
}

void RoutineRunner::RunUpdate() { RunPass(false); }

void RoutineRunner::RunEndOfFrame() { RunPass(true); }

void RoutineRunner::Compact() {
    if (_depth > 0 || !_dirty) return;
    // In place, into a list kept between calls: stopping a routine allocates nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Stopped) {
            _ended.push_back(std::move(_entries[i]));
        } else {
            // With A, B (stopped) and C, B goes to _ended, C moves to slot 1 and kept ends at 2,
            // so the start order holds.
            if (kept != i) _entries[kept] = std::move(_entries[i]);
            ++kept;
        }
    }
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(kept), _entries.end());
    _dirty = false;
    // The ended routines' frames are destroyed only once the list is whole again: what they
    // held (a subscription, a guard) may stop or start routines while it goes.
    ++_depth;
    _ended.clear();
    --_depth;
    // While _ended was being cleared, a Stop from a destructor could only mark entries. This call
    // removes those, and returns at once if there are none.
    Compact();
}

void RoutineRunner::Clear() {
    // Inside a pass this only marks the entries, and the pass removes them when it finishes.
    for (auto& e : _entries) e.Stopped = true;
    _dirty = true;
    Compact();
}

}  // namespace Platform::Engine
