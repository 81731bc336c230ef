#include "platform/tween/tween_player.h"

#include <algorithm>
#include <exception>
#include <string>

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

void TweenPlayer::Update(float deltaTime, float unscaledDeltaTime) {
    _updating = true;
    for (const std::shared_ptr<TweenCore>& tween : _tweens) {
        try {
            tween->Step(tween->IgnoreTimeScale ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Log::Exception(std::string("Tween killed after an error: ") + e.what());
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

int TweenPlayer::Count() const {
    const auto alive = [](const std::shared_ptr<TweenCore>& t) { return !t->IsKilled(); };
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), alive) +
                            std::count_if(_added.begin(), _added.end(), alive));
}

void TweenPlayer::Kill(const void* target, bool complete) {
    // A copy: completion callbacks may add tweens while we walk.
    const auto tweens = _tweens;
    for (const auto& t : tweens) {
        if (t->Target == target) t->Kill(complete);
    }
    const auto added = _added;
    for (const auto& t : added) {
        if (t->Target == target) t->Kill(complete);
    }
    if (!_updating) Merge();
}

void TweenPlayer::KillAll(bool complete) {
    const auto tweens = _tweens;
    for (const auto& t : tweens) t->Kill(complete);
    const auto added = _added;
    for (const auto& t : added) t->Kill(complete);
    if (!_updating) Merge();
}

}  // namespace Platform::Tween
