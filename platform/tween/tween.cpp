/*
 * Advances one tween through delay, start, loops, completion and kill, and forwards the handle's
 * calls to the shared core. Step carries time left over from the delay or a finished loop into
 * what follows, and each value is written through ApplyAt. Callbacks may call back into the same
 * tween, so state flags are set before a callback runs and checked again after it.
 */
#include "platform/tween/tween.h"

#include <cmath>

namespace Platform::Tween {

void TweenCore::EnsureStarted() {
    if (_started) return;
    // Set first, so a Complete() called from OnStart does not capture the start value again.
    _started = true;
    Capture();
    if (OnStart) OnStart();
}

void TweenCore::ApplyAt(float position, int loop) {
    float t = Duration > 0.0F ? position / Duration : 1.0F;
    if (t > 1.0F) t = 1.0F;
    // An odd loop runs backwards: a quarter of the way through loop 1 gives t = 0.75.
    if (Loop == LoopType::Yoyo && loop % 2 == 1) t = 1.0F - t;
    Apply(Evaluate(EaseType, t), loop);
}

void TweenCore::Finish() {
    _complete = true;
    if (OnComplete) OnComplete();
    if (AutoKill) Kill();
}

void TweenCore::Step(float dt) {
    if (!IsPlaying()) return;
    if (_delayElapsed < Delay) {
        // With a delay of 0.5, 0.4 elapsed and a dt of 0.3, 0.2 is left to move the tween.
        _delayElapsed += dt;
        if (_delayElapsed < Delay) return;
        // What is left of the frame after the delay moves the tween on.
        dt = _delayElapsed - Delay;
    }
    EnsureStarted();
    _position += dt;
    // Loops that this step finishes, each ending on its last value.
    while (!_killed && (Duration <= 0.0F || _position >= Duration)) {
        ApplyAt(Duration, _completedLoops);
        ++_completedLoops;
        if (OnStepComplete) OnStepComplete();
        if (Loops >= 0 && _completedLoops >= Loops) {
            Finish();
            return;
        }
        if (Duration <= 0.0F) {
            // A zero-length tween that loops for ever takes one loop per step.
            _position = 0.0F;
            return;
        }
        _position -= Duration;
    }
    if (_killed) return;
    ApplyAt(_position, _completedLoops);
    if (OnUpdate) OnUpdate();
}

void TweenCore::Kill(bool complete) {
    if (_killed) return;
    if (complete) Complete();
    // Completing an AutoKill tween has already killed it; this keeps OnKill from running twice.
    if (_killed) return;
    _killed = true;
    if (OnKill) OnKill();
}

void TweenCore::Complete() {
    if (_killed || _complete || Loops < 0) return;
    EnsureStarted();
    _completedLoops = Loops > 0 ? Loops : 1;
    ApplyAt(Duration, _completedLoops - 1);
    Finish();
}

void TweenCore::Rewind() {
    if (_killed) return;
    _playing = false;
    _complete = false;
    _delayElapsed = 0.0F;
    _position = 0.0F;
    _completedLoops = 0;
    // A tween that never started has no captured start value to write. _started stays set, so a
    // replay neither captures again nor repeats OnStart.
    if (_started) ApplyAt(0.0F, 0);
}

void TweenCore::Restart() {
    if (_killed) return;
    Rewind();
    Play();
}

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->EaseType = ease;
    return *this;
}
Tween& Tween::SetDelay(float delay) {
    if (_core) _core->Delay = delay;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        // Any negative count becomes the -1 that means for ever, and 0 becomes one loop.
        _core->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->Loop = type;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (_core) _core->AutoKill = autoKill;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (_core) _core->IgnoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    if (_core) _core->Target = target;
    return *this;
}
Tween& Tween::Play() {
    if (_core) _core->Play();
    return *this;
}
Tween& Tween::Pause() {
    if (_core) _core->Pause();
    return *this;
}
Tween& Tween::Rewind() {
    if (_core) _core->Rewind();
    return *this;
}
Tween& Tween::Restart() {
    if (_core) _core->Restart();
    return *this;
}
void Tween::Kill(bool complete) {
    if (_core) _core->Kill(complete);
}
void Tween::Complete() {
    if (_core) _core->Complete();
}

}  // namespace Platform::Tween
