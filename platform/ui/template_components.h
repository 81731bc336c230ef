#pragma once
// The component kinds a UI template may name in its "type" fields. The toolkit's widgets are
// built in (every registry starts with them); the UI framework registers its own kinds
// (ReferenceView, ContainerView...) at start-up. A kind is added to its object in a first pass,
// so that every object and component of the template exists when the second pass reads the
// fields and resolves references. A "type" nobody registered fails the template.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Engine {
class Component;
class GameObject;
}  // namespace Platform::Engine

namespace Platform::UI {

class TemplateReader;

struct TemplateComponentKind {
    // Pass 1: add the component to the object (so others can point at it).
    std::function<Engine::Component&(Engine::GameObject&)> Add;
    // Pass 2: every object and component of the template exists. May be empty.
    std::function<void(Engine::Component&, const nlohmann::json&, TemplateReader&)> Read;
};

class TemplateComponents {
public:
    // The built-in kinds only.
    TemplateComponents();

    // The process-wide registry that the template loader uses unless told otherwise.
    static TemplateComponents& Default();

    // Replaces a kind of the same name.
    void Register(std::string typeName, TemplateComponentKind kind);
    const TemplateComponentKind* Find(std::string_view typeName) const;

private:
    std::map<std::string, TemplateComponentKind, std::less<>> _kinds;
};

}  // namespace Platform::UI
