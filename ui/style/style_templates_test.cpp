// The layout helpers as designers write them in templates.

#include <gtest/gtest.h>

#include <string>

#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/time/clock.h"
#include "platform/ui/template_error.h"
#include "platform/ui/template_loader.h"
#include "ui/style/content_border_constraint.h"
#include "ui/style/content_size_padding.h"
#include "ui/style/safe_area_view.h"
#include "ui/style/style_templates.h"
#include "ui/style/swipable_object.h"

namespace Modules::UI {
namespace {

// The variable exists for its initialiser, which runs during static initialisation and so installs
// the per-test context before the first test starts. Nothing reads the value, hence the attribute.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

namespace Engine = Platform::Engine;

// Gives each test its own registry and resources with the style kinds installed, so that Parse can
// build an object tree from a JSON string.
class LayoutHelperTemplates : public testing::Test {
protected:
    void SetUp() override {
        RegisterStyleTemplates(Kinds);
        Resources.SetRoot(CB_ASSETS_DIR);
        // Takes both the resources and the kinds, so it comes after the two calls that prepare
        // them.
        Platform::UI::RegisterTemplateLoader(Resources, Kinds);
    }
    std::shared_ptr<Engine::GameObject> Parse(const std::string& json) {
        return Platform::UI::ParseTemplate(json, "test.json", Resources, Kinds);
    }

    // Declared before Driver, which is constructed from it; members are initialised in declaration
    // order.
    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
};

// One object carries all four helpers, and the label names its child "Info", so the lookup has to
// reach into the object's children.
TEST_F(LayoutHelperTemplates, EachHelperReadsItsFields) {
    auto root = Parse(R"({
      "name": "Panel", "rect": {},
      "components": [
        { "type": "ContentBorderConstraint", "fixedLeft": true, "left": 12, "fixedTop": true, "top": -30 },
        { "type": "ContentSizePadding", "padding": { "top": 1, "bottom": 2, "left": 3, "right": 4 } },
        { "type": "SafeAreaView", "label": "Info" },
        { "type": "SwipableObject", "context": "Deck" } ],
      "children": [ { "name": "Info", "rect": {}, "components": [ { "type": "Text" } ] } ] })");
    const auto& borders = *root->GetComponent<ContentBorderConstraint>();
    EXPECT_TRUE(borders.FixedLeft);
    EXPECT_EQ(borders.Left, 12.0f);
    // The template leaves fixedRight out, so this checks that the component's default survives.
    EXPECT_FALSE(borders.FixedRight);
    EXPECT_TRUE(borders.FixedTop);
    // Negative distances are kept as written.
    EXPECT_EQ(borders.Top, -30.0f);
    const auto& padding = root->GetComponent<ContentSizePadding>()->Padding;
    // Each side gets its own decimal place: 1 + 20 + 300 + 4000 = 4321. Swapping any two sides
    // would change the sum, so one comparison checks all four.
    EXPECT_EQ(padding.Top + 10 * padding.Bottom + 100 * padding.Left + 1000 * padding.Right, 4321.0f);
    // The view has no getter for its label, so only its presence is checked. A label that could
    // not be found would already have made Parse throw.
    EXPECT_NE(root->GetComponent<SafeAreaView>(), nullptr);
    EXPECT_EQ(root->GetComponent<SwipableObject>()->Context, ORV::Project::SwipeContext::Deck);
}

// Each case holds one mistake: a key in the wrong case, a number written as a string, an array in
// place of an object, an unknown nested key, a missing label object and an unknown context.
TEST_F(LayoutHelperTemplates, AWrongFieldNamesItsPlace) {
    struct Case {
        const char* Components;
        const char* Message;
    };
    const Case cases[] = {
        {R"([{"type": "ContentBorderConstraint", "fixedleft": true}])", "$.components[0].fixedleft: unknown field"},
        {R"([{"type": "ContentBorderConstraint", "left": "10"}])", "$.components[0].left: expected a number"},
        {R"([{"type": "ContentSizePadding", "padding": [1, 2, 3, 4]}])", "$.components[0].padding: expected {\"top\""},
        {R"([{"type": "ContentSizePadding", "padding": {"up": 1}}])", "$.components[0].padding.up: unknown field"},
        {R"([{"type": "SafeAreaView", "label": "Nowhere"}])", "$.components[0].label: no object at 'Nowhere'"},
        {R"([{"type": "SwipableObject", "context": "Hand"}])", "$.components[0].context: expected Global or Deck"},
    };
    for (const Case& c : cases) {
        // Stays in place when Parse accepts the bad template, so the failed expectation prints "no
        // error" next to the message it wanted.
        std::string error = "no error";
        try {
            // The case's list becomes the components of a minimal widget, which is why the
            // expected paths start with "$.components[0]".
            Parse(std::string(R"({"name": "W", "rect": {}, "components": )") + c.Components + "}");
        } catch (const Platform::UI::TemplateError& e) {
            error = e.what();
        }
        // Searches for a part of the text, since some cases give only the start of the message.
        EXPECT_NE(error.find(c.Message), std::string::npos) << error << "\nexpected: " << c.Message;
    }
}

}  // namespace
}  // namespace Modules::UI
