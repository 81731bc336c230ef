// UI template text as it may arrive in a content bundle: any bytes must give a whole template
// or a TemplateError, never a crash; a template that loads must also copy. One nested template
// ("ui/cell") is known, so nesting is reached; files are never read. A copy is also laid out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/log/log.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::NullLogSink sink;
    static bool installed = (Platform::Log::SetSink(&sink), true);
    (void)installed;
    static const Platform::UI::TemplateComponents components;
    static Platform::Engine::Resources* resources = [] {
        auto* r = new Platform::Engine::Resources();
        r->SetRoot("/nonexistent/fuzz-assets");
        Platform::UI::RegisterTemplateLoader(*r, components);
        r->Add<Platform::Engine::GameObject>(
            "ui/cell", Platform::UI::ParseTemplate(R"({"name":"Cell","children":[{"name":"Icon","components":[{"type":"Button"}]}]})",
                                                   "cell.json", *r, components));
        return r;
    }();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto tree = Platform::UI::ParseTemplate(text, "fuzz.json", *resources, components);
        auto holder = Platform::Engine::GameObject::CreateTemplate("holder");
        auto& copy = Platform::Engine::Instantiate(*tree, &holder->GetTransform());
        // Whatever the numbers, the layout pass ends and places every child somewhere.
        if (auto* rect = dynamic_cast<Platform::UI::RectTransform*>(&copy.GetTransform())) {
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    } catch (const Platform::UI::TemplateError&) {
    }
    return 0;
}
