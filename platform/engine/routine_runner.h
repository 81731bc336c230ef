#pragma once
// Runs routines for the main loop. A routine started on a component stops when that component
// is destroyed or its object stops being active in the hierarchy; one started without an owner
// (the scene-independent runner) runs until it ends or is stopped. The driver resumes routines
// in the update phase (next frame, seconds, real seconds, conditions) and at the end of the
// frame, in start order. A routine's exception is logged and ends that routine only.

#include <cstdint>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace Platform::Engine {

class Component;

// Identifies a started routine; 0 is none.
using RoutineId = std::uint64_t;

class RoutineRunner {
public:
    explicit RoutineRunner(const FrameTime& time);
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the first step now (inside this call), as the engine does.
    RoutineId Start(Routine routine, Component* owner = nullptr);
    // Runs the first step in the next update phase: the light per-frame routines of the
    // reactive layer start this way.
    RoutineId StartNextUpdate(Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Called by the driver: at the start of each frame, in its update phase and at the end.
    void BeginFrame() { ++_frame; }
    void RunUpdate();
    void RunEndOfFrame();
    // Drops every routine (the driver's shutdown).
    void Clear();

private:
    struct Entry {
        Routine Body;
        RoutineId Id = 0;
        Ref<Component> Owner;
        bool Owned = false;
        bool Stopped = false;
        YieldKind Waiting = YieldKind::NextFrame;
        double ResumeAt = 0.0;
        // The pass in which it last yielded: an end-of-frame pass (or a deferred first run)
        // resumes only what yielded before that pass began.
        std::uint64_t Pass = 0;
        // The frame in which it last yielded: the other waits resume in a later frame only.
        std::uint64_t Frame = 0;
        bool Deferred = false;
    };

    RoutineId Add(Routine routine, Component* owner, bool runNow);
    bool OwnerGone(const Entry& entry) const;
    void Step(std::size_t index);
    bool Due(const Entry& entry, bool endOfFrame) const;
    void RunPass(bool endOfFrame);
    void Compact();

    const FrameTime& _time;
    std::vector<Entry> _entries;
    std::vector<Entry> _ended;
    RoutineId _nextId = 1;
    std::uint64_t _pass = 1;
    std::uint64_t _frame = 1;
    int _depth = 0;
    bool _dirty = false;
};

}  // namespace Platform::Engine
