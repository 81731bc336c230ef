/*
 * Plays Items by index: Play shows the first item's start and notes the time, and Update turns the
 * time since then into the current item's progress and moves on when it is over.
 */
#include "ui/tween/sequence.h"

#include "platform/engine/time.h"
#include "ui/tween/tween_progress.h"

namespace Modules::UI {

double Sequence::TimeSinceStartup() { return Platform::Engine::Time::RealtimeSinceStartup(); }

void Sequence::Play() {
    if (Items.empty()) return;
    _isPlaying = true;
    _itemStartPlayTime = TimeSinceStartup();
    _playingItem = 0;
    Items.front().Play(0.0f);
}

void Sequence::Update() {
    if (!_isPlaying) return;
    if (_playingItem >= Items.size()) {
        _isPlaying = false;
        return;
    }
    SequenceItem& item = Items[_playingItem];
    const double elapsed = TimeSinceStartup() - _itemStartPlayTime;
    item.Play(TweenProgress(elapsed, item.Duration));
    // A NaN duration fails the first comparison, so the step ends instead of holding the sequence
    // for ever.
    if (item.Duration > 0.0f && elapsed < item.Duration) return;
    item.Play(1.0f);
    _itemStartPlayTime = TimeSinceStartup();
    if (++_playingItem >= Items.size()) _isPlaying = false;
}

void Sequence::ShowLastFrame() {
    if (!Items.empty()) Items.back().ShowLastFrame();
}

void Sequence::FirstLastFrame() {
    if (!Items.empty()) Items.front().ShowFirstFrame();
}

}  // namespace Modules::UI
