#pragma once
// A video clip player: the clip's resource path, looping and the playing state. No frames are
// decoded, so a clip plays until stopped; Play does nothing unless the player is running, and
// disabling it stops it.

#include <string>

#include "platform/engine/component.h"

namespace Platform::UI {

class VideoPlayer final : public Engine::ComponentOf<VideoPlayer> {
public:
    VideoPlayer() : ComponentOf(false) {}

    std::string ClipPath;
    bool IsLooping = false;

    void Play() { _playing = IsActiveAndEnabled(); }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }

protected:
    void OnDisable() override { _playing = false; }

private:
    bool _playing = false;
};

}  // namespace Platform::UI
