#pragma once
// The application settings that the engine keeps: the persistent data path (where preferences
// and cached content live), the version, the target frame rate, the never-sleep screen flag and
// the quitting flag. Static like the engine's own, kept per client context (each client has its own data
// folder); ResetForTests restores the defaults. Main thread.

#include <filesystem>
#include <string>

namespace Platform::Engine {

class Application {
public:
    // Default: $XDG_DATA_HOME/cardbattler, else $HOME/.local/share/cardbattler, else
    // ./cardbattler-data. The folder is created on first use by whoever writes there.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    // The version the application was built as; "1.0" until the composition root sets it.
    static const std::string& Version();
    static void SetVersion(std::string version);

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool NeverSleep();
    static void SetNeverSleep(bool neverSleep);

    // Set once quitting has begun; scene-independent singletons give nothing after it.
    static bool IsQuitting();
    static void Quit();

    static void ResetForTests();
};

}  // namespace Platform::Engine
