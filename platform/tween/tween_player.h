#pragma once
// The value-tween player: holds every running tween and steps them once per frame, each with
// scaled game time or, when it asks for it, real time. Tweens made while the player steps
// (in a completion callback, say) start stepping on the next frame. A tween whose callback
// throws is killed and logged, so one bad callback cannot break the frame.
// The engine's frame loop steps the default player; tests step their own. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/tween.h"

namespace Platform::Tween {

class TweenPlayer {
public:
    static TweenPlayer& Default();

    Tween Add(std::shared_ptr<TweenCore> core);
    // Room for `count` tweens running at once, and as many made within one frame's step, so a
    // burst up to that many grows no list.
    void Reserve(std::size_t count);
    void Update(float deltaTime, float unscaledDeltaTime);

    // Tweens not killed yet (a completed tween that is not auto-killed still counts).
    int Count() const;
    // Kills every tween whose target is `target`.
    void Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);

private:
    void Merge();
    template <class Match>
    void KillWhere(const Match& match, bool complete);

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::vector<std::shared_ptr<TweenCore>> _added;
    bool _updating = false;
};

}  // namespace Platform::Tween
