/*
 * Owns the running tweens and steps them all once per Update. While a list is being walked, new
 * tweens wait in _added and killed ones stay in place; Merge then drops the killed and appends the
 * new. A tween added during an update therefore takes its first step in the next one.
 */
#include "platform/tween/tween_player.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/log/log.h"

namespace Platform::Tween {

TweenPlayer& TweenPlayer::Default() {
    static TweenPlayer player;
    return player;
}

Tween TweenPlayer::Add(std::shared_ptr<TweenCore> core) {
    (_updating ? _added : _tweens).push_back(core);
    return Tween(std::move(core));
}

void TweenPlayer::Reserve(std::size_t count) {
    _tweens.reserve(count);
    _added.reserve(count);
}

void TweenPlayer::Update(float deltaTime, float unscaledDeltaTime) {
    _updating = true;
    // Add does not touch _tweens while _updating is set, so callbacks that create tweens cannot
    // invalidate this loop.
    for (const std::shared_ptr<TweenCore>& tween : _tweens) {
        try {
            tween->Step(tween->IgnoreTimeScale ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Tween killed after an error: ") + e.what());
            // A failing tween is killed so that it does not fail again each frame, and the others
            // still get their step.
            tween->Kill();
        }
    }
    _updating = false;
    Merge();
}

void TweenPlayer::Merge() {
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->IsKilled(); });
    _tweens.insert(_tweens.end(), _added.begin(), _added.end());
    _added.clear();
}

// Killed tweens can remain in either list until the next merge, so they are filtered out here.
int TweenPlayer::Count() const {
    const auto alive = [](const std::shared_ptr<TweenCore>& t) { return !t->IsKilled(); };
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), alive) +
                            std::count_if(_added.begin(), _added.end(), alive));
}

void TweenPlayer::Kill(const void* target, bool complete) {
    // A null target matches each tween that has no target set.
    KillWhere([target](const TweenCore& t) { return t.Target == target; }, complete);
}

void TweenPlayer::KillAll(bool complete) {
    KillWhere([](const TweenCore&) { return true; }, complete);
}

template <class Match>
void TweenPlayer::KillWhere(const Match& match, bool complete) {
    // Tweens that callbacks add meanwhile wait in _added and are not visited: the lists only grow
    // until the merge, so the first ones keep their places and no copy is needed.
    const bool updating = std::exchange(_updating, true);
    const std::size_t tweens = _tweens.size();
    const std::size_t added = _added.size();
    for (std::size_t i = 0; i < tweens; ++i) {
        // Held: a callback may drop the last other reference.
        std::shared_ptr<TweenCore> t = _tweens[i];
        if (match(*t)) t->Kill(complete);
    }
    for (std::size_t i = 0; i < added; ++i) {
        std::shared_ptr<TweenCore> t = _added[i];
        if (match(*t)) t->Kill(complete);
    }
    // Inside Update or an outer KillWhere the flag was already set, so the merge is left to that
    // caller, which is still walking the lists.
    _updating = updating;
    if (!_updating) Merge();
}

}  // namespace Platform::Tween
