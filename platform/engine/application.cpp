/*
 * Keeps the application settings in one struct per client context, which the static methods read
 * and write through Current(). They hold defaults until set, and the data path is worked out when
 * first asked for.
 */
#include "platform/engine/application.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/context/client_context.h"

namespace Platform::Engine {
namespace {

struct Settings {
    // Empty until set or first asked for. The result is then kept, so later changes to the
    // environment variables have no effect.
    std::optional<std::filesystem::path> DataPath;
    std::string Version = "1.0";
    int TargetFrameRate = -1;
    bool NeverSleep = false;
    bool Quitting = false;
};

Settings& Current() { return ClientContext::Current().Get<Settings>(); }

// A variable that is set but empty counts as unset and falls through to the next choice. With
// neither usable the path is relative, so it depends on the working directory.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "cardbattler";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "cardbattler";
    }
    return std::filesystem::path("cardbattler-data");
}

}  // namespace

std::filesystem::path Application::PersistentDataPath() {
    Settings& settings = Current();
    if (!settings.DataPath) settings.DataPath = DefaultDataPath();
    return *settings.DataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) { Current().DataPath = std::move(path); }

// The reference is to the stored string itself, so a later SetVersion changes what it shows.
const std::string& Application::Version() { return Current().Version; }
void Application::SetVersion(std::string version) { Current().Version = std::move(version); }

int Application::TargetFrameRate() { return Current().TargetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Current().TargetFrameRate = framesPerSecond; }
bool Application::NeverSleep() { return Current().NeverSleep; }
void Application::SetNeverSleep(bool neverSleep) { Current().NeverSleep = neverSleep; }
bool Application::IsQuitting() { return Current().Quitting; }
void Application::Quit() { Current().Quitting = true; }

// Also clears the remembered data path, so the environment is read again on the next request.
void Application::ResetForTests() { Current() = Settings{}; }

}  // namespace Platform::Engine
