/*
 * Runs JSON templates through the kinds of the role binding and checks what comes out. One test
 * loads a sample view from the assets folder, instantiates it and uses its records; two parse
 * small inline templates, for role values and for error messages; the last sweeps the designers'
 * files. File loads and Parse share the fixture's Resources and Kinds, which SetUp has to fill
 * first. CB_ASSETS_DIR must name the assets folder, as the sample and the sweep read real files
 * from it.
 */
#include "ui/binding/binding_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/content/memory_storage.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"
#include "platform/ui/template_lint.h"
#include "platform/ui/template_loader.h"
#include "ui/binding/container_view.h"
#include "ui/binding/reference_view.h"

namespace Modules::UI {
namespace {

namespace Engine = Platform::Engine;
using Engine::GameObject;

// Each test gets its own fixture object, so loaded templates, registered kinds and captured log
// lines do not carry over from one test to the next.
class BindingTemplatesTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterBindingTemplates(Kinds);
        Resources.SetRoot(CB_ASSETS_DIR);
        Platform::UI::RegisterTemplateLoader(Resources, Kinds);
    }
    std::shared_ptr<GameObject> Parse(const std::string& json) {
        return Platform::UI::ParseTemplate(json, "test.json", Resources, Kinds);
    }
    // The message of the template error, or "" when the template loads.
    std::string ErrorOf(const std::string& json) {
        // Only TemplateError becomes text. Any other exception leaves the function and fails the
        // test, so a case cannot pass on an unrelated error.
        try {
            Parse(json);
        } catch (const Platform::UI::TemplateError& error) {
            return error.what();
        }
        return "";
    }

    Platform::ManualClock Clock;
    // Initialised from Clock, which therefore has to stay declared above it: members are built in
    // the order of declaration.
    Engine::FrameDriver Driver{Clock};
    Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
    Platform::LogCapture Log;
};

TEST_F(BindingTemplatesTest, ASampleViewLoadsInstantiatesBindsAndLocalizes) {
    auto original = Resources.Load<GameObject>("ui/views/reward_popup");
    ASSERT_NE(original, nullptr) << testing::PrintToString(Log.Texts());
    auto storage = std::make_shared<ORV::Data::MemoryStorage>();
    storage->Phrases = {{"reward_title", "Reward"}, {"reward_description", "You got {0}"}, {"card_name", "Knight"}};
    // The storage goes in through the callback, because the title is read below without an
    // explicit Localize call: the phrases must be in place when the copy is enabled.
    auto& copy = Engine::Instantiate(*original, nullptr, [&](GameObject& object) {
        for (auto* view : object.GetComponentsInChildren<ReferenceView>(true)) view->Construct(storage, nullptr);
    });
    auto& view = *copy.GetComponent<ReferenceView>();

    EXPECT_EQ(view.RefId(), "reward");
    EXPECT_EQ(view.Tags, (std::vector<std::string>{"popup", "reward"}));
    // Localized on enabling, by the Localizer beside the view, inner views on their own.
    EXPECT_EQ(view.GetText(TextRole::Title)->Value(), "Reward");
    // The 3 takes the place of {0} in the phrase "You got {0}".
    view.SetTextValues(TextRole::Description, 3);
    EXPECT_EQ(view.GetText(TextRole::Description)->Value(), "You got 3");
    auto* card = view.GetInnerRef(InnerRefRole::Card);
    ASSERT_NE(card, nullptr);
    card->Localize();
    EXPECT_EQ(card->GetText(TextRole::Name)->Value(), "Knight");

    // Every record points into the copy, not into the template.
    auto* close = view.GetButton(ButtonRole::Close);
    ASSERT_NE(close, nullptr);
    auto* closeObject = copy.GetTransform().Find("Panel/Close");
    ASSERT_NE(closeObject, nullptr);
    // Compares addresses: a record still pointing into the template would reach a button of the
    // same name, so a comparison by name would not notice it.
    EXPECT_EQ(&close->Button->GetGameObject(), &closeObject->GetGameObject());
    EXPECT_EQ(view.GetObject(ObjectRole::Panel)->GetScene(), copy.GetScene());
    EXPECT_NE(view.GetSlider(SliderRole::Progress), nullptr);
    EXPECT_NE(view.GetToggle(ToggleRole::Sound), nullptr);
    EXPECT_NE(view.GetVideoPlayer(VideoPlayerRole::AbilityVideo), nullptr);
    EXPECT_FALSE(view.GetDropdown(DropdownRole::Language)->IsEmpty());
    EXPECT_FALSE(view.GetTextInput(TextInputRole::Username)->IsEmpty());
    EXPECT_NE(view.GetImage(ImageRole::Icon), nullptr);
    EXPECT_TRUE(view.HasState(StateRole::Closed));
    // Picked by position, so the sample has to keep the state with the parent Opened second in its
    // list.
    EXPECT_EQ(view.States[1].Node.ParentRole, StateRole::Opened);
    EXPECT_TRUE(view.States[1].Node.HasParentState());

    auto* rewards = view.GetContainer(ContainerRole::Rewards);
    ASSERT_NE(rewards, nullptr);
    // The values go to the cells in order, 5 to the first and 7 to the second. Reading 7 from the
    // second cell shows that the cells do not share one text.
    rewards->FillWithItems<ReferenceView, int>({5, 7}, [](ReferenceView* cell, const int& count) {
        cell->SetText(TextRole::Count, std::to_string(count));
    });
    ASSERT_EQ(rewards->Instances().size(), 2u);
    EXPECT_EQ(rewards->Instances()[1]->GetComponent<ReferenceView>()->GetText(TextRole::Count)->Value(), "7");
    EXPECT_TRUE(Log.Texts(Platform::LogLevel::Error).empty()) << testing::PrintToString(Log.Texts());
}

