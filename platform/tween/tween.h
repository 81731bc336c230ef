#pragma once
// One running value tween of the tween player, and the handle through which callers set it up
// (easing, delay, loops, callbacks) and control it. Defaults, as a tween comes from To(): ease
// OutQuad, no delay, one loop, plays at once, killed when complete, scaled game time.
// The start value is read through the getter when the tween first steps after its delay.
// Main thread only.

#include <memory>
#include <utility>

#include "platform/memory/pooled_action.h"
#include "platform/tween/ease.h"

namespace Platform::Tween {

enum class LoopType {
    // Every loop runs from the start value to the end value.
    Restart,
    // Odd loops run back from the end value to the start value.
    Yoyo,
    // Every loop starts where the previous one ended, adding the change again.
    Incremental,
};

class TweenPlayer;

// What every tween shares; the value kind (float, int, vectors...) lives in a subclass.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    Ease EaseType = Ease::OutQuad;
    float Duration = 0.0F;
    float Delay = 0.0F;
    // -1 loops for ever.
    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    bool AutoKill = true;
    bool IgnoreTimeScale = false;
    // Compared by address only, to kill every tween of one owner.
    const void* Target = nullptr;

    // Their captures live in the block pool: a tween made every frame allocates nothing.
    Memory::PooledAction OnStart;
    Memory::PooledAction OnUpdate;
    Memory::PooledAction OnStepComplete;
    Memory::PooledAction OnComplete;
    Memory::PooledAction OnKill;

    bool IsPlaying() const { return _playing && !_killed && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsKilled() const { return _killed; }
    int CompletedLoops() const { return _completedLoops; }

    void Play() { _playing = true; }
    void Pause() { _playing = false; }
    // Back to the start and paused: a tween that has started writes its start value again, and
    // its delay and loops count anew. Nothing for a killed tween.
    void Rewind();
    // Rewinds, then plays from the start, delay included.
    void Restart();
    // Ends the tween; with complete, it first jumps to its final value and reports completion.
    void Kill(bool complete = false);
    // Jumps to the final value (after every loop) and reports completion; nothing for a tween
    // that loops for ever.
    void Complete();

    // One step of the player; dt already chosen between scaled and real time.
    void Step(float dt);

protected:
    // Reads the start value through the getter.
    virtual void Capture() = 0;
    // Writes the value at eased progress `eased` of loop number `loop` (0-based).
    virtual void Apply(float eased, int loop) = 0;

private:
    void EnsureStarted();
    void ApplyAt(float position, int loop);
    void Finish();

    bool _playing = true;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    float _delayElapsed = 0.0F;
    float _position = 0.0F;
    int _completedLoops = 0;
};

// The caller's handle to a tween: a shared reference, cheap to copy; every setter returns the
// handle for chaining. An empty handle ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float delay);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    // true: steps with real time, unaffected by the time scale.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(const void* target);
    template <class F>
    Tween& OnStart(F&& action) {
        return Set(&TweenCore::OnStart, std::forward<F>(action));
    }
    template <class F>
    Tween& OnUpdate(F&& action) {
        return Set(&TweenCore::OnUpdate, std::forward<F>(action));
    }
    template <class F>
    Tween& OnStepComplete(F&& action) {
        return Set(&TweenCore::OnStepComplete, std::forward<F>(action));
    }
    template <class F>
    Tween& OnComplete(F&& action) {
        return Set(&TweenCore::OnComplete, std::forward<F>(action));
    }
    template <class F>
    Tween& OnKill(F&& action) {
        return Set(&TweenCore::OnKill, std::forward<F>(action));
    }
    Tween& Play();
    Tween& Pause();
    Tween& Rewind();
    Tween& Restart();
    void Kill(bool complete = false);
    void Complete();

    bool IsActive() const { return _core && !_core->IsKilled(); }
    bool IsPlaying() const { return _core && _core->IsPlaying(); }
    bool IsComplete() const { return _core && _core->IsComplete(); }
    TweenCore* Core() const { return _core.get(); }

private:
    template <class F>
    Tween& Set(Memory::PooledAction TweenCore::*slot, F&& action) {
        if (_core) (*_core).*slot = Memory::PooledAction(std::forward<F>(action));
        return *this;
    }

    std::shared_ptr<TweenCore> _core;
};

}  // namespace Platform::Tween
