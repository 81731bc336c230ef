/*
 * Fills a window's fields from its JSON template entry and registers the plain window kind; the
 * per-kind callbacks in the header come back to the reader here, which checks field names before
 * it sets anything.
 */
#include "ui/screens/screen_templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/ui/template_reader.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {

void ReadWindowFields(Window& window, const nlohmann::json& data, Platform::UI::TemplateReader& reader,
                      const std::vector<std::string>& extraFields) {
    // Names accepted whatever extraFields holds; type and enabled are let through but not read
    // here.
    static constexpr std::array<std::string_view, 5> known = {"type", "enabled", "fullscreen", "skipDeactivating", "refs"};
    for (const auto& [key, value] : data.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        if (std::find(extraFields.begin(), extraFields.end(), key) == extraFields.end()) reader.Fail(key, "unknown field");
    }
    window.Fullscreen = reader.Bool(data, "fullscreen", false);
    window.SkipDeactivating = reader.Bool(data, "skipDeactivating", false);
    // A missing or null refs leaves window.Refs untouched.
    if (auto refs = data.find("refs"); refs != data.end() && !refs->is_null()) {
        window.Refs = reader.Component<ReferenceView>(data, "refs");
    }
}

void RegisterScreenTemplates(Platform::UI::TemplateComponents& components) {
    RegisterWindowKind<Window>(components, "Window");
}

}  // namespace Modules::UI
