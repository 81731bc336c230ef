#pragma once
// A named tween sequence: its steps play one after another on the real-time clock (the game's
// time scale does not slow them). A step's end always shows its end value; the next step starts
// in the frame in which its predecessor ended (time beyond that end is dropped) and gets its
// first play in the following frame, so at most one step ends per frame. A step whose duration
// is 0 or less ends on its first update, at its end value. Playing a running sequence restarts
// it; stopping leaves every property where it stands.

#include <string>
#include <vector>

#include "ui/tween/sequence_item.h"

namespace Modules::UI {

class Sequence {
public:
    std::string Name;
    std::vector<SequenceItem> Items;

    void Play();
    void Stop() { _isPlaying = false; }
    // Once per frame.
    void Update();
    bool IsPlaying() const { return _isPlaying; }
    // Designer previews: the last step at its end, the first step at its start.
    void ShowLastFrame();
    void FirstLastFrame();

    // The engine's real time since start-up; 0 while no frame driver runs (the designer tool's
    // preview), so nothing advances there.
    static double TimeSinceStartup();

private:
    std::size_t _playingItem = 0;
    bool _isPlaying = false;
    double _itemStartPlayTime = 0.0;
};

}  // namespace Modules::UI
