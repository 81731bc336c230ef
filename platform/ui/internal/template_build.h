#pragma once
// The state of one template being built, shared by the loader and its readers.

#include <string>

namespace Platform::Engine {
class GameObject;
class Resources;
}  // namespace Platform::Engine

namespace Platform::UI {
class TemplateComponents;
}

namespace Platform::UI::Internal {

struct TemplateBuild {
    std::string File;
    Engine::GameObject* Root = nullptr;
    Engine::Resources* Resources = nullptr;
    const TemplateComponents* Components = nullptr;
};

}  // namespace Platform::UI::Internal
