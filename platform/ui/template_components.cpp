/*
 * Holds the table that maps a component type name in a UI template to the code that adds such a
 * component and fills it from its JSON entry. The constructor registers the built-in kinds, each
 * made of a list of allowed field names and a reader function. When an entry is read, its names
 * are checked against the list first, then the reader copies the values, with the component's
 * current value as the usual fallback for what the entry leaves out. Helpers shared by related
 * widgets, such as the text and layout ones, keep their fields and checks alike.
 */
#include "platform/ui/template_components.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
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
    // A kind is a pair of functions: this one adds the component, the next one checks and reads
    // its entry. The second keeps its own copy of the name list, because it runs long after this
    // call returns; the names are only views, so the text behind them must live as long as the
    // table, as string literals do.
    return {[](Engine::GameObject& object) -> Engine::Component& { return object.AddComponent<T>(); },
            [names, read](Engine::Component& component, const json& entry, TemplateReader& reader) {
                // The whole entry is checked before anything is read, so a misspelt field fails
                // while the component is still untouched.
                for (const auto& [name, value] : entry.items()) {
                    // Every entry may carry these two, so they pass without being in a kind's
                    // list.
                    if (name == "type" || name == "enabled") continue;
                    bool known = false;
                    for (std::string_view field : names) known = known || field == name;
                    if (!known) reader.Fail(name, "unknown field");
                }
                // The cast isn't checked at run time: the component passed in must be of the type
                // that this kind's first function adds.
                read(static_cast<T&>(component), entry, reader);
            }};
}

// A member of a small enumeration by its name; the error lists the names.
template <class E, std::size_t N>
E ReadEnum(const json& entry, TemplateReader& reader, std::string_view key, E fallback, const std::string_view (&names)[N]) {
    // The position in the names array becomes the enumerator's value, so the array has to follow
    // the enumeration's order from 0 without gaps. A missing or null field keeps the fallback; a
    // value that isn't a string matches no name and fails like an unknown one.
    auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return fallback;
    std::string expected;
    for (std::size_t i = 0; i < N; ++i) {
        if (found->is_string() && found->get_ref<const std::string&>() == names[i]) return static_cast<E>(i);
        // The list grows while the search goes on and is used only if nothing matched. Three names
        // give "Simple, Sliced or Filled", two give "Wrap or Overflow".
        expected += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    }
    // Nothing is returned after this, so Fail must not come back to its caller. The other readers
    // rely on that too, and go on as if the value had passed.
    reader.Fail(key, "expected " + expected);
}

// Rows from top to bottom, each from left to right; "MiddleCenter" is at index 4 and so becomes
// the value 4. Text alignment and the layout groups' child alignment share this array, so both
// enumerations must keep this order.
constexpr std::string_view anchorNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

// Zero passes. The check also covers the fallback, so a component whose default is negative would
// fail even when the field is absent.
float NotNegative(const json& entry, TemplateReader& reader, std::string_view key, float fallback) {
    const float value = reader.Float(entry, key, fallback);
    if (value < 0.0f) reader.Fail(key, "must not be negative");
    return value;
}

// Fills both text widgets through their common base. Each fallback is the widget's present value,
// so an entry names only what differs from the defaults. Every key read here must also be in
// TextFields.
void ReadText(TextBase& text, const json& entry, TemplateReader& reader) {
    static constexpr std::string_view styles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    static constexpr std::string_view horizontal[] = {"Wrap", "Overflow"};
    static constexpr std::string_view vertical[] = {"Truncate", "Overflow"};
    text.SetText(reader.String(entry, "text", text.Text()));
    text.SetColor(reader.Color(entry, "color", text.Color()));
    const float size = reader.Float(entry, "fontSize", text.FontSize());
    // Written as a negated range so that a NaN, which fails every comparison, is refused too. 0 is
    // refused and 1000 is accepted.
    if (!(size > 0.0f && size <= 1000.0f)) reader.Fail("fontSize", "expected a size in 0..1000");
    text.SetFontSize(size);
    text.Font = reader.String(entry, "font", text.Font);
    if (text.Font.empty()) reader.Fail("font", "expected a font family name");
    text.FontStyle = ReadEnum(entry, reader, "fontStyle", text.FontStyle, styles);
    text.Alignment = ReadEnum(entry, reader, "alignment", text.Alignment, anchorNames);
    text.HorizontalOverflow = ReadEnum(entry, reader, "horizontalOverflow", text.HorizontalOverflow, horizontal);
    text.VerticalOverflow = ReadEnum(entry, reader, "verticalOverflow", text.VerticalOverflow, vertical);
    text.LineSpacing = NotNegative(entry, reader, "lineSpacing", text.LineSpacing);
    text.ResizeTextForBestFit = reader.Bool(entry, "bestFit", text.ResizeTextForBestFit);
    text.ResizeTextMinSize = reader.Int(entry, "minSize", text.ResizeTextMinSize);
    text.ResizeTextMaxSize = reader.Int(entry, "maxSize", text.ResizeTextMaxSize);
    // Both limits are read before either is checked, because the upper one is judged against the
    // lower. An entry that gives only a minSize above the default maxSize therefore fails, and the
    // error names maxSize. The limits are checked even when bestFit is off.
    if (text.ResizeTextMinSize < 1) reader.Fail("minSize", "expected a size of at least 1");
    if (text.ResizeTextMaxSize < text.ResizeTextMinSize || text.ResizeTextMaxSize > 1000) {
        reader.Fail("maxSize", "expected a size from minSize to 1000");
    }
}

