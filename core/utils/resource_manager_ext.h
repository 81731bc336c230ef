#pragma once
// Timed loading of engine resources: a missing resource is logged (unless the caller accepts
// none) and a slow load is warned about. Every resource load of the client goes through here.
// Load time is measured on the engine's real-time clock. Main thread.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"

namespace ORV::Project {

class ResourceManagerExt {
public:
    static constexpr double SINGLE_LOAD_TIMEOUT_WARNING = 0.5;
    static constexpr double ALL_LOAD_TIMEOUT_WARNING = 1.0;

    template <class T>
    static std::shared_ptr<T> LoadResource(std::string_view path, bool nullable = false) {
        const double startTime = Platform::Engine::Time::RealtimeSinceStartup();
        std::shared_ptr<T> resource;
        try {
            resource = Platform::Engine::Resources::Default().Load<T>(path);
        } catch (const std::exception&) {
            Platform::Log::Error("FAILURE! Can't load resource: " + std::string(path));
            return nullptr;
        }
        if (!resource && !nullable) Platform::Log::Error("Can't load resource: " + std::string(path));
        ShowLoadingWarning(path, startTime, SINGLE_LOAD_TIMEOUT_WARNING);
        return resource;
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAllResources(std::string_view path, bool nullable = false) {
        const double startTime = Platform::Engine::Time::RealtimeSinceStartup();
        std::vector<std::shared_ptr<T>> resources = Platform::Engine::Resources::Default().LoadAll<T>(path);
        if (resources.empty() && !nullable) Platform::Log::Error("Can't load resources: " + std::string(path));
        ShowLoadingWarning(path, startTime, ALL_LOAD_TIMEOUT_WARNING);
        return resources;
    }

    // Warns when more than timeout seconds have passed since startTime.
    static void ShowLoadingWarning(std::string_view path, double startTime, double timeout) {
        if (Platform::Engine::Time::RealtimeSinceStartup() - startTime > timeout) {
            Platform::Log::Warning("Loading the object " + std::string(path) + " takes too long time.");
        }
    }
};

}  // namespace ORV::Project
