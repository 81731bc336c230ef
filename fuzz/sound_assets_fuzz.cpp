// Sound containers and chains are designer files read from the assets folder: a malformed one
// must be refused with an error, never crash the reader.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/sound/sound_assets.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)ORV::Sound::SoundContainerConfig::Parse(text, "fuzz");
    } catch (const std::runtime_error&) {
    }
    try {
        (void)ORV::Sound::SoundActionChainConfig::Parse(text, "fuzz");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
