#pragma once
// The engine's audio configuration notification (an output device came or went). Nothing
// headless changes the configuration; a test raises it. One per client context.

#include "platform/reactive/subject.h"

namespace Platform::Audio {

class AudioSettings {
public:
    static AudioSettings& Current();

    // Fired with whether the output device changed.
    Reactive::Subject<bool>& ConfigurationChanged() { return _changed; }
    void RaiseConfigurationChanged(bool deviceWasChanged) { _changed.OnNext(deviceWasChanged); }

private:
    Reactive::Subject<bool> _changed;
};

}  // namespace Platform::Audio
