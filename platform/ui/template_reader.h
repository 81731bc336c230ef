#pragma once
// What a component kind's Read gets in a template's second pass: typed field readers that fail
// with the file and JSON path of the faulty value, and the resolution of references to the
// template's own objects and components (by path from the template root) and to assets (by
// resource path). Every failure throws TemplateError.
//
// The reference readers take either the field's value itself or the entry holding it under
// `key`; a JSON null there is "no reference" and gives an empty Ref / nullptr. A missing or
// null plain field gives the fallback.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/resources.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/types/type_name.h"

namespace Platform::UI {

namespace Internal {
struct TemplateBuild;
}

class TemplateReader {
public:
    // Made by the template loader for one entry at `jsonPath`.
    TemplateReader(const Internal::TemplateBuild& build, std::string jsonPath);

    // "$.children[0].components[1]" + "color" -> "$.children[0].components[1].color". An empty
    // key gives this reader's own path; one starting with "[" or "." is appended as it is.
    std::string PathOf(std::string_view key) const;
    const std::string& Path() const { return _path; }
    [[noreturn]] void Fail(std::string_view jsonPathSuffix, std::string_view message) const;

    // The object at a path relative to the template root ("" = the root, "Panel/Close").
    Engine::GameObject& Object(const nlohmann::json& value, std::string_view key);
    // A component of kind T on the object at a path: "Panel/Close", or {"path": "Panel/Close",
    // "index": 1} for the second one of that kind.
    template <class T>
    Engine::Ref<T> Component(const nlohmann::json& value, std::string_view key) {
        const Target target = ComponentTarget(value, key);
        if (target.Object == nullptr) return {};
        std::vector<T*> found = target.Object->template GetComponents<T>();
        if (target.Index >= found.size()) FailMissingComponent(key, ShortName(TypeName<T>()), target);
        return Engine::Ref<T>(found[target.Index]);
    }
    // An asset by resource path through the template's Resources.
    template <class T>
    std::shared_ptr<T> Asset(const nlohmann::json& value, std::string_view key) {
        const std::string path = AssetPath(value, key);
        if (path.empty()) return nullptr;
        auto asset = GetResources().template Load<T>(path);
        if (!asset) Fail(key, "no " + ShortName(TypeName<T>()) + " asset at '" + path + "'");
        return asset;
    }

    bool Bool(const nlohmann::json& obj, std::string_view key, bool fallback);
    int Int(const nlohmann::json& obj, std::string_view key, int fallback);
    float Float(const nlohmann::json& obj, std::string_view key, float fallback);
    std::string String(const nlohmann::json& obj, std::string_view key, std::string fallback);
    // [x, y]
    Math::Vector2 Vec2(const nlohmann::json& obj, std::string_view key, Math::Vector2 fallback);
    // [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"
    Math::Color Color(const nlohmann::json& obj, std::string_view key, Math::Color fallback);

    // A reader for a nested record or an array element, keeping the JSON path right.
    TemplateReader At(std::string_view key) const;
    TemplateReader At(std::size_t index) const;

    Engine::GameObject& Root() const;
    Engine::Resources& GetResources() const;

private:
    struct Target {
        Engine::GameObject* Object = nullptr;
        std::size_t Index = 0;
        std::string Path;
    };

    Target ComponentTarget(const nlohmann::json& value, std::string_view key);
    [[noreturn]] void FailMissingComponent(std::string_view key, const std::string& kind, const Target& target) const;
    // A number element of an array, failing at "[index]".
    float Element(const nlohmann::json& array, std::size_t index) const;
    // Empty for a null value.
    std::string AssetPath(const nlohmann::json& value, std::string_view key) const;
    static std::string ShortName(const std::string& typeName);

    const Internal::TemplateBuild* _build;
    std::string _path;
};

}  // namespace Platform::UI