TEST_F(BindingTemplatesTest, RolesAreNamesOrNumbersAndAnUnnamedNumberIsKept) {
    // All three records name the same button B, so they differ in nothing but the role: a member's
    // name, a number without a member, and the number of a member.
    auto original = Parse(R"({"name": "V", "components": [{"type": "ReferenceView",
        "buttons": [{"role": "Gold", "button": "B"}, {"role": 77777, "button": "B"}, {"role": 0, "button": "B"}]}],
        "children": [{"name": "B", "components": [{"type": "Button"}]}]})");
    const auto& buttons = original->GetComponent<ReferenceView>()->Buttons;
    ASSERT_EQ(buttons.size(), 3u);
    // Pinned to its number because stored data holds the values: if the value of Gold moved, data
    // holding the old number would no longer mean Gold.
    EXPECT_EQ(static_cast<int>(buttons[0].Role), -151838028);
    EXPECT_EQ(static_cast<int>(buttons[1].Role), 77777);
    EXPECT_EQ(buttons[2].Role, ButtonRole::Unknown);
}

TEST_F(BindingTemplatesTest, MalformedViewsFailWithTheFileAndTheJsonPath) {
    // The tail of every case's JSON. It closes the view object and adds the child B, so a case
    // that names B fails for its own reason and not for a missing object.
    const std::string button = R"(, "children": [{"name": "B", "components": [{"type": "Button"}]}]})";
    // Message is a part of the expected text, so a case may give just the end of the JSON path.
    // The first case spells out the file name, the full path and the reason.
    struct Case {
        std::string Components;
        std::string Message;
    };
    // Each entry breaks one rule. In the "texts" case B exists but carries only a Button, so there
    // is no text to bind; in the "sliders" case 3.5 is neither a name nor a whole number. The
    // "changes" case counts on no StateChangeReader being installed in the test's process, since
    // with one the outcome would depend on that reader.
    const std::vector<Case> cases = {
        {R"([{"type": "ReferenceView", "buttons": [{"role": "Clsoe", "button": "B"}]}])",
         "test.json: $.components[0].buttons[0].role: no ButtonRole named 'Clsoe'"},
        {R"([{"type": "ReferenceView", "buttons": [{"role": "Ok", "button": "Missing"}]}])", "buttons[0].button"},
        {R"([{"type": "ReferenceView", "texts": [{"role": "Title", "text": "B"}]}])", "texts[0].text"},
        {R"([{"type": "ReferenceView", "buttons": [{"role": "Ok", "buton": "B"}]}])",
         "$.components[0].buttons[0].buton: unknown field"},
        {R"([{"type": "ReferenceView", "buttons": {"role": "Ok"}}])", "$.components[0].buttons: expected a list"},
        {R"([{"type": "ReferenceView", "sliders": [{"role": 3.5}]}])", "sliders[0].role"},
        {R"([{"type": "ReferenceView", "states": [{"role": "Opened", "changes": [{"kind": "SceneObject"}]}]}])",
         "states[0].changes[0]"},
        {R"([{"type": "ReferenceView", "tags": [1]}])", "tags[0]"},
        {R"([{"type": "ContainerView", "template": "ui/cells/none"}])", "$.components[0].template"},
        {R"([{"type": "ButtonSoundOverrides", "soundOverrides": [{"role": "Nope"}]}])", "soundOverrides[0].role"},
        {R"([{"type": "ReferenceView", "scrollers": [{"role": "Items", "items": [{"role": "Even", "template": "ui/cells/reward_cell"}]}]}])",
         "scrollers[0].items[0].template: the template has no ScrollerItemView"},
        {R"([{"type": "ReferenceView", "scrollers": [{"role": "Items", "items": [{"role": "Even", "templat": "x"}]}]}])",
         "scrollers[0].items[0].templat: unknown field"},
        {R"([{"type": "ReferenceView", "scrollers": [{"role": "Items", "list": "B"}]}])", "scrollers[0].list: unknown field"},
        {R"([{"type": "ScrollerItemView", "cellIdentifier": "a"}])", "cellIdentifier: unknown field"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf(R"({"name": "V", "components": )" + c.Components + button);
        // A template that loads by mistake gives an empty message, in which no expected text can
        // be found, so the case fails as it should.
        EXPECT_NE(message.find(c.Message), std::string::npos) << c.Components << "\n  gave: " << message;
    }
}

// Every template under assets/ui loads, and each view's records point at their widgets. The
// templates of ui/states and ui/windows need kinds of the folders above this one (visual states,
// colours, windows); the screens' lint loads every template with every kind.
TEST_F(BindingTemplatesTest, EveryDesignerTemplateLoadsAndBindsWhole) {
    const std::filesystem::path ui = std::filesystem::path(CB_ASSETS_DIR) / "ui";
    // ui/scenes holds the scenes' screen lists, facts rather than templates; the battle's card
    // panel has visual states.
    const auto needsHigherKinds = [](const std::string& relative) {
        // These are plain prefixes: "ui/views/battle" matches that folder and also a sibling whose
        // name merely begins with it. They need forward slashes, which is why both callers pass a
        // generic_string.
        return relative.starts_with("ui/states") || relative.starts_with("ui/windows") || relative.starts_with("ui/scenes") ||
               relative.starts_with("ui/views/battle");
    };
    for (const auto& folder : std::filesystem::directory_iterator(ui)) {
        const auto relative = std::filesystem::relative(folder.path(), CB_ASSETS_DIR).generic_string();
        // Files lying directly in assets/ui are passed over here; the recursive loop below still
        // loads those that end in .json.
        if (!folder.is_directory() || needsHigherKinds(relative)) continue;
        // The check above sees just the top folder and lets ui/views through with the battle
        // templates inside it, so their path is handed to the lint separately. Comparing with an
        // empty list prints the findings when there are any.
        EXPECT_EQ(Platform::UI::LintTemplates(relative, Kinds, Resources, {"ui/views/battle"}), std::vector<std::string>{})
            << relative;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ui)) {
        if (entry.path().extension() != ".json") continue;
        // Resources are named without their extension, so ui/views/reward_popup.json is loaded as
        // "ui/views/reward_popup".
        const auto relative = std::filesystem::relative(entry.path(), CB_ASSETS_DIR).replace_extension().generic_string();
        if (needsHigherKinds(relative)) continue;
        auto original = Resources.Load<GameObject>(relative);
        ASSERT_NE(original, nullptr) << relative;
        // Cleared after the load, so the error check at the end of the loop covers only what this
        // template's copy logs.
        Log.Clear();
        // No storage is given to the views here, so each template also has to come up without
        // logging an error when there is none.
        auto& copy = Engine::Instantiate(*original);
        for (auto* view : copy.GetComponentsInChildren<ReferenceView>(true)) {
            const std::string where = relative + " " + view->GetGameObject().Name();
            // The loops check the records that exist; a view with an empty list passes. The file
            // and object names in the message are what leads back to the broken record.
            for (const auto& r : view->Buttons) EXPECT_TRUE(r.Button) << where;
            for (const auto& r : view->Texts) EXPECT_FALSE(r.IsEmpty()) << where;
            for (const auto& r : view->Images) EXPECT_TRUE(r.Image) << where;
            // The container is tested first, as asking a missing one for its template would
            // dereference null.
            for (const auto& r : view->Containers) EXPECT_TRUE(r.Container && r.Container->Template()) << where;
            for (const auto& r : view->InnerRefs) EXPECT_TRUE(r.InnerRef) << where;
            for (const auto& r : view->Objects) EXPECT_TRUE(r.Object) << where;
            for (const auto& r : view->Sliders) EXPECT_TRUE(r.Slider) << where;
            for (const auto& r : view->Toggles) EXPECT_TRUE(r.Toggle) << where;
            for (const auto& r : view->VideoPlayers) EXPECT_TRUE(r.VideoPlayer) << where;
            for (const auto& r : view->Dropdowns) EXPECT_FALSE(r.IsEmpty()) << where;
            for (const auto& r : view->TextsInputs) EXPECT_FALSE(r.IsEmpty()) << where;
            for (const auto& r : view->Scrollers) {
                EXPECT_TRUE(r.ListWidget && r.ListWidget->Container()) << where;
                for (const auto& item : r.Items) EXPECT_TRUE(item.Template) << where;
            }
        }
        EXPECT_TRUE(Log.Texts(Platform::LogLevel::Error).empty()) << relative << testing::PrintToString(Log.Texts());
        // Destroyed before the next file, so that the copies do not pile up over the sweep.
        Engine::DestroyImmediate(&copy);
    }
}

}  // namespace
}  // namespace Modules::UI
