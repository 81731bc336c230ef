#include "core/facts/fact_kinds.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

#include "core/facts/db.h"
#include "core/facts/fact_asset.h"
#include "platform/log/log.h"
#include "platform/text/json_depth.h"

namespace ORV::Facts {
namespace {

struct Kind {
    FactKinds::Factory Factory;
    FactKinds::LoaderInstaller InstallLoader;
};

struct Registry {
    std::mutex Mutex;
    std::map<std::string, Kind, std::less<>> Kinds;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("can't open " + file.string());
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (::Platform::Text::JsonTooDeep(text)) throw std::runtime_error(file.string() + ": " + ::Platform::Text::JsonTooDeepMessage());
    return nlohmann::json::parse(text);
}

}  // namespace

void FactKinds::Register(std::string kind, Factory factory, LoaderInstaller installLoader) {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.Mutex);
    registry.Kinds[std::move(kind)] = Kind{std::move(factory), std::move(installLoader)};
}

std::shared_ptr<Fact> FactKinds::Create(std::string_view kind) {
    Factory factory;
    {
        Registry& registry = GetRegistry();
        std::lock_guard lock(registry.Mutex);
        auto it = registry.Kinds.find(kind);
        if (it == registry.Kinds.end()) return nullptr;
        factory = it->second.Factory;
    }
    return factory();
}

void FactKinds::InstallLoaders(Platform::Engine::Resources& resources) {
    const std::vector<std::string> extensions = {std::string(FILE_EXTENSION)};
    resources.RegisterLoader<Fact>(extensions, [](const std::filesystem::path& file) {
        return ReadFactAsset(ReadJsonFile(file));
    });
    resources.RegisterLoader<DB>(extensions, [&resources](const std::filesystem::path& file) {
        return ReadDatabaseAsset(ReadJsonFile(file), [&resources](std::string_view path) -> std::shared_ptr<IFact> {
            auto fact = resources.Load<Fact>(path);
            if (!fact) Platform::Log::Error("DB: no fact asset " + std::string(path));
            return fact;
        });
    });
    std::vector<LoaderInstaller> installers;
    {
        Registry& registry = GetRegistry();
        std::lock_guard lock(registry.Mutex);
        for (const auto& [name, kind] : registry.Kinds) installers.push_back(kind.InstallLoader);
    }
    for (const auto& install : installers) install(resources);
}

std::shared_ptr<Fact> FactKinds::LoadShared(Platform::Engine::Resources& resources, const std::filesystem::path& file) {
    std::filesystem::path resourcePath = file.lexically_relative(resources.Root());
    resourcePath.replace_extension();
    return resources.Load<Fact>(resourcePath.generic_string());
}

void FactKinds::ResetForTests() {
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.Mutex);
    registry.Kinds.clear();
}

}  // namespace ORV::Facts
