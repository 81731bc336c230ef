/*
 * Turns a screen-list asset into live rows and binds them for a scene. ReadFields checks the JSON
 * and stores the template paths beside rows whose elements are still null; ResolveElements then
 * loads the templates and fills those elements by index; InstallBindings hands out the result. The
 * loader runs the first two steps in that order. Binding needs an asset owned by a shared_ptr,
 * because the bindings share that ownership.
 */
#include "ui/screens/screen_installer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>

#include "core/facts/fact_kinds.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "ui/binding/role_enum.h"

namespace Modules::UI {

namespace {

// The cast restores the derived type that shared_from_this loses. An installer on the stack has no
// owner to share, and the standard call throws std::bad_weak_ptr for it.
std::shared_ptr<ScreenInstaller> Self(ScreenInstaller& installer) {
    return std::static_pointer_cast<ScreenInstaller>(installer.shared_from_this());
}

}  // namespace

void ScreenInstaller::InstallBindings(Platform::DI::DiContainer& container) {
    auto self = Self(*this);
    container.BindInstance<ScreenInstaller>(self);
    // Aliasing pointers: each points at a member but counts as an owner of the whole asset, so
    // holding just the list or the settings keeps the asset alive.
    container.BindInstance<std::vector<ScreenData>>(std::shared_ptr<std::vector<ScreenData>>(self, &Screens));
    container.BindInstance<Modules::UI::UiConfig>(std::shared_ptr<Modules::UI::UiConfig>(self, &UiConfig));
}

Platform::DI::DiContainer::Installer ScreenInstaller::AsInstaller() {
    // Captures a shared pointer instead of this, so the stored installer can run after its creator
    // has let go of the asset.
    return [self = Self(*this)](Platform::DI::DiContainer& container) { self->InstallBindings(container); };
}

void ScreenInstaller::OnValidate() { ValidateFact(Self(*this)); }

namespace {

// A missing or null key gives the fallback. A value of another type throws, so 1 is refused and
// not taken as true. The where prefix carries its own dot: "UiConfig." and the key join to
// "UiConfig.LazyScreenLoading".
bool Flag(const nlohmann::json& object, const char* key, bool fallback, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    if (!found->is_boolean()) throw std::runtime_error(where + key + ": expected true or false");
    return found->get<bool>();
}

ScreenType ReadScreen(const nlohmann::json& value, const std::string& where) {
    if (value.is_number_integer()) {
        // Read as 64 bits first, so that 2147483648 is refused here and not wrapped to a negative
        // value by the cast below. A number in range is accepted even if no enumerator has it;
        // only names are looked up.
        const auto number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) throw std::runtime_error(where + "Screen: a 32-bit number");
        return static_cast<ScreenType>(static_cast<std::int32_t>(number));
    }
    if (!value.is_string()) throw std::runtime_error(where + "Screen: a ScreenType name or number");
    if (auto screen = EnumFromName<ScreenType>(value.get<std::string>())) return *screen;
    throw std::runtime_error(where + "Screen: no ScreenType named '" + value.get<std::string>() + "'");
}

}  // namespace

