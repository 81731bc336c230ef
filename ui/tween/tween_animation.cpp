/*
 * Passes calls on to the Sequences in list order; a sequence that is not playing ignores Update.
 */
#include "ui/tween/tween_animation.h"

namespace Modules::UI {

bool TweenAnimation::IsPlaying() const {
    for (const auto& sequence : Sequences) {
        if (sequence.IsPlaying()) return true;
    }
    return false;
}

void TweenAnimation::PlaySequence(std::string_view sequenceName) {
    for (auto& sequence : Sequences) {
        if (sequence.Name == sequenceName) sequence.Play();
    }
}

void TweenAnimation::PlayAll() {
    // An empty sequence does not start, so IsPlaying can still be false after this.
    for (auto& sequence : Sequences) sequence.Play();
}

void TweenAnimation::StopAll() {
    for (auto& sequence : Sequences) sequence.Stop();
}

void TweenAnimation::Update() {
    for (auto& sequence : Sequences) sequence.Update();
}

}  // namespace Modules::UI
