/*
 * Looks up the audio settings held by the current client context.
 */
#include "platform/audio/audio_settings.h"

#include "platform/context/client_context.h"

namespace Platform::Audio {

AudioSettings& AudioSettings::Current() { return ClientContext::Current().Get<AudioSettings>(); }

}  // namespace Platform::Audio