void ScreenInstaller::ReadFields(const nlohmann::json& fields) {
    if (auto name = fields.find("Name"); name != fields.end() && !name->is_null()) {
        if (!name->is_string()) throw std::runtime_error("Name: expected a text");
        Name = name->get<std::string>();
    }
    if (auto config = fields.find("UiConfig"); config != fields.end() && !config->is_null()) {
        if (!config->is_object()) throw std::runtime_error("UiConfig: expected {\"LazyScreenLoading\"}");
        UiConfig.LazyScreenLoading = Flag(*config, "LazyScreenLoading", UiConfig.LazyScreenLoading, "UiConfig.");
    }
    auto screens = fields.find("Screens");
    if (screens == fields.end() || screens->is_null()) return;
    if (!screens->is_array()) throw std::runtime_error("Screens: expected a list of screens");
    // Cleared and filled together, because entry i of _elementPaths belongs to Screens[i]. An
    // absent or null list has returned above and keeps the rows already there.
    Screens.clear();
    _elementPaths.clear();
    for (std::size_t i = 0; i < screens->size(); ++i) {
        const nlohmann::json& row = (*screens)[i];
        const std::string where = "Screens[" + std::to_string(i) + "].";
        if (!row.is_object()) throw std::runtime_error(where + ": expected a screen object");
        ScreenData data;
        // An absent key leaves Undefined, but an explicit null reaches ReadScreen and throws,
        // unlike the null flags below.
        if (auto screen = row.find("Screen"); screen != row.end()) data.Screen = ReadScreen(*screen, where);
        data.OverrideSorting = Flag(row, "OverrideSorting", data.OverrideSorting, where);
        data.PreloadUnderSplash = Flag(row, "PreloadUnderSplash", data.PreloadUnderSplash, where);
        if (auto order = row.find("SortingOrder"); order != row.end() && !order->is_null()) {
            if (!order->is_number_integer()) throw std::runtime_error(where + "SortingOrder: expected an integer");
            data.SortingOrder = order->get<std::int32_t>();
        }
        std::vector<std::string> paths;
        if (auto elements = row.find("Elements"); elements != row.end() && !elements->is_null()) {
            if (!elements->is_array()) throw std::runtime_error(where + "Elements: expected a list of window template paths");
            for (const auto& element : *elements) {
                if (!element.is_string()) throw std::runtime_error(where + "Elements: expected a list of window template paths");
                paths.push_back(element.get<std::string>());
            }
        }
        // The lookups above pass over keys they don't know, so a misspelt one would go unnoticed
        // without this loop.
        for (const auto& [key, value] : row.items()) {
            if (key != "Screen" && key != "OverrideSorting" && key != "SortingOrder" && key != "PreloadUnderSplash" && key != "Elements") {
                throw std::runtime_error(where + key + ": unknown field");
            }
        }
        // One null reference per path: two paths give two empty elements, which keep their
        // positions until ResolveElements fills them.
        data.Elements.resize(paths.size());
        Screens.push_back(std::move(data));
        _elementPaths.push_back(std::move(paths));
    }
}

void ScreenInstaller::ResolveElements(Platform::Engine::Resources& resources) {
    // Both loops also stop at the public lists' sizes, since those can change between reading and
    // resolving.
    for (std::size_t i = 0; i < _elementPaths.size() && i < Screens.size(); ++i) {
        for (std::size_t k = 0; k < _elementPaths[i].size() && k < Screens[i].Elements.size(); ++k) {
            const std::string& path = _elementPaths[i][k];
            auto original = resources.Load<Platform::Engine::GameObject>(path);
            // Null both when nothing loads from the path and when the template has no Window
            // component; the two cases share one log line.
            Window* window = original != nullptr ? original->GetComponent<Window>() : nullptr;
            if (window == nullptr) {
                Platform::Log::Error(Name + ": Screens[" + std::to_string(i) + "].Elements[" + std::to_string(k) + "]: no window template at '" +
                                     path + "'");
            }
            if (window != nullptr) _templates.push_back(original);
            Screens[i].Elements[k] = Platform::Engine::Ref<Window>(window);
        }
    }
    // With the paths gone, a second call does nothing and leaves the resolved elements as they
    // are.
    _elementPaths.clear();
}

void ScreenInstaller::RegisterKind() {
    ORV::Facts::FactKinds::Register(
        "ScreenInstaller", [] { return std::make_shared<ScreenInstaller>(); },
        [](Platform::Engine::Resources& resources) {
            resources.RegisterLoader<ScreenInstaller>(
                {std::string(ORV::Facts::FactKinds::FILE_EXTENSION)}, [&resources](const std::filesystem::path& file) {
                    // Turns the file path back into a resource path: list.json directly under the
                    // root becomes "list".
                    std::filesystem::path resourcePath = file.lexically_relative(resources.Root());
                    resourcePath.replace_extension();
                    // The general Fact load supplies the object. The cast gives null for a fact of
                    // another kind, and the check below turns that into an error before any
                    // template is loaded.
                    auto installer = std::dynamic_pointer_cast<ScreenInstaller>(resources.Load<ORV::Facts::Fact>(resourcePath.generic_string()));
                    if (installer == nullptr) throw std::runtime_error("the fact is no ScreenInstaller");
                    installer->ResolveElements(resources);
                    return installer;
                });
        });
}

}  // namespace Modules::UI
