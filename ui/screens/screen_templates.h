#pragma once
// The template kinds of the screens: "Window" for the root of a window template, and the same
// fields for each screen class registered under its own name.
//
//   {"type": "Window", "fullscreen": true, "skipDeactivating": false, "refs": ""}
//
// "refs" is the path of the object whose reference view the window forwards to ("" for the
// root); left out, the window takes the view on its own object. A screen class with designer
// fields of its own (timings, widget lists) registers them beside these.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/game_object.h"
#include "platform/ui/template_components.h"
#include "ui/screens/window.h"

namespace Modules::UI {

// `extraFields`: the names the screen class reads itself; any other unknown name fails.
void ReadWindowFields(Window& window, const nlohmann::json& data, Platform::UI::TemplateReader& reader,
                      const std::vector<std::string>& extraFields = {});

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

// A kind whose entry also holds the class's own fields, read after the window's by `readFields`.
template <class W>
void RegisterWindowKind(Platform::UI::TemplateComponents& components, std::string typeName,
                        std::vector<std::string> extraFields,
                        std::function<void(W&, const nlohmann::json&, Platform::UI::TemplateReader&)> readFields) {
    components.Register(std::move(typeName),
                        {[](Platform::Engine::GameObject& object) -> Platform::Engine::Component& {
                             return object.AddComponent<W>();
                         },
                         [extraFields = std::move(extraFields), readFields = std::move(readFields)](
                             Platform::Engine::Component& component, const nlohmann::json& data,
                             Platform::UI::TemplateReader& reader) {
                             ReadWindowFields(static_cast<Window&>(component), data, reader, extraFields);
                             if (readFields) readFields(static_cast<W&>(component), data, reader);
                         }});
}

// Registers "Window".
void RegisterScreenTemplates(Platform::UI::TemplateComponents& components);

}  // namespace Modules::UI
