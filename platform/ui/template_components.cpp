#include "platform/ui/template_components.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/list_view.h"
#include "platform/ui/list_view_cell.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rich_dropdown.h"
#include "platform/ui/rich_input_field.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/template_reader.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/ui/video_player.h"

namespace Platform::UI {

using nlohmann::json;

namespace {

// The built-in kinds know all their fields, so a misspelt one fails instead of being ignored.
template <class T>
TemplateComponentKind Kind(std::vector<std::string_view> names, void (*read)(T&, const json&, TemplateReader&)) {
    return {[](Engine::GameObject& object) -> Engine::Component& { return object.AddComponent<T>(); },
            [names, read](Engine::Component& component, const json& entry, TemplateReader& reader) {
                for (const auto& [name, value] : entry.items()) {
                    if (name == "type" || name == "enabled") continue;
                    bool known = false;
                    for (std::string_view field : names) known = known || field == name;
                    if (!known) reader.Fail(name, "unknown field");
                }
                read(static_cast<T&>(component), entry, reader);
            }};
}

void ReadText(TextBase& text, const json& entry, TemplateReader& reader) {
    text.SetText(reader.String(entry, "text", text.Text()));
    text.SetColor(reader.Color(entry, "color", text.Color()));
    text.SetFontSize(reader.Float(entry, "fontSize", text.FontSize()));
}

void ReadDropdown(DropdownBase& dropdown, const json& entry, TemplateReader& reader) {
    if (auto options = entry.find("options"); options != entry.end() && !options->is_null()) {
        if (!options->is_array()) reader.Fail("options", "expected an array of strings");
        TemplateReader list = reader.At("options");
        for (std::size_t i = 0; i < options->size(); ++i) {
            if (!(*options)[i].is_string()) list.At(i).Fail("", "expected a string");
            dropdown.Options.push_back((*options)[i].get<std::string>());
        }
    }
    dropdown.SetValue(reader.Int(entry, "value", dropdown.Value()));
}

void ReadInputField(InputFieldBase& field, const json& entry, TemplateReader& reader) {
    field.CharacterLimit = reader.Int(entry, "characterLimit", field.CharacterLimit);
    if (field.CharacterLimit < 0) reader.Fail("characterLimit", "must not be negative");
    field.Interactable = reader.Bool(entry, "interactable", field.Interactable);
    field.SetText(reader.String(entry, "text", field.Text()));
}

void ReadRowOrColumn(HorizontalOrVerticalLayoutGroup& group, const json& entry, TemplateReader& reader) {
    group.ReverseArrangement = reader.Bool(entry, "reverseArrangement", group.ReverseArrangement);
    group.Spacing = reader.Float(entry, "spacing", group.Spacing);
    group.ChildControlWidth = reader.Bool(entry, "childControlWidth", group.ChildControlWidth);
    group.ChildControlHeight = reader.Bool(entry, "childControlHeight", group.ChildControlHeight);
    group.ChildForceExpandWidth = reader.Bool(entry, "childForceExpandWidth", group.ChildForceExpandWidth);
    group.ChildForceExpandHeight = reader.Bool(entry, "childForceExpandHeight", group.ChildForceExpandHeight);
}


}  // namespace

TemplateComponents::TemplateComponents() {
    const std::vector<std::string_view> rowOrColumnFields = {"reverseArrangement",    "spacing",
                                                             "childControlWidth",     "childControlHeight",
                                                             "childForceExpandWidth", "childForceExpandHeight"};
    Register("Canvas", Kind<Canvas>({"overrideSorting", "sortingOrder"}, [](Canvas& c, const json& e, TemplateReader& r) {
                 c.OverrideSorting = r.Bool(e, "overrideSorting", c.OverrideSorting);
                 c.SortingOrder = r.Int(e, "sortingOrder", c.SortingOrder);
             }));
    Register("CanvasGroup", Kind<CanvasGroup>({"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"},
                                              [](CanvasGroup& g, const json& e, TemplateReader& r) {
                                                  g.Alpha = r.Float(e, "alpha", g.Alpha);
                                                  g.Interactable = r.Bool(e, "interactable", g.Interactable);
                                                  g.BlocksRaycasts = r.Bool(e, "blocksRaycasts", g.BlocksRaycasts);
                                                  g.IgnoreParentGroups = r.Bool(e, "ignoreParentGroups", g.IgnoreParentGroups);
                                              }));
    Register("RectMask2D", Kind<RectMask2D>({"padding"}, [](RectMask2D& m, const json& e, TemplateReader& r) {
                 auto padding = e.find("padding");
                 if (padding == e.end() || padding->is_null()) return;
                 if (!padding->is_array() || padding->size() != 4) r.Fail("padding", "expected [left, bottom, right, top]");
                 // Read as two pairs to keep the element paths.
                 const json pairs = json::object({{"a", {(*padding)[0], (*padding)[1]}}, {"b", {(*padding)[2], (*padding)[3]}}});
                 const Math::Vector2 a = r.Vec2(pairs, "a", {});
                 const Math::Vector2 b = r.Vec2(pairs, "b", {});
                 m.Padding = {a.X, a.Y, b.X, b.Y};
             }));
    Register("Button", Kind<Button>({"interactable"}, [](Button& b, const json& e, TemplateReader& r) {
                 b.SetInteractable(r.Bool(e, "interactable", b.Interactable()));
             }));
    Register("Text", Kind<Text>({"text", "color", "fontSize"}, [](Text& t, const json& e, TemplateReader& r) { ReadText(t, e, r); }));
    Register("RichText", Kind<RichText>({"text", "color", "fontSize"},
                                        [](RichText& t, const json& e, TemplateReader& r) { ReadText(t, e, r); }));
    Register("Image", Kind<Image>({"sprite", "color", "fillAmount", "material"}, [](Image& i, const json& e, TemplateReader& r) {
                 if (e.contains("sprite")) i.SetSprite(r.Asset<Sprite>(e, "sprite"));
                 if (e.contains("material")) i.SetMaterial(r.Asset<Material>(e, "material"));
                 i.SetColor(r.Color(e, "color", i.Color()));
                 const float fill = r.Float(e, "fillAmount", i.FillAmount());
                 if (fill < 0.0f || fill > 1.0f) r.Fail("fillAmount", "expected a number in 0..1");
                 i.SetFillAmount(fill);
             }));
    Register("Toggle", Kind<Toggle>({"isOn", "interactable"}, [](Toggle& t, const json& e, TemplateReader& r) {
                 t.SetIsOn(r.Bool(e, "isOn", t.IsOn()));
                 t.Interactable = r.Bool(e, "interactable", t.Interactable);
             }));
    Register("Slider", Kind<Slider>({"minValue", "maxValue", "value"}, [](Slider& s, const json& e, TemplateReader& r) {
                 s.MinValue = r.Float(e, "minValue", s.MinValue);
                 s.MaxValue = r.Float(e, "maxValue", s.MaxValue);
                 if (s.MinValue > s.MaxValue) r.Fail("maxValue", "must not be below minValue");
                 s.SetValue(r.Float(e, "value", s.Value()));
             }));
    Register("Dropdown", Kind<Dropdown>({"options", "value"}, [](Dropdown& d, const json& e, TemplateReader& r) { ReadDropdown(d, e, r); }));
    Register("RichDropdown", Kind<RichDropdown>({"options", "value"},
                                                [](RichDropdown& d, const json& e, TemplateReader& r) { ReadDropdown(d, e, r); }));
    Register("InputField", Kind<InputField>({"text", "characterLimit", "interactable"},
                                            [](InputField& f, const json& e, TemplateReader& r) { ReadInputField(f, e, r); }));
    Register("RichInputField", Kind<RichInputField>({"text", "characterLimit", "interactable"},
                                                    [](RichInputField& f, const json& e, TemplateReader& r) { ReadInputField(f, e, r); }));
    Register("VideoPlayer", Kind<VideoPlayer>({"clipPath", "isLooping"}, [](VideoPlayer& v, const json& e, TemplateReader& r) {
                 v.ClipPath = r.String(e, "clipPath", v.ClipPath);
                 v.IsLooping = r.Bool(e, "isLooping", v.IsLooping);
             }));
    Register("ScrollRect", Kind<ScrollRect>({"content", "viewport", "horizontal", "vertical"},
                                            [](ScrollRect& s, const json& e, TemplateReader& r) {
                                                if (e.contains("content")) s.Content = r.Component<RectTransform>(e, "content");
                                                if (e.contains("viewport")) s.Viewport = r.Component<RectTransform>(e, "viewport");
                                                s.Horizontal = r.Bool(e, "horizontal", s.Horizontal);
                                                s.Vertical = r.Bool(e, "vertical", s.Vertical);
                                            }));
    Register("ListView", Kind<ListView>({"scroll", "spacing"}, [](ListView& l, const json& e, TemplateReader& r) {
                 if (e.contains("scroll")) l.Scroll = r.Component<ScrollRect>(e, "scroll");
                 l.Spacing = r.Float(e, "spacing", l.Spacing);
             }));
    Register("ListViewCell", Kind<ListViewCell>({"cellIdentifier"}, [](ListViewCell& c, const json& e, TemplateReader& r) {
                 c.CellIdentifier = r.String(e, "cellIdentifier", c.CellIdentifier);
             }));
    Register("HorizontalLayoutGroup", Kind<HorizontalLayoutGroup>(rowOrColumnFields, [](HorizontalLayoutGroup& g, const json& e, TemplateReader& r) {
                 ReadRowOrColumn(g, e, r);
             }));
    Register("VerticalLayoutGroup", Kind<VerticalLayoutGroup>(rowOrColumnFields, [](VerticalLayoutGroup& g, const json& e, TemplateReader& r) {
                 ReadRowOrColumn(g, e, r);
             }));
    Register("GridLayoutGroup", Kind<GridLayoutGroup>({"reverseArrangement", "cellSize", "spacing"},
                                                      [](GridLayoutGroup& g, const json& e, TemplateReader& r) {
                                                          g.ReverseArrangement = r.Bool(e, "reverseArrangement", g.ReverseArrangement);
                                                          g.CellSize = r.Vec2(e, "cellSize", g.CellSize);
                                                          g.Spacing = r.Vec2(e, "spacing", g.Spacing);
                                                      }));
}

TemplateComponents& TemplateComponents::Default() {
    static TemplateComponents components;
    return components;
}

void TemplateComponents::Register(std::string typeName, TemplateComponentKind kind) {
    _kinds.insert_or_assign(std::move(typeName), std::move(kind));
}

const TemplateComponentKind* TemplateComponents::Find(std::string_view typeName) const {
    auto found = _kinds.find(typeName);
    return found != _kinds.end() ? &found->second : nullptr;
}

}  // namespace Platform::UI
