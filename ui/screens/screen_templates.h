#pragma once
// The template kinds of the screens: "Window" for the root of a window template, and the same
// fields for each screen class registered under its own name.
//
//   {"type": "Window", "fullscreen": true, "skipDeactivating": false, "refs": ""}
//
// "refs" is the path of the object whose reference view the window forwards to ("" for the
// root); left out, the window takes the view on its own object.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/game_object.h"
#include "platform/ui/template_components.h"
#include "ui/screens/window.h"

namespace Modules::UI {

void ReadWindowFields(Window& window, const nlohmann::json& data, Platform::UI::TemplateReader& reader);

template <class W>
void RegisterWindowKind(Platform::UI::TemplateComponents& components, std::string typeName) {
    components.Register(std::move(typeName),
                        {[](Platform::Engine::GameObject& object) -> Platform::Engine::Component& {
                             return object.AddComponent<W>();
                         },
                         [](Platform::Engine::Component& component, const nlohmann::json& data,
                            Platform::UI::TemplateReader& reader) {
                             ReadWindowFields(static_cast<Window&>(component), data, reader);
                         }});
}

// Registers "Window".
void RegisterScreenTemplates(Platform::UI::TemplateComponents& components);

}  // namespace Modules::UI