// The names that ReadText understands, used for both text kinds. A field read there but left out
// here would be refused as unknown before the reader ran.
std::vector<std::string_view> TextFields() {
    return {"text",      "color",      "fontSize",           "font",
                                                  "fontStyle", "alignment",  "horizontalOverflow", "verticalOverflow",
            "lineSpacing", "bestFit", "minSize", "maxSize"};
}

void ReadPadding(LayoutGroup& group, const json& entry, TemplateReader& reader) {
    auto padding = entry.find("padding");
    if (padding == entry.end() || padding->is_null()) return;
    // A reader placed at "padding", so that errors below name the place inside it; the empty key
    // stands for the padding object itself.
    TemplateReader at = reader.At("padding");
    if (!padding->is_object()) at.Fail("", "expected {\"left\", \"right\", \"top\", \"bottom\"}");
    // The check in Kind sees only the entry's top-level names, so the nested ones need their own.
    // Sides left out keep their present value.
    for (const auto& [name, value] : padding->items()) {
        if (name != "left" && name != "right" && name != "top" && name != "bottom") at.Fail(name, "unknown field");
    }
    group.Padding.Left = at.Float(*padding, "left", group.Padding.Left);
    group.Padding.Right = at.Float(*padding, "right", group.Padding.Right);
    group.Padding.Top = at.Float(*padding, "top", group.Padding.Top);
    group.Padding.Bottom = at.Float(*padding, "bottom", group.Padding.Bottom);
}

// Reads what the row, column and grid groups have in common; each of those kinds must list these
// three names among its own.
void ReadGroup(LayoutGroup& group, const json& entry, TemplateReader& reader) {
    group.ReverseArrangement = reader.Bool(entry, "reverseArrangement", group.ReverseArrangement);
    ReadPadding(group, entry, reader);
    group.ChildAlignment = ReadEnum(entry, reader, "childAlignment", group.ChildAlignment, anchorNames);
}

void ReadDropdown(DropdownBase& dropdown, const json& entry, TemplateReader& reader) {
    if (auto options = entry.find("options"); options != entry.end() && !options->is_null()) {
        if (!options->is_array()) reader.Fail("options", "expected an array of strings");
        TemplateReader list = reader.At("options");
        // Options are added after those the dropdown already has. One that isn't a string is
        // reported by its index, and by then the ones before it have been added.
        for (std::size_t i = 0; i < options->size(); ++i) {
            if (!(*options)[i].is_string()) list.At(i).Fail("", "expected a string");
            dropdown.Options.push_back((*options)[i].get<std::string>());
        }
    }
    // Comes after the options so that the dropdown already has them when it takes the value.
    dropdown.SetValue(reader.Int(entry, "value", dropdown.Value()));
}

void ReadInputField(InputFieldBase& field, const json& entry, TemplateReader& reader) {
    field.CharacterLimit = reader.Int(entry, "characterLimit", field.CharacterLimit);
    // 0 is a valid limit; only negative numbers fail.
    if (field.CharacterLimit < 0) reader.Fail("characterLimit", "must not be negative");
    field.Interactable = reader.Bool(entry, "interactable", field.Interactable);
    // The limit is stored before the text is set, so SetText runs with the template's limit in
    // place and not the default one.
    field.SetText(reader.String(entry, "text", field.Text()));
}

