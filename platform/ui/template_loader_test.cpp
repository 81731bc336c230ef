/*
 * Checks the template loader, the component kinds and the lint by building templates from JSON
 * text, from the sample assets and from files written to a temporary folder. The Templates fixture
 * owns a Resources and a component registry, adds a CloseBinding kind to the built-in ones and
 * installs the loader on both, so a nested template in a test sees the same kinds as the outer
 * one. Good input is checked on the built tree and, for references, on copies made from it; bad
 * input is checked by the file, JSON path and message of the TemplateError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/template_lint.h"
#include "platform/ui/template_loader.h"
#include "platform/ui/template_reader.h"
#include "platform/ui/text.h"

namespace Platform::UI {
namespace {

using Engine::GameObject;

// A kind the UI framework would register: it points at a button elsewhere in the template.
class CloseBinding final : public Engine::ComponentOf<CloseBinding> {
public:
    CloseBinding() : ComponentOf(false) {}
    // Both are set in the second pass. Instantiate has to redirect them to the copied objects,
    // which the round-trip test checks for each of them.
    Engine::Ref<Button> Close;
    Engine::Ref<GameObject> Panel;
};

struct Templates : ::testing::Test {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Engine::Resources Resources;
    // RegisterTemplateLoader keeps a reference to this registry, so a kind that a test registers
    // later is known to nested templates as well.
    TemplateComponents Components;

    Templates() {
        Components.Register("CloseBinding",
                            {[](GameObject& o) -> Engine::Component& { return o.AddComponent<CloseBinding>(); },
                             [](Engine::Component& c, const nlohmann::json& entry, TemplateReader& reader) {
                                 // The loader passes Read the component that the same kind's Add
                                 // returned, so the type is certain without a dynamic_cast.
                                 auto& binding = static_cast<CloseBinding&>(c);
                                 // "close" may be a plain path, as in "Icon", or an object with a
                                 // path and an index for a target that has several buttons.
                                 binding.Close = reader.Component<Button>(entry, "close");
                                 // Guarded so that "panel" is optional; the reward cell, for one,
                                 // binds only a button.
                                 if (entry.contains("panel")) binding.Panel = &reader.Object(entry, "panel");
                             }});
        Resources.SetRoot(CB_ASSETS_DIR);
        RegisterTemplateLoader(Resources, Components);
    }

    // The text doesn't come from disk; the made-up file name gives error messages their prefix and
    // an unnamed root the name "test".
    std::shared_ptr<GameObject> Parse(const std::string& json) { return ParseTemplate(json, "ui/test.json", Resources, Components); }
};

// The binding comes before the button it names: the second pass sees every component.
const char* const Popup = R"({
  "name": "Popup",
  "rect": { "sizeDelta": [400, 300] },
  "components": [ { "type": "CloseBinding", "close": { "path": "Panel/Close", "index": 1 }, "panel": "Panel" } ],
  "children": [
    { "name": "Panel", "tag": "Frame", "children": [
      { "name": "Close", "active": false, "components": [
        { "type": "Button" }, { "type": "Button", "interactable": false, "enabled": false } ] }
    ] }
  ]
})";

// The index counts from 0, so index 1 must find the second Button, the one that is neither
// interactable nor enabled. Those two flags show that the buttons kept their order from the file;
// if the index were ignored, the binding would hold the first one and the pointer comparisons
// would fail.
TEST_F(Templates, TheRoundTripGivesCopiesWhoseReferencesPointInsideTheCopy) {
    auto popup = Parse(Popup);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Name(), "Popup");
    EXPECT_EQ(popup->GetScene(), nullptr) << "a template lives outside every scene";
    Engine::Transform* close = popup->GetTransform().Find("Panel/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->GetTransform().Find("Panel")->GetGameObject().CompareTag("Frame"));
    auto buttons = close->GetGameObject().GetComponents<Button>();
    ASSERT_EQ(buttons.size(), 2u);
    // "interactable" is read by the Button kind in the second pass, "enabled" by the loader's
    // AddComponent in the first.
    EXPECT_FALSE(buttons[1]->Interactable());
    EXPECT_FALSE(buttons[1]->Enabled());
    auto& templateBinding = *popup->GetComponent<CloseBinding>();
    EXPECT_EQ(templateBinding.Close.Get(), buttons[1]);
    // The cast to a reference throws if the root has kept a plain Transform, so this also checks
    // that "rect" gave it a RectTransform.
    EXPECT_EQ(dynamic_cast<RectTransform&>(popup->GetTransform()).SizeDelta(), (Math::Vector2{400.0f, 300.0f}));

    auto& copy = Engine::Instantiate(*popup);
    auto& binding = *copy.GetComponent<CloseBinding>();
    auto copiedButtons = copy.GetTransform().Find("Panel/Close")->GetGameObject().GetComponents<Button>();
    // The copy's binding must hold the copy's own button; if it still held the template's, a
    // screen would act on the shared template instead of its popup.
    EXPECT_EQ(binding.Close.Get(), copiedButtons[1]);
    EXPECT_EQ(binding.Panel.Get(), &copy.GetTransform().Find("Panel")->GetGameObject());
}

TEST_F(Templates, NestedTemplatesAreCopiedInPlaceWithOverridesAndKeepTheirReferences) {
    auto cell = Parse(R"({ "name": "Cell", "components": [ { "type": "CloseBinding", "close": "Icon" } ],
                           "children": [ { "name": "Icon", "components": [ { "type": "Button" } ] } ] })");
    // Put in from memory under its path, so "ui/cells/reward" resolves without a file. The binding
    // was already resolved to the cell's own "Icon" when the cell was parsed.
    Resources.Add<GameObject>("ui/cells/reward", cell);
    // The first entry overrides name, tag and rect and adds a child; the second overrides nothing,
    // to show what a copy keeps.
    auto list = Parse(R"({ "children": [
        { "template": "ui/cells/reward", "name": "First", "tag": "Reward",
          "rect": { "sizeDelta": [10, 20] }, "children": [ { "name": "Badge" } ] },
        { "template": "ui/cells/reward" } ] })");
    EXPECT_EQ(list->Name(), "test") << "the root is named after the file by default";
    ASSERT_EQ(list->GetTransform().ChildCount(), 2u);
    GameObject& first = list->GetTransform().GetChild(0).GetGameObject();
    EXPECT_EQ(first.Name(), "First");
    EXPECT_EQ(first.Tag(), "Reward");
    EXPECT_EQ(dynamic_cast<RectTransform&>(first.GetTransform()).SizeDelta(), (Math::Vector2{10.0f, 20.0f}));
    EXPECT_NE(first.GetTransform().Find("Badge"), nullptr);
    EXPECT_EQ(list->GetTransform().GetChild(1).GetGameObject().Name(), "Cell");
    // The list has no "Icon" directly under its root, so this holds only if the reference was
    // resolved inside the cell and then followed the copy.
    EXPECT_EQ(first.GetComponent<CloseBinding>()->Close.Get(),
              first.GetTransform().Find("Icon")->GetGameObject().GetComponent<Button>());
}

TEST_F(Templates, ResourcesGiveTemplatesAndTheirAssetsFromFiles) {
    auto button = Resources.Load<GameObject>("ui/samples/button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Resources.Load<GameObject>("ui/samples/button"), button) << "cached";
    auto* image = button->GetComponent<Image>();
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->Sprite()->Path, "sprites/samples/white");
    EXPECT_EQ(image->Sprite()->Texture->Width, 4);
    EXPECT_EQ(image->Sprite()->Rect, (Math::Rect{0.0f, 0.0f, 4.0f, 4.0f}));
    // Taken as TextBase because within the class Text the name Text means the class itself, so
    // Text() can't be called through a Text reference.
    const TextBase& label = *button->GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(label.Text(), "OK");

    auto scroll = Resources.Load<GameObject>("ui/samples/scroll_rect");
    ASSERT_NE(scroll, nullptr);
    auto& copy = Engine::Instantiate(*scroll);
    auto* rect = copy.GetComponent<ScrollRect>();
    EXPECT_EQ(rect->Content.Get(), &copy.GetTransform().Find("Viewport/Content")->GetGameObject().GetTransform());
    EXPECT_EQ(rect->NormalizedPosition().Y, 1.0f);
    rect->ScrollBy({0.0f, 300.0f});
    // Scrolling by 300 takes Y from 1 to 0.5, which fits a travel of 600: 1 - 300 / 600 = 0.5.
    EXPECT_EQ(rect->NormalizedPosition().Y, 0.5f);

    auto image2 = Resources.Load<GameObject>("ui/samples/image");
    ASSERT_NE(image2, nullptr);
    EXPECT_EQ(image2->GetComponent<Image>()->Material()->GetFloat("_Saturation"), 0.0f);
    EXPECT_TRUE(image2->GetComponent<Image>()->Material()->HasProperty("_Saturation"));
}

TEST_F(Templates, LayoutAndTextKindsReadTheirFields) {
    // Title has a ContentSizeFitter under a layout group. Its "ignoreLayout": true makes
    // CheckFitter pass it over, whichever sizes the grid controls; the check can rely on that flag
    // because it runs after every component has been read.
    auto root = Parse(R"({
      "name": "Shop",
      "components": [ { "type": "GridLayoutGroup", "cellSize": [120, 80], "spacing": [4, 6], "startCorner": "LowerRight",
                        "startAxis": "Vertical", "constraint": "FixedRowCount", "constraintCount": 3, "childAlignment": "MiddleCenter",
                        "padding": { "left": 1, "right": 2, "top": 3, "bottom": 4 } } ],
      "children": [
        { "name": "Title", "components": [
            { "type": "Text", "text": "Shop", "font": "Noto Sans", "fontStyle": "BoldAndItalic", "alignment": "LowerRight",
              "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "lineSpacing": 1.5, "bestFit": true,
              "minSize": 12, "maxSize": 48 },
            { "type": "LayoutElement", "ignoreLayout": true, "minWidth": 10, "preferredHeight": 30, "flexibleWidth": 2 },
            { "type": "ContentSizeFitter", "horizontalFit": "PreferredSize", "verticalFit": "MinSize" } ] }
      ] })");
    const auto& grid = *root->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid.CellSize, (Math::Vector2{120, 80}));
    EXPECT_EQ(grid.Spacing, (Math::Vector2{4, 6}));
    EXPECT_EQ(grid.StartCorner, GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid.StartAxis, GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid.Constraint, GridLayoutGroup::ConstraintKind::FixedRowCount);
    EXPECT_EQ(grid.ConstraintCount, 3);
    EXPECT_EQ(grid.ChildAlignment, TextAnchor::MiddleCenter);
    // Packs the four sides into one number: 1 + 10 * 2 + 100 * 3 + 1000 * 4 = 4321. Two sides
    // swapped would give another sum.
    EXPECT_EQ(grid.Padding.Left + 10 * grid.Padding.Right + 100 * grid.Padding.Top + 1000 * grid.Padding.Bottom, 4321.0f);

    const GameObject& title = root->GetTransform().Find("Title")->GetGameObject();
    const auto& text = *title.GetComponent<Text>();
    EXPECT_EQ(text.Font, "Noto Sans");
    EXPECT_EQ(text.FontStyle, FontStyle::BoldAndItalic);
    EXPECT_EQ(text.Alignment, TextAnchor::LowerRight);
    EXPECT_EQ(text.HorizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.VerticalOverflow, VerticalWrapMode::Overflow);
    EXPECT_EQ(text.LineSpacing, 1.5f);
    EXPECT_TRUE(text.ResizeTextForBestFit);
    EXPECT_EQ(text.ResizeTextMinSize, 12);
    EXPECT_EQ(text.ResizeTextMaxSize, 48);
    const auto& element = *title.GetComponent<LayoutElement>();
    EXPECT_TRUE(element.IgnoreLayout);
    EXPECT_EQ(element.MinWidth, 10.0f);
    // -1 marks a size nobody set. A file may also write it out, while other negative sizes are
    // refused, as the malformed cases show for -3.
    EXPECT_EQ(element.MinHeight, -1.0f) << "unset stays unset";
    EXPECT_EQ(element.PreferredHeight, 30.0f);
    EXPECT_EQ(element.FlexibleWidth, 2.0f);
    const auto& fitter = *title.GetComponent<ContentSizeFitter>();
    EXPECT_EQ(fitter.HorizontalFit, ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_EQ(fitter.VerticalFit, ContentSizeFitter::FitMode::MinSize);
}

TEST_F(Templates, MalformedTemplatesFailWithTheFileAndTheJsonPath) {
    struct Case {
        const char* Json;
        // Searched for as a part of what(), so a case may leave out the file name and cut the
        // message short.
        const char* Message;
    };
    // Some cases put a valid entry before the broken one, so that the path must carry the right
    // index: "children": [ {}, 5 ] fails at $.children[1]. An error inside an array value names
    // the element as well, as color[2] does for [1, 1, 2]. The layout-cycle case depends on the
    // default root name: the group is called 'test' after "ui/test.json", so a change to the file
    // name in Parse changes that message too.
    const Case cases[] = {
        {R"({ "name": )", "ui/test.json: $: invalid JSON"},
        {R"([1, 2])", "ui/test.json: $: a template is an object entry"},
        {R"({ "nmae": "x" })", "$.nmae: unknown field"},
        {R"({ "active": 1 })", "$.active: expected true or false"},
        {R"({ "children": {} })", "$.children: expected an array of object entries"},
        {R"({ "children": [ {}, 5 ] })", "$.children[1]: expected an object entry"},
        {R"({ "children": [ {}, { "components": [ { "type": "Buton" } ] } ] })",
         "$.children[1].components[0].type: unknown component type 'Buton'"},
        {R"({ "components": [ {} ] })", "$.components[0].type: missing"},
        {R"({ "components": [ { "type": "Text", "colour": [1, 1, 1] } ] })", "$.components[0].colour: unknown field"},
        {R"({ "components": [ { "type": "Text", "color": [1, 1] } ] })", "$.components[0].color: expected [r, g, b]"},
        {R"({ "components": [ { "type": "Text", "color": [1, 1, 2] } ] })", "$.components[0].color[2]: expected a number in 0..1"},
        {R"({ "components": [ { "type": "Text", "color": "#12345G" } ] })", "$.components[0].color: expected \"#RRGGBB\""},
        {R"({ "components": [ { "type": "Text", "fontSize": "big" } ] })", "$.components[0].fontSize: expected a number"},
        {R"({ "components": [ { "type": "Text", "fontSize": 1e300 } ] })", "$.components[0].fontSize: number out of range"},
        {R"({ "components": [ { "type": "Dropdown", "value": 1.5 } ] })", "$.components[0].value: expected an integer"},
        {R"({ "components": [ { "type": "Dropdown", "value": 99999999999 } ] })", "$.components[0].value: integer out of range"},
        {R"({ "components": [ { "type": "Dropdown", "options": ["a", 2] } ] })", "$.components[0].options[1]: expected a string"},
        {R"({ "components": [ { "type": "InputField", "characterLimit": -1 } ] })", "$.components[0].characterLimit: must not be negative"},
        {R"({ "components": [ { "type": "Slider", "minValue": 2, "maxValue": 1 } ] })", "$.components[0].maxValue: must not be below minValue"},
        {R"({ "rect": { "pivot": [0.5] } })", "$.rect.pivot: expected [x, y]"},
        {R"({ "rect": { "pivot": [0.5, "a"] } })", "$.rect.pivot[1]: expected a number"},
        {R"({ "rect": { "size": [1, 1] } })", "$.rect.size: unknown field"},
        {R"({ "components": [ { "type": "ScrollRect", "content": "Nowhere" } ] })", "$.components[0].content: no object at 'Nowhere'"},
        {R"({ "components": [ { "type": "ScrollRect", "content": "" } ] })", "$.components[0].content: no RectTransform on the root"},
        {R"({ "components": [ { "type": "ScrollRect", "content": 3 } ] })", "$.components[0].content: expected a component reference"},
        {R"({ "components": [ { "type": "CloseBinding", "close": { "index": 0 } } ] })", "$.components[0].close.path: missing"},
        {R"({ "components": [ { "type": "CloseBinding", "close": { "path": "", "index": 2 } } ] })",
         "$.components[0].close: no Button #2 on the root"},
        {R"({ "components": [ { "type": "CloseBinding", "close": { "path": "", "idx": 0 } } ] })", "$.components[0].close.idx: unknown field"},
        {R"({ "components": [ { "type": "Image", "sprite": "sprites/none" } ] })", "$.components[0].sprite: no Sprite asset at 'sprites/none'"},
        {R"({ "components": [ { "type": "Image", "material": "../secret" } ] })", "$.components[0].material: no Material asset at '../secret'"},
        {R"({ "children": [ { "template": "ui/none" } ] })", "$.children[0].template: no GameObject asset at 'ui/none'"},
        {R"({ "template": "ui/samples/button" })", "$.template: the root of a template can't be a nested template"},
        {R"({ "components": [ { "type": "HorizontalLayoutGroup", "spacing": -2 } ] })", "$.components[0].spacing: must not be negative"},
        {R"({ "components": [ { "type": "GridLayoutGroup", "cellSize": [10, -1] } ] })", "$.components[0].cellSize: must not be negative"},
        {R"({ "components": [ { "type": "GridLayoutGroup", "constraintCount": 0 } ] })", "$.components[0].constraintCount: expected at least 1"},
        {R"({ "components": [ { "type": "GridLayoutGroup", "startCorner": "Top" } ] })",
         "$.components[0].startCorner: expected UpperLeft, UpperRight, LowerLeft or LowerRight"},
        {R"({ "components": [ { "type": "VerticalLayoutGroup", "childAlignment": "Middle" } ] })",
         "$.components[0].childAlignment: expected UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter"},
        {R"({ "components": [ { "type": "VerticalLayoutGroup", "padding": { "lft": 1 } } ] })", "$.components[0].padding.lft: unknown field"},
        {R"({ "components": [ { "type": "LayoutElement", "minWidth": -3 } ] })", "$.components[0].minWidth: expected -1 or a size of at least 0"},
        {R"({ "components": [ { "type": "LayoutElement", "flexible": 1 } ] })", "$.components[0].flexible: unknown field"},
        {R"({ "components": [ { "type": "ContentSizeFitter", "verticalFit": "Preferred" } ] })",
         "$.components[0].verticalFit: expected Unconstrained, MinSize or PreferredSize"},
        {R"({ "components": [ { "type": "VerticalLayoutGroup" } ],
              "children": [ { "name": "Item", "components": [ { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ] } ] })",
         "$.children[0].components[0].verticalFit: 'Item' is sized by its parent's layout group 'test' already (a layout cycle)"},
        {R"({ "components": [ { "type": "Text", "fontStyle": "Heavy" } ] })", "$.components[0].fontStyle: expected Normal, Bold, Italic or BoldAndItalic"},
        {R"({ "components": [ { "type": "Text", "fontSize": 0 } ] })", "$.components[0].fontSize: expected a size in 0..1000"},
        {R"({ "components": [ { "type": "Text", "minSize": 10, "maxSize": 5 } ] })", "$.components[0].maxSize: expected a size from minSize to 1000"},
        {R"({ "components": [ { "type": "Text", "font": "" } ] })", "$.components[0].font: expected a font family name"},
        {R"({ "components": [ { "type": "Image", "imageType": "Tiled" } ] })", "$.components[0].imageType: expected Simple, Sliced or Filled"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.Json);
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.Json;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what() << "\nexpected: " << c.Message;
            EXPECT_EQ(e.File(), "ui/test.json");
        }
    }
}

TEST_F(Templates, ATemplateNestedTooDeepIsRefusedBeforeItIsRead) {
    try {
        // The brackets balance, so this is valid JSON and only its depth can be at fault. Without
        // the depth check ahead of json::parse, the loader would at best complain about the entry
        // at $.children[0], not about nesting at $.
        Parse(R"({ "children": )" + std::string(32000, '[') + std::string(32000, ']') + " }");
        ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("$: JSON nested deeper than 256 levels"), std::string::npos) << e.what();
    }
}

TEST_F(Templates, AFailingRegisteredKindIsReportedAtItsEntry) {
    // Add works and Read fails: entry.at("missing") throws nlohmann's out_of_range, a
    // std::exception that knows nothing of templates, and Guard has to turn it into a
    // TemplateError.
    Components.Register("Throws", {[](GameObject& o) -> Engine::Component& { return o.AddComponent<Button>(); },
                                   [](Engine::Component&, const nlohmann::json& entry, TemplateReader&) {
                                       (void)entry.at("missing").get<int>();
                                   }});
    try {
        Parse(R"({ "children": [ { "components": [ { "type": "Throws" } ] } ] })");
        ADD_FAILURE();
    } catch (const TemplateError& e) {
        // The path ends at the component entry, since the foreign exception can't say which field
        // it was about.
        EXPECT_EQ(e.JsonPath(), "$.children[0].components[0]");
    }
}

TEST_F(Templates, ATemplateThatIncludesItselfFails) {
    const std::string folder = ::testing::TempDir() + "template_cycle";
    std::filesystem::create_directories(folder + "/ui");
    // Real files are used because the cycle has to run through Resources, which finds templates by
    // path. Each ofstream is a temporary that closes at the end of its statement, so the text is
    // written out before the load.
    std::ofstream(folder + "/ui/a.json") << R"({ "children": [ { "template": "ui/b" } ] })";
    std::ofstream(folder + "/ui/b.json") << R"({ "children": [ { "template": "ui/a" } ] })";
    Resources.SetRoot(folder);
    LogCapture log;
    // Load logs the TemplateError and gives nullptr, so the cause can only be looked up in the
    // captured log.
    EXPECT_EQ(Resources.Load<GameObject>("ui/a"), nullptr);
    bool named = false;
    for (const auto& line : log.Texts(LogLevel::Error)) named = named || line.find("includes itself") != std::string::npos;
    EXPECT_TRUE(named);
    // LintTemplates calls LoadTemplate itself and goes on after a failure. Both files take part in
    // the cycle, so each gives a line of its own, 2 in all.
    const auto errors = LintTemplates("ui", Components, Resources);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Templates, EveryShippedSampleLoadsWithTheBuiltInKinds) {
    // A Resources and a registry apart from the fixture's, without CloseBinding, so a sample that
    // needs a kind beyond the built-in ones fails here.
    Engine::Resources resources;
    resources.SetRoot(CB_ASSETS_DIR);
    const TemplateComponents builtIn;
    RegisterTemplateLoader(resources, builtIn);
    LogCapture log;
    const auto errors = LintTemplates("ui/samples", builtIn, resources);
    for (const auto& error : errors) ADD_FAILURE() << error;
    // Catches problems that were only logged and didn't make a template fail.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // A folder without templates would lint without errors, so the count makes sure that samples
    // were found.
    EXPECT_GE(resources.LoadAll<GameObject>("ui/samples").size(), 14u);
}

}  // namespace
}  // namespace Platform::UI
