#pragma once
// The client's composition root: the engine, the process-wide services and every layer's
// installer, bound in one place. The battle scene's bindings come from battle/install through
// the battle session's scene; everything else from the shell's project installer.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/clock.h"

namespace Platform::DI {
class DiContainer;
}
namespace Platform::Engine {
class FrameDriver;
}
namespace ORV::Project {
class ProjectInstaller;
}
namespace ORV::Battle::Controllers {
class SessionBattles;
}

namespace Tools::Client {

struct ClientOptions {
    // The raw command line, for the options the services read themselves ("--auth-host=").
    std::vector<std::string> Arguments;
    // The persistent data path (preferences, "cacert").
    std::filesystem::path DataDir;
    // An authority trusted next to the shipped bundle (never in store flavours).
    std::filesystem::path ExtraCa;
    // Where the designer data is read from.
    std::filesystem::path AssetsDir;
};

class Composition {
public:
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;
    ~Composition();

    Platform::Engine::FrameDriver& Driver() { return *_driver; }
    ORV::Project::ProjectInstaller& Installer() { return *_installer; }

private:
    friend std::unique_ptr<Composition> Compose(const ClientOptions& options, const Platform::IClock& clock);
    struct Relay;
    struct MainTicker;
    Composition();

    std::unique_ptr<Platform::Engine::FrameDriver> _driver;
    std::unique_ptr<Relay> _relay;
    std::unique_ptr<ORV::Battle::Controllers::SessionBattles> _battles;
    std::unique_ptr<Platform::DI::DiContainer> _project;
    std::unique_ptr<ORV::Project::ProjectInstaller> _installer;
    std::unique_ptr<MainTicker> _mainTicker;
};

// Throws std::runtime_error when a file the options name can't be read. Loads "Loader", as the
// engine does at process start; the load completes at the start of the first frame.
std::unique_ptr<Composition> Compose(const ClientOptions& options, const Platform::IClock& clock);

}  // namespace Tools::Client