// Rows and columns differ in type but not in fields, so one reader serves both. Its keys, with
// those of ReadGroup, are the ones listed in rowOrColumnFields.
void ReadRowOrColumn(HorizontalOrVerticalLayoutGroup& group, const json& entry, TemplateReader& reader) {
    ReadGroup(group, entry, reader);
    group.Spacing = NotNegative(entry, reader, "spacing", group.Spacing);
    group.ChildControlWidth = reader.Bool(entry, "childControlWidth", group.ChildControlWidth);
    group.ChildControlHeight = reader.Bool(entry, "childControlHeight", group.ChildControlHeight);
    group.ChildForceExpandWidth = reader.Bool(entry, "childForceExpandWidth", group.ChildForceExpandWidth);
    group.ChildForceExpandHeight = reader.Bool(entry, "childForceExpandHeight", group.ChildForceExpandHeight);
}


}  // namespace

// Each registration names its fields twice, in the list and in the reader, and the two must agree:
// a field only in the reader is refused as unknown, while one only in the list is accepted and has
// no effect. The readers are passed as plain function pointers, so these lambdas can't capture
// anything.
TemplateComponents::TemplateComponents() {
    const std::vector<std::string_view> rowOrColumnFields = {
        "reverseArrangement", "padding",           "childAlignment",        "spacing",
        "childControlWidth",  "childControlHeight", "childForceExpandWidth", "childForceExpandHeight"};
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
                 // A missing or null padding leaves the mask as it is. Otherwise all four numbers
                 // are required, unlike the layout groups' padding object, where sides may be left
                 // out.
                 if (padding == e.end() || padding->is_null()) return;
                 if (!padding->is_array() || padding->size() != 4) r.Fail("padding", "expected [left, bottom, right, top]");
                 // Read as two pairs to keep the element paths.
                 const json pairs = json::object({{"a", {(*padding)[0], (*padding)[1]}}, {"b", {(*padding)[2], (*padding)[3]}}});
                 const Math::Vector2 a = r.Vec2(pairs, "a", {});
                 const Math::Vector2 b = r.Vec2(pairs, "b", {});
                 // [1, 2, 3, 4] arrives as the pairs (1, 2) and (3, 4) and becomes X 1, Y 2, Z 3,
                 // W 4, which is the mask's order of left, bottom, right, top.
                 m.Padding = {a.X, a.Y, b.X, b.Y};
             }));
    Register("Button", Kind<Button>({"interactable"}, [](Button& b, const json& e, TemplateReader& r) {
                 b.SetInteractable(r.Bool(e, "interactable", b.Interactable()));
             }));
    // The lambda only adapts the type: Kind needs a function that takes the exact widget, while
    // ReadText takes the base class.
    Register("Text", Kind<Text>(TextFields(), [](Text& t, const json& e, TemplateReader& r) { ReadText(t, e, r); }));
    Register("RichText", Kind<RichText>(TextFields(),
                                        [](RichText& t, const json& e, TemplateReader& r) { ReadText(t, e, r); }));
    Register("Image", Kind<Image>({"sprite", "color", "fillAmount", "material", "imageType"}, [](Image& i, const json& e, TemplateReader& r) {
                 static constexpr std::string_view types[] = {"Simple", "Sliced", "Filled"};
                 i.ImageType = ReadEnum(e, r, "imageType", i.ImageType, types);
                 // Assets have no fallback to pass, so the key is tested first; without it the
                 // image keeps the sprite and material it has.
                 if (e.contains("sprite")) i.SetSprite(r.Asset<Sprite>(e, "sprite"));
                 if (e.contains("material")) i.SetMaterial(r.Asset<Material>(e, "material"));
                 i.SetColor(r.Color(e, "color", i.Color()));
                 const float fill = r.Float(e, "fillAmount", i.FillAmount());
                 // Both ends are allowed. The check comes before the setter, so the image never
                 // receives a fraction from outside the range.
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
                 // Equal limits pass and leave a single possible value.
                 if (s.MinValue > s.MaxValue) r.Fail("maxValue", "must not be below minValue");
                 // The limits must be in place first, because SetValue clamps to the range of the
                 // moment: a value of 5 with a maxValue of 10 would become 1 under the default
                 // range of 0..1. When no value is given, the fallback is already clamped, so a
                 // minValue of 2 turns the default 0 into 2.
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
                                                // Both references are optional. Without content the
                                                // scroll rect has nothing to measure and doesn't
                                                // move; without a viewport it uses its own rectangle
                                                // as the view.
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
    Register("GridLayoutGroup",
             Kind<GridLayoutGroup>({"reverseArrangement", "padding", "childAlignment", "cellSize", "spacing", "startCorner", "startAxis",
                                    "constraint", "constraintCount"},
                                   [](GridLayoutGroup& g, const json& e, TemplateReader& r) {
                                       // As with all arrays given to ReadEnum, the order here is
                                       // the order of the enumerators, so a new enumerator needs
                                       // its name at the same position.
                                       static constexpr std::string_view corners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
                                       static constexpr std::string_view axes[] = {"Horizontal", "Vertical"};
                                       static constexpr std::string_view constraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
                                       // Takes care of the first three names in the list above;
                                       // the rest are read below.
                                       ReadGroup(g, e, r);
                                       g.CellSize = r.Vec2(e, "cellSize", g.CellSize);
                                       // One negative side is enough to fail, and zero is allowed.
                                       // The component already holds the new size by then, as the
                                       // check follows the assignment.
                                       if (g.CellSize.X < 0.0f || g.CellSize.Y < 0.0f) r.Fail("cellSize", "must not be negative");
                                       g.Spacing = r.Vec2(e, "spacing", g.Spacing);
                                       if (g.Spacing.X < 0.0f || g.Spacing.Y < 0.0f) r.Fail("spacing", "must not be negative");
                                       g.StartCorner = ReadEnum(e, r, "startCorner", g.StartCorner, corners);
                                       g.StartAxis = ReadEnum(e, r, "startAxis", g.StartAxis, axes);
                                       g.Constraint = ReadEnum(e, r, "constraint", g.Constraint, constraints);
                                       g.ConstraintCount = r.Int(e, "constraintCount", g.ConstraintCount);
                                       // Checked whatever the constraint is, so a count of 0 fails
                                       // even with "Flexible".
                                       if (g.ConstraintCount < 1) r.Fail("constraintCount", "expected at least 1");
                                   }));
    Register("LayoutElement", Kind<LayoutElement>({"ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
                                                   "flexibleWidth", "flexibleHeight"},
                                                  [](LayoutElement& l, const json& e, TemplateReader& r) {
                                                      // -1 (or absent) leaves the element's own answer.
                                                      auto size = [&](std::string_view key, float fallback) {
                                                          const float value = r.Float(e, key, fallback);
                                                          // -1 is exact as a float, so comparing for equality
                                                          // is reliable: -1 and 0 pass, -0.5 fails. The
                                                          // fallback goes through the same check.
                                                          if (value < 0.0f && value != -1.0f) r.Fail(key, "expected -1 or a size of at least 0");
                                                          return value;
                                                      };
                                                      l.IgnoreLayout = r.Bool(e, "ignoreLayout", l.IgnoreLayout);
                                                      l.MinWidth = size("minWidth", l.MinWidth);
                                                      l.MinHeight = size("minHeight", l.MinHeight);
                                                      l.PreferredWidth = size("preferredWidth", l.PreferredWidth);
                                                      l.PreferredHeight = size("preferredHeight", l.PreferredHeight);
                                                      l.FlexibleWidth = size("flexibleWidth", l.FlexibleWidth);
                                                      l.FlexibleHeight = size("flexibleHeight", l.FlexibleHeight);
                                                  }));
    Register("ContentSizeFitter", Kind<ContentSizeFitter>({"horizontalFit", "verticalFit"},
                                                          [](ContentSizeFitter& f, const json& e, TemplateReader& r) {
                                                              static constexpr std::string_view modes[] = {"Unconstrained", "MinSize",
                                                                                                           "PreferredSize"};
                                                              // The two axes are chosen independently but share
                                                              // one list of names, since both fields use the same
                                                              // modes.
                                                              f.HorizontalFit = ReadEnum(e, r, "horizontalFit", f.HorizontalFit, modes);
                                                              f.VerticalFit = ReadEnum(e, r, "verticalFit", f.VerticalFit, modes);
                                                          }));
}

// The table is built on the first call and then shared by the whole process. C++ makes that first
// construction happen once even when threads race for it, but later Register calls have no such
// protection here.
TemplateComponents& TemplateComponents::Default() {
    static TemplateComponents components;
    return components;
}

void TemplateComponents::Register(std::string typeName, TemplateComponentKind kind) {
    // A second registration under the same name replaces the first, so a caller can put its own
    // kind in place of a built-in one.
    _kinds.insert_or_assign(std::move(typeName), std::move(kind));
}

const TemplateComponentKind* TemplateComponents::Find(std::string_view typeName) const {
    auto found = _kinds.find(typeName);
    // An unknown name gives null and is left to the caller to report. The pointer leads into the
    // table, which keeps ownership, so it must not outlive the table, and registering the same
    // name again changes what it points to.
    return found != _kinds.end() ? &found->second : nullptr;
}

}  // namespace Platform::UI
