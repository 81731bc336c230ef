// The command cache as the preferences may hold it after a crash: any text must replay its
// valid entries and drop the rest, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/esrv/esrv_manager.h"
#include "platform/engine/preferences.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::NullLogSink sink;
    Platform::Log::SetSink(&sink);
    static const ORV::Loader::EsrvConnection::Factory factory{ORV::Loader::EsrvEnvironment{}};
    Platform::ManualClock clock;
    Platform::Engine::Preferences prefs("/nonexistent/fuzz-preferences.json");
    prefs.SetString(ORV::Loader::EsrvManager::CachedCommands, std::string(reinterpret_cast<const char*>(data), size));
    ORV::Loader::EsrvManager manager(factory, clock, prefs);
    auto replay = manager.SendCachedCommand();
    (void)manager.HasCachedCommand();
    manager.Tick();
    manager.Disconnect();
    return 0;
}
