// The audio clip and mixer files are designer data read from the assets folder: a malformed
// one must be refused with an error, never crash the reader.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Platform::Audio::AudioClip::Parse(text, "fuzz");
    } catch (const std::runtime_error&) {
    }
    try {
        (void)Platform::Audio::AudioMixer::Parse(text, "fuzz");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
