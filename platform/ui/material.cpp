/*
 * Turns JSON files into Material objects: the registered loader reads and checks a file, then
 * stores its floats through SetFloat, the same path effects use at run time. A malformed file ends
 * in an exception, so no half-filled material is handed out.
 */
#include "platform/ui/material.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/resources.h"
#include "platform/ui/internal/json_file.h"

namespace Platform::UI {

float Material::GetFloat(std::string_view name) const {
    auto found = _floats.find(name);
    return found != _floats.end() ? found->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    // The map's transparent std::less<> lets find take the string_view directly; a std::string is
    // built only when the name is new.
    auto found = _floats.find(name);
    if (found != _floats.end()) {
        found->second = value;
    } else {
        _floats.emplace(std::string(name), value);
    }
}

void Material::RegisterLoader(Engine::Resources& resources) {
    resources.RegisterLoader<Material>({".json"}, [](const std::filesystem::path& file) {
        const nlohmann::json json = Internal::ReadJsonFile(file);
        // Needed because find on a JSON array or number just gives end(), which would pass for a
        // material without floats.
        if (!json.is_object()) throw std::runtime_error("a material file holds an object");
        auto material = std::make_shared<Material>();
        material->Name = Internal::StringField(json, "name", file.stem().string());
        if (auto floats = json.find("floats"); floats != json.end()) {
            if (!floats->is_object()) throw std::runtime_error("\"floats\" is an object of numbers");
            for (const auto& [name, value] : floats->items()) {
                material->SetFloat(name, Internal::FloatValue(value, "floats." + name));
            }
        }
        return material;
    });
}

}  // namespace Platform::UI
