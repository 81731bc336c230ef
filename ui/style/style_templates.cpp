/*
 * Turns the JSON of style and layout components into configured component objects.
 * RegisterStyleTemplates binds each type name to a pair of functions built by Kind: one adds the
 * component to an object, the other passes its JSON to the matching reader. The readers refuse
 * unknown keys first and then copy the fields, mostly with the component's present value as the
 * fallback, so a template states only what differs. Errors go through TemplateReader, whose nested
 * readers carry the path to the faulty field.
 */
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
#include "platform/ui/text.h"
#include "ui/style/content_border_constraint.h"
#include "ui/style/content_size_padding.h"
#include "ui/style/image_color.h"
#include "ui/style/safe_area_view.h"
#include "ui/style/swipable_object.h"
#include "ui/style/text_color.h"
#include "ui/style/ui_pattern.h"

namespace Modules::UI {

namespace {

using nlohmann::json;
using Platform::UI::TemplateReader;

using TemplateFields::CheckKeys;

// Shared by ImageColor and TextColor. It does not check for unknown keys, so the caller must do
// that first.
void ReadColorRef(ColorRef& color, const json& data, TemplateReader& reader) {
    color._color = reader.Color(data, "color", color._color);
    // A null palette counts as an absent one: the reference keeps the palette it has.
    if (auto palette = data.find("palette"); palette != data.end() && !palette->is_null()) {
        color._palette = reader.Asset<Palette>(data, "palette");
    }
    color._colorRole = TemplateFields::ReadRole<ColorRole>(data, reader, "colorRole");
}

// For array elements, which have no field name: key is only the label used in the error, such as
// "[2]". The conversion relies on Fail not returning.
float Number(const json& value, TemplateReader& reader, std::string_view key) {
    if (!value.is_number()) reader.Fail(key, "expected a number");
    return value.get<float>();
}

void ReadPattern(UIPattern& pattern, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"color", "texture", "positions", "cellSize", "offset", "lineOffset"});
    pattern.SetColor(reader.Color(data, "color", pattern.Color()));
    if (auto texture = data.find("texture"); texture != data.end() && !texture->is_null()) {
        // The nested reader extends the path, so an error inside names its full place, in the way
        // the padding reader reports "$.components[0].padding.up".
        TemplateReader at = reader.At("texture");
        if (!texture->is_object()) at.Fail("", "a texture is {\"name\", \"width\", \"height\"}");
        CheckKeys(*texture, at, {"name", "width", "height"});
        auto made = std::make_shared<Platform::UI::Texture>();
        made->Name = at.String(*texture, "name", "");
        made->Width = at.Int(*texture, "width", 0);
        made->Height = at.Int(*texture, "height", 0);
        // Zero passes, and it is also what a missing width or height becomes. UIPattern then draws
        // nothing and warns that it has no texture.
        if (made->Width < 0 || made->Height < 0) at.Fail("", "a texture's size is not negative");
        pattern.SetTexture(std::move(made));
    }
    if (auto positions = data.find("positions"); positions != data.end() && !positions->is_null()) {
        TemplateReader list = reader.At("positions");
        if (!positions->is_array()) list.Fail("", "expected a list of [x, y, width, height]");
        // Tiles are appended in the order written, and that order matters: UIPattern repeats them
        // in sequence along each row. Tiles already in the component stay in front.
        for (std::size_t i = 0; i < positions->size(); ++i) {
            const json& tile = (*positions)[i];
            TemplateReader item = list.At(i);
            // The length is checked before the four elements are read, so the indexes below exist.
            // [0, 32, 16, 8] becomes a tile at x 0, y 32, 16 wide and 8 high.
            if (!tile.is_array() || tile.size() != 4) item.Fail("", "a tile is [x, y, width, height]");
            pattern._Positions.emplace_back(Number(tile[0], item, "[0]"), Number(tile[1], item, "[1]"),
                                            Number(tile[2], item, "[2]"), Number(tile[3], item, "[3]"));
        }
    }
    pattern._cellSize = reader.Vec2(data, "cellSize", pattern._cellSize);
    pattern._offset = reader.Vec2(data, "offset", pattern._offset);
    pattern._lineOffset = reader.Float(data, "lineOffset", pattern._lineOffset);
}

