// Preferences text as it may be found on disk: any bytes must read as preferences or as a
// logged corrupt file, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/preferences.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    Platform::Engine::Preferences prefs("/nonexistent/fuzz-preferences.json");
    if (prefs.LoadText(std::string_view(reinterpret_cast<const char*>(data), size))) {
        (void)prefs.GetString("a");
        (void)prefs.GetInt("a");
        (void)prefs.GetFloat("a");
    }
    return 0;
}
