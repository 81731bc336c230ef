#pragma once
// The kinds of facts the client knows, by the "Kind" name their asset files carry. Each kind is
// registered once at start-up, before InstallLoaders and the database's first load; an asset of
// a kind nobody registered is logged and left out of the database.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/facts/fact.h"
#include "platform/engine/resources.h"

namespace ORV::Facts {

class FactKinds {
public:
    static constexpr std::string_view FILE_EXTENSION = ".json";

    using Factory = std::function<std::shared_ptr<Fact>()>;
    using LoaderInstaller = std::function<void(Platform::Engine::Resources&)>;

    template <class T>
        requires(std::is_base_of_v<Fact, T> && std::is_default_constructible_v<T>)
    static void Register(std::string kind) {
        Register(std::move(kind), [] { return std::make_shared<T>(); },
                 [](Platform::Engine::Resources& resources) {
                     resources.RegisterLoader<T>({std::string(FILE_EXTENSION)},
                                                 [&resources](const std::filesystem::path& file) {
                                                     auto fact = LoadShared(resources, file);
                                                     auto typed = std::dynamic_pointer_cast<T>(fact);
                                                     if (fact && !typed) throw std::runtime_error("the fact is of another kind");
                                                     return typed;
                                                 });
                 });
    }
    // Registering a kind again replaces it.
    static void Register(std::string kind, Factory factory, LoaderInstaller installLoader);

    // A new fact of the kind with its default values; nullptr for an unknown kind.
    static std::shared_ptr<Fact> Create(std::string_view kind);

    // Registers with the resources the loaders of the database, of facts of any kind and of each
    // registered kind, so that "Content/DB", a fact and a link to a fact all give one object.
    static void InstallLoaders(Platform::Engine::Resources& resources);

    static void ResetForTests();

private:
    // The fact in the file, through the resources' cache of facts of any kind.
    static std::shared_ptr<Fact> LoadShared(Platform::Engine::Resources& resources, const std::filesystem::path& file);
};

}  // namespace ORV::Facts