void ReadBorders(ContentBorderConstraint& c, const json& data, TemplateReader& reader) {
    // Runs before any field is set, so a misspelt key such as "fixedleft" is an error and does not
    // silently leave the default in place.
    CheckKeys(data, reader, {"fixedLeft", "left", "fixedRight", "right", "fixedTop", "top", "fixedBottom", "bottom"});
    c.FixedLeft = reader.Bool(data, "fixedLeft", c.FixedLeft);
    c.Left = reader.Float(data, "left", c.Left);
    c.FixedRight = reader.Bool(data, "fixedRight", c.FixedRight);
    c.Right = reader.Float(data, "right", c.Right);
    c.FixedTop = reader.Bool(data, "fixedTop", c.FixedTop);
    c.Top = reader.Float(data, "top", c.Top);
    c.FixedBottom = reader.Bool(data, "fixedBottom", c.FixedBottom);
    c.Bottom = reader.Float(data, "bottom", c.Bottom);
}

void ReadPadding(ContentSizePadding& c, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"padding"});
    auto padding = data.find("padding");
    // Without a padding object the component keeps its own values; with one, only the sides it
    // names change.
    if (padding == data.end() || padding->is_null()) return;
    TemplateReader at = reader.At("padding");
    if (!padding->is_object()) at.Fail("", "expected {\"top\", \"bottom\", \"left\", \"right\"}");
    CheckKeys(*padding, at, {"top", "bottom", "left", "right"});
    c.Padding.Top = at.Float(*padding, "top", c.Padding.Top);
    c.Padding.Bottom = at.Float(*padding, "bottom", c.Padding.Bottom);
    c.Padding.Left = at.Float(*padding, "left", c.Padding.Left);
    c.Padding.Right = at.Float(*padding, "right", c.Padding.Right);
}

void ReadSafeArea(SafeAreaView& view, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"label"});
    // The label is given as the name of another object in the template, which must carry a Text. A
    // name that matches no object is an error.
    view.SetLabel(TemplateFields::OptionalComponent<Platform::UI::Text>(reader, data, "label"));
}

void ReadSwipable(SwipableObject& swipable, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"context"});
    auto context = data.find("context");
    if (context == data.end() || context->is_null()) return;
    // The comparison is exact and works on the JSON value itself, so "deck" in lower case or a
    // number matches neither name and ends in the error below.
    if (*context == "Global") {
        swipable.Context = ORV::Project::SwipeContext::Global;
    } else if (*context == "Deck") {
        swipable.Context = ORV::Project::SwipeContext::Deck;
    } else {
        reader.Fail("context", "expected Global or Deck");
    }
}

// Adapts a reader for one component type to the untyped pair that the registry stores. T is named
// by the caller and fixes both which component is added and which type the reader receives.
template <class T>
Platform::UI::TemplateComponentKind Kind(void (*read)(T&, const json&, TemplateReader&)) {
    return {[](Platform::Engine::GameObject& object) -> Platform::Engine::Component& { return object.AddComponent<T>(); },
            [read](Platform::Engine::Component& component, const json& data, TemplateReader& reader) {
                // The cast is unchecked. It holds because the component given here must be the one
                // that the first function of the same pair added.
                read(static_cast<T&>(component), data, reader);
            }};
}

}  // namespace

// The names are what a template writes in "type", so renaming one breaks the templates that use
// it.
void RegisterStyleTemplates(Platform::UI::TemplateComponents& components) {
    // The plus turns the captureless lambda into the plain function pointer that Kind takes.
    components.Register("ImageColor", Kind<ImageColor>(+[](ImageColor& c, const json& data, TemplateReader& reader) {
        CheckKeys(data, reader, {"color", "palette", "colorRole"});
        ReadColorRef(c.Color(), data, reader);
    }));
    components.Register("TextColor", Kind<TextColor>(+[](TextColor& c, const json& data, TemplateReader& reader) {
        CheckKeys(data, reader, {"color", "palette", "colorRole"});
        ReadColorRef(c.Color(), data, reader);
    }));
    components.Register("UIPattern", Kind<UIPattern>(&ReadPattern));
    components.Register("ContentBorderConstraint", Kind<ContentBorderConstraint>(&ReadBorders));
    components.Register("ContentSizePadding", Kind<ContentSizePadding>(&ReadPadding));
    components.Register("SafeAreaView", Kind<SafeAreaView>(&ReadSafeArea));
    components.Register("SwipableObject", Kind<SwipableObject>(&ReadSwipable));
}

}  // namespace Modules::UI
