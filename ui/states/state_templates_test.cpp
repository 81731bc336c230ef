// The visual states as designers write them: the changes of the states in view templates, and
// the lint of every template under assets/ui with every kind the UI framework registers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/env/app_context.h"
#include "core/facts/fact_kinds.h"
#include "platform/animation/animation_assets.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/template_error.h"
#include "platform/ui/template_lint.h"
#include "platform/ui/template_loader.h"
#include "ui/binding/binding_templates.h"
#include "ui/binding/reference_view.h"
#include "ui/states/state_changes.h"
#include "ui/states/visual_states.h"
#include "ui/style/palette.h"
#include "ui/style/style_templates.h"
#include "ui/style/ui_pattern.h"

namespace Modules::UI {
namespace {

[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

namespace Engine = Platform::Engine;
using Engine::GameObject;
using Platform::Math::Color;

// Sets up template loading against the real asset folder. The loader works with the fixture's own
// Resources and Kinds, so each test starts from fresh registrations of both.
class StateTemplates : public testing::Test {
protected:
    // Component kinds and asset loaders have to be in place before the first load or parse, since
    // templates name components by kind and refer to other assets by path.
    void SetUp() override {
        InstallVisualStates();
        RegisterBindingTemplates(Kinds);
        RegisterStyleTemplates(Kinds);
        Palette::RegisterKind();
        Resources.SetRoot(CB_ASSETS_DIR);
        ORV::Facts::FactKinds::InstallLoaders(Resources);
        Platform::Animation::RegisterAnimationLoaders(Resources);
        Platform::UI::RegisterTemplateLoader(Resources, Kinds);
    }
    // Parses the given changes inside a minimal view and gives the error text, or an empty string
    // if parsing succeeds. The view has one state, so error paths start at states[0], and one
    // child "B" with a Button that changes can point at. An exception of another type passes
    // through and fails the test.
    std::string ErrorOf(const std::string& changes) {
        const std::string json = R"({"name": "V", "components": [{"type": "ReferenceView", "states": [{"role": "Active", "changes": )" +
                                 changes + R"(}]}], "children": [{"name": "B", "components": [{"type": "Button"}]}]})";
        try {
            Platform::UI::ParseTemplate(json, "test.json", Resources, Kinds);
        } catch (const Platform::UI::TemplateError& error) {
            return error.what();
        }
        return "";
    }

    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
    Platform::LogCapture Log;
};

// Works in two passes: first each folder is linted as a whole, then each template is loaded and
// instantiated, so that the changes are checked on live copies with their references resolved.
TEST_F(StateTemplates, EveryDesignerTemplateLoadsAndEveryStateChangeReachesItsTarget) {
    // Window templates need the screens' kinds above this folder; the screens lint them. The
    // scenes' screen lists under ui/scenes are facts, not templates.
    const std::filesystem::path ui = std::filesystem::path(CB_ASSETS_DIR) / "ui";
    for (const auto& folder : std::filesystem::directory_iterator(ui)) {
        const auto relative = std::filesystem::relative(folder.path(), CB_ASSETS_DIR).generic_string();
        if (!folder.is_directory() || relative.starts_with("ui/windows")) continue;
        EXPECT_EQ(Platform::UI::LintTemplates(relative, Kinds, Resources), std::vector<std::string>{}) << relative;
    }
    int changes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (entry.path().extension() != ".json") continue;
        // The extension is dropped because Resources.Load takes paths relative to the asset root
        // without one.
        const auto relative = std::filesystem::relative(entry.path(), CB_ASSETS_DIR).replace_extension().generic_string();
        if (relative.starts_with("ui/windows") || relative.starts_with("ui/scenes")) continue;
        auto original = Resources.Load<GameObject>(relative);
        ASSERT_NE(original, nullptr) << relative;
        // Cleared for each template so that the error check below blames the right one.
        Log.Clear();
        auto& copy = Engine::Instantiate(*original);
        for (auto* view : copy.GetComponentsInChildren<ReferenceView>(true)) {
            // The initial state is not part of States and would be missed without this.
            std::vector<const StateReference*> states{&view->InitialState()};
            for (const auto& state : view->States) states.push_back(&state);
            for (const auto* state : states) {
                for (const auto& change : state->Description) {
                    ++changes;
                    // The processor skips an empty change without a word, so a reference lost in a
                    // template would otherwise go unnoticed.
                    EXPECT_FALSE(IsEmpty(change)) << relative << " " << EnumText(state->Role) << " kind " << static_cast<int>(change.Type);
                }
            }
        }
        EXPECT_TRUE(Log.Texts(Platform::LogLevel::Error).empty()) << relative << testing::PrintToString(Log.Texts());
        // Removes the copy at once, so that it isn't still around when the next template is
        // instantiated.
        Engine::DestroyImmediate(&copy);
    }
    // Guards against passing for nothing: with no changes found, the loop would have checked
    // nothing.
    EXPECT_GT(changes, 0);
}

TEST_F(StateTemplates, TheSampleSlotSwitchesItsLookByState) {
    auto original = Resources.Load<GameObject>("ui/states/slot_button");
    ASSERT_NE(original, nullptr) << testing::PrintToString(Log.Texts());
    auto appContext = std::make_shared<ORV::Project::AppContext>();
    // Construct runs through the callback because the initial state is already applied when
    // Instantiate returns, as the checks below expect; calling it afterwards would be too late.
    auto& copy = Engine::Instantiate(*original, nullptr, [&](GameObject& object) {
        object.GetComponent<ReferenceView>()->Construct(nullptr, appContext);
    });
    auto& view = *copy.GetComponent<ReferenceView>();
    auto& price = *copy.GetTransform().Find("Button/Price")->GetGameObject().GetComponent<Platform::UI::RichText>();
    auto& button = *copy.GetTransform().Find("Button")->GetGameObject().GetComponent<Platform::UI::Button>();
    auto& glow = *copy.GetTransform().Find("Icon/Glow")->GetGameObject().GetComponent<Platform::UI::Image>();
    auto& icon = *copy.GetTransform().Find("Icon")->GetGameObject().GetComponent<Platform::UI::Image>();
    const Color gold{1.0f, 210.0f / 255.0f, 60.0f / 255.0f, 1.0f};

    // The initial state on enabling: the palette's gold and the phrase (the code, with no store).
    EXPECT_EQ(view.LastState, StateRole::Active);
    EXPECT_EQ(price.Color(), gold);
    EXPECT_EQ(static_cast<Platform::UI::TextBase&>(price).Text(), "slot_price");
    EXPECT_EQ(glow.Color(), Color::White());

    // A clip of 0.3 s starts with the looping pulse: the promise waits for the one that ends.
    bool selected = false;
    view.SetState(StateRole::Selected).Then([&] { selected = true; });
    // The colour changes on application, before a frame has run; only the promise waits for the
    // clip.
    EXPECT_EQ(glow.Color(), (Color{60.0f / 255.0f, 140.0f / 255.0f, 1.0f, 1.0f}));
    // The 0.3 s clip is over by the second frame, at 0.4 s; the third is spare. The limit keeps a
    // promise that never resolves from hanging the test.
    for (int frame = 0; frame < 3 && !selected; ++frame) {
        Clock.Advance(0.2);
        Driver.RunFrame();
    }
    EXPECT_TRUE(selected);

    view.SetState(StateRole::Inactive);
    EXPECT_FALSE(button.Interactable());
    EXPECT_FLOAT_EQ(copy.GetComponent<Platform::UI::CanvasGroup>()->Alpha, 0.5f);
    EXPECT_EQ(price.Color(), (Color{30.0f / 255.0f, 58.0f / 255.0f, 110.0f / 255.0f, 1.0f}));
    // The icon shows 0.5 while the loaded asset keeps 0, so the change must reach only this icon's
    // material and not the one other images may share.
    EXPECT_EQ(icon.Material()->GetFloat("_Saturation"), 0.5f);
    EXPECT_EQ(Resources.Load<Platform::UI::Material>("materials/samples/grayscale")->GetFloat("_Saturation"), 0.0f);
}

TEST_F(StateTemplates, MalformedChangesFailWithTheJsonPath) {
    // Message is only a part of the expected text, so some cases leave out the leading path or the
    // wording after it.
    struct Case {
        std::string Changes;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {R"([{"button": "B"}])", "states[0].changes[0].type: a change names its kind"},
        {R"([{"type": "Buton"}])", "states[0].changes[0].type: unknown member 'Buton'"},
        {R"([{"type": 14}])", "states[0].changes[0].type: no member has the value 14"},
        {R"([{"type": "Button", "button": "Missing"}])", "states[0].changes[0].button"},
        {R"([{"type": "Button", "sceneObject": "B"}])", "changes[0].sceneObject: unknown field for this kind of change"},
        {R"([{"type": "RectTransform", "rectTransformImpact": "SetSise"}])", "changes[0].rectTransformImpact"},
        {R"([{"type": "RectTransform", "rectTransformScale": [1, 2]}])", "changes[0].rectTransformScale: expected [x, y, z]"},
        {R"([{"type": "TextColor", "textColorRole": "Goldd"}])", "changes[0].textColorRole: no ColorRole named 'Goldd'"},
        {R"([{"type": "Animation", "animationClip": "animation/clips/none"}])", "changes[0].animationClip"},
        {R"([{"type": "Sound", "soundEventType": "Beep"}])", "changes[0].soundEventType"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(c.Changes);
        EXPECT_NE(message.find(c.Message), std::string::npos) << c.Changes << "\n  gave: " << message;
    }
    // The one valid case: a kind may be given by number as well as by name. It also shows that the
    // surrounding template parses, so the errors above come from the changes themselves.
    EXPECT_EQ(ErrorOf(R"([{"type": 5, "button": "B", "buttonInteractable": true}])"), "");
}

}  // namespace
}  // namespace Modules::UI
