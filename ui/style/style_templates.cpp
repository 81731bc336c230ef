#include "ui/style/style_templates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/ui/template_reader.h"
#include "ui/binding/template_fields.h"
#include "ui/style/image_color.h"
#include "ui/style/text_color.h"
#include "ui/style/ui_pattern.h"

namespace Modules::UI {

namespace {

using nlohmann::json;
using Platform::UI::TemplateReader;

using TemplateFields::CheckKeys;

void ReadColorRef(ColorRef& color, const json& data, TemplateReader& reader) {
    color._color = reader.Color(data, "color", color._color);
    if (auto palette = data.find("palette"); palette != data.end() && !palette->is_null()) {
        color._palette = reader.Asset<Palette>(data, "palette");
    }
    color._colorRole = TemplateFields::ReadRole<ColorRole>(data, reader, "colorRole");
}

float Number(const json& value, TemplateReader& reader, std::string_view key) {
    if (!value.is_number()) reader.Fail(key, "expected a number");
    return value.get<float>();
}

void ReadPattern(UIPattern& pattern, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"color", "texture", "positions", "cellSize", "offset", "lineOffset"});
    pattern.SetColor(reader.Color(data, "color", pattern.Color()));
    if (auto texture = data.find("texture"); texture != data.end() && !texture->is_null()) {
        TemplateReader at = reader.At("texture");
        if (!texture->is_object()) at.Fail("", "a texture is {\"name\", \"width\", \"height\"}");
        CheckKeys(*texture, at, {"name", "width", "height"});
        auto made = std::make_shared<Platform::UI::Texture>();
        made->Name = at.String(*texture, "name", "");
        made->Width = at.Int(*texture, "width", 0);
        made->Height = at.Int(*texture, "height", 0);
        if (made->Width < 0 || made->Height < 0) at.Fail("", "a texture's size is not negative");
        pattern.SetTexture(std::move(made));
    }
    if (auto positions = data.find("positions"); positions != data.end() && !positions->is_null()) {
        TemplateReader list = reader.At("positions");
        if (!positions->is_array()) list.Fail("", "expected a list of [x, y, width, height]");
        for (std::size_t i = 0; i < positions->size(); ++i) {
            const json& tile = (*positions)[i];
            TemplateReader item = list.At(i);
            if (!tile.is_array() || tile.size() != 4) item.Fail("", "a tile is [x, y, width, height]");
            pattern._Positions.emplace_back(Number(tile[0], item, "[0]"), Number(tile[1], item, "[1]"),
                                            Number(tile[2], item, "[2]"), Number(tile[3], item, "[3]"));
        }
    }
    pattern._cellSize = reader.Vec2(data, "cellSize", pattern._cellSize);
    pattern._offset = reader.Vec2(data, "offset", pattern._offset);
    pattern._lineOffset = reader.Float(data, "lineOffset", pattern._lineOffset);
}

template <class T>
Platform::UI::TemplateComponentKind Kind(void (*read)(T&, const json&, TemplateReader&)) {
    return {[](Platform::Engine::GameObject& object) -> Platform::Engine::Component& { return object.AddComponent<T>(); },
            [read](Platform::Engine::Component& component, const json& data, TemplateReader& reader) {
                read(static_cast<T&>(component), data, reader);
            }};
}

}  // namespace

void RegisterStyleTemplates(Platform::UI::TemplateComponents& components) {
    components.Register("ImageColor", Kind<ImageColor>(+[](ImageColor& c, const json& data, TemplateReader& reader) {
        CheckKeys(data, reader, {"color", "palette", "colorRole"});
        ReadColorRef(c.Color(), data, reader);
    }));
    components.Register("TextColor", Kind<TextColor>(+[](TextColor& c, const json& data, TemplateReader& reader) {
        CheckKeys(data, reader, {"color", "palette", "colorRole"});
        ReadColorRef(c.Color(), data, reader);
    }));
    components.Register("UIPattern", Kind<UIPattern>(&ReadPattern));
}

}  // namespace Modules::UI
