#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/log/log_capture.h"
#include "platform/ui/button.h"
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
    Engine::Ref<Button> Close;
    Engine::Ref<GameObject> Panel;
};

struct Templates : ::testing::Test {
    ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Engine::Resources Resources;
    TemplateComponents Components;

    Templates() {
        Components.Register("CloseBinding",
                            {[](GameObject& o) -> Engine::Component& { return o.AddComponent<CloseBinding>(); },
                             [](Engine::Component& c, const nlohmann::json& entry, TemplateReader& reader) {
                                 auto& binding = static_cast<CloseBinding&>(c);
                                 binding.Close = reader.Component<Button>(entry, "close");
                                 if (entry.contains("panel")) binding.Panel = &reader.Object(entry, "panel");
                             }});
        Resources.SetRoot(CB_ASSETS_DIR);
        RegisterTemplateLoader(Resources, Components);
    }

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
    EXPECT_FALSE(buttons[1]->Interactable());
    EXPECT_FALSE(buttons[1]->Enabled());
    auto& templateBinding = *popup->GetComponent<CloseBinding>();
    EXPECT_EQ(templateBinding.Close.Get(), buttons[1]);
    EXPECT_EQ(dynamic_cast<RectTransform&>(popup->GetTransform()).SizeDelta(), (Math::Vector2{400.0f, 300.0f}));

    auto& copy = Engine::Instantiate(*popup);
    auto& binding = *copy.GetComponent<CloseBinding>();
    auto copiedButtons = copy.GetTransform().Find("Panel/Close")->GetGameObject().GetComponents<Button>();
    EXPECT_EQ(binding.Close.Get(), copiedButtons[1]);
    EXPECT_EQ(binding.Panel.Get(), &copy.GetTransform().Find("Panel")->GetGameObject());
}

TEST_F(Templates, NestedTemplatesAreCopiedInPlaceWithOverridesAndKeepTheirReferences) {
    auto cell = Parse(R"({ "name": "Cell", "components": [ { "type": "CloseBinding", "close": "Icon" } ],
                           "children": [ { "name": "Icon", "components": [ { "type": "Button" } ] } ] })");
    Resources.Add<GameObject>("ui/cells/reward", cell);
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
    const TextBase& label = *button->GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(label.Text(), "OK");

    auto scroll = Resources.Load<GameObject>("ui/samples/scroll_rect");
    ASSERT_NE(scroll, nullptr);
    auto& copy = Engine::Instantiate(*scroll);
    auto* rect = copy.GetComponent<ScrollRect>();
    EXPECT_EQ(rect->Content.Get(), &copy.GetTransform().Find("Viewport/Content")->GetGameObject().GetTransform());
    EXPECT_EQ(rect->NormalizedPosition().Y, 1.0f);
    rect->ScrollBy({0.0f, 300.0f});
    EXPECT_EQ(rect->NormalizedPosition().Y, 0.5f);

    auto image2 = Resources.Load<GameObject>("ui/samples/image");
    ASSERT_NE(image2, nullptr);
    EXPECT_EQ(image2->GetComponent<Image>()->Material()->GetFloat("_Saturation"), 0.0f);
    EXPECT_TRUE(image2->GetComponent<Image>()->Material()->HasProperty("_Saturation"));
}

TEST_F(Templates, MalformedTemplatesFailWithTheFileAndTheJsonPath) {
    struct Case {
        const char* Json;
        const char* Message;
    };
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
    };
    for (const Case& c : cases) {
        try {
            Parse(c.Json);
            ADD_FAILURE() << "no error for " << c.Json;
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what() << "\nexpected: " << c.Message;
            EXPECT_EQ(e.File(), "ui/test.json");
        }
    }
}

TEST_F(Templates, ATemplateNestedTooDeepIsRefusedBeforeItIsRead) {
    try {
        Parse(R"({ "children": )" + std::string(32000, '[') + std::string(32000, ']') + " }");
        ADD_FAILURE() << "no error";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("$: JSON nested deeper than 256 levels"), std::string::npos) << e.what();
    }
}

TEST_F(Templates, AFailingRegisteredKindIsReportedAtItsEntry) {
    Components.Register("Throws", {[](GameObject& o) -> Engine::Component& { return o.AddComponent<Button>(); },
                                   [](Engine::Component&, const nlohmann::json& entry, TemplateReader&) {
                                       (void)entry.at("missing").get<int>();
                                   }});
    try {
        Parse(R"({ "children": [ { "components": [ { "type": "Throws" } ] } ] })");
        ADD_FAILURE();
    } catch (const TemplateError& e) {
        EXPECT_EQ(e.JsonPath(), "$.children[0].components[0]");
    }
}

TEST_F(Templates, ATemplateThatIncludesItselfFails) {
    const std::string folder = ::testing::TempDir() + "template_cycle";
    std::filesystem::create_directories(folder + "/ui");
    std::ofstream(folder + "/ui/a.json") << R"({ "children": [ { "template": "ui/b" } ] })";
    std::ofstream(folder + "/ui/b.json") << R"({ "children": [ { "template": "ui/a" } ] })";
    Resources.SetRoot(folder);
    LogCapture log;
    EXPECT_EQ(Resources.Load<GameObject>("ui/a"), nullptr);
    bool named = false;
    for (const auto& line : log.Texts(LogLevel::Error)) named = named || line.find("includes itself") != std::string::npos;
    EXPECT_TRUE(named);
    const auto errors = LintTemplates("ui", Components, Resources);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Templates, EveryShippedSampleLoadsWithTheBuiltInKinds) {
    Engine::Resources resources;
    resources.SetRoot(CB_ASSETS_DIR);
    const TemplateComponents builtIn;
    RegisterTemplateLoader(resources, builtIn);
    LogCapture log;
    const auto errors = LintTemplates("ui/samples", builtIn, resources);
    for (const auto& error : errors) ADD_FAILURE() << error;
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_GE(resources.LoadAll<GameObject>("ui/samples").size(), 14u);
}

}  // namespace
}  // namespace Platform::UI
