#include "platform/engine/application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace Platform::Engine {
namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_dataPath;
std::atomic<int> g_targetFrameRate{-1};
std::atomic<bool> g_neverSleep{false};
std::atomic<bool> g_quitting{false};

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
    std::lock_guard lock(g_mutex);
    if (!g_dataPath) g_dataPath = DefaultDataPath();
    return *g_dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    std::lock_guard lock(g_mutex);
    g_dataPath = std::move(path);
}

int Application::TargetFrameRate() { return g_targetFrameRate.load(); }
void Application::SetTargetFrameRate(int framesPerSecond) { g_targetFrameRate = framesPerSecond; }
bool Application::NeverSleep() { return g_neverSleep.load(); }
void Application::SetNeverSleep(bool neverSleep) { g_neverSleep = neverSleep; }
bool Application::IsQuitting() { return g_quitting.load(); }
void Application::Quit() { g_quitting = true; }

void Application::ResetForTests() {
    {
        std::lock_guard lock(g_mutex);
        g_dataPath.reset();
    }
    g_targetFrameRate = -1;
    g_neverSleep = false;
    g_quitting = false;
}

}  // namespace Platform::Engine
