/*
 * Proves the start-up call by loading one template that draws on each folder of the framework. The
 * fixture holds the registry and resources; Load adds the fact and animation loaders and then
 * parses the template. One test skips the start-up call and expects a parse error, the other
 * installs, instantiates and looks at the parts. Registrations outlive the fixture, so they are
 * undone by hand.
 */
#include "ui/screens/ui_framework.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "core/facts/fact_kinds.h"
#include "platform/animation/animation_assets.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/time/clock.h"
#include "platform/ui/template_error.h"
#include "platform/ui/template_loader.h"
#include "ui/binding/reference_view.h"
#include "ui/binding/view_processors.h"
#include "ui/screens/window.h"
#include "ui/style/image_color.h"

namespace Modules::UI {
namespace {

using Platform::Engine::GameObject;

// A window whose parts come from every folder of the framework: the window (screens), a view
// with roles (binding), a state that recolours (states, style), a list (lists) and a colour from
// the palette fact.
constexpr std::string_view EVERY_KIND = R"({
  "name": "Everything",
  "components": [
    {"type": "Window", "fullscreen": false},
    {"type": "ReferenceView",
     "images": [{"role": "Icon", "image": "Glow"}],
     "states": [{"role": "Selected", "changes": [
       {"type": "ImageColor", "imageColor": "Glow", "imageColorRole": "AllyBlue"}]}],
     "scrollers": [{"role": "Items", "listWidget": "List", "items": [{"role": "Even", "templateObject": "List/Templates/Cell"}]}]}
  ],
  "children": [
    {"name": "Glow", "components": [{"type": "Image"}, {"type": "ImageColor", "palette": "Content/Facts/Palette", "colorRole": "GoldCount"}]},
    {"name": "List", "rect": {"sizeDelta": [100, 100]}, "components": [
       {"type": "ScrollRect", "content": "List/Content"}, {"type": "ListView", "scroll": "List"}],
     "children": [
       {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}},
       {"name": "Templates", "active": false, "children": [
         {"name": "Cell", "rect": {"sizeDelta": [0, 20]}, "components": [{"type": "ScrollerItemView"}, {"type": "ReferenceView"}]}]}]}
  ]
})";

class UiFrameworkTest : public ::testing::Test {
protected:
    // The template names its palette by the path Content/Facts/Palette, which is looked up under
    // this root.
    void SetUp() override { Resources.SetRoot(CB_ASSETS_DIR); }
    void TearDown() override {
        // The processor slots and fact kinds are not fixture members, so without this reset they
        // would leak into the next test.
        ViewProcessors::Installed() = {};
        ORV::Facts::FactKinds::ResetForTests();
    }
    // Loaders are installed after the kinds, as at start-up.
    std::shared_ptr<GameObject> Load() {
        ORV::Facts::FactKinds::InstallLoaders(Resources);
        Platform::Animation::RegisterAnimationLoaders(Resources);
        return Platform::UI::ParseTemplate(EVERY_KIND, "everything.json", Resources, Kinds);
    }

    // Must stand before Driver, which is built from it: members are constructed in declaration
    // order and destroyed in reverse.
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    Platform::Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
};

// Load still installs its loaders here, but Kinds is empty, so parsing fails on component types
// nobody registered.
TEST_F(UiFrameworkTest, WithoutTheStartUpCallTheFrameworkKindsAreUnknown) {
    EXPECT_THROW(Load(), Platform::UI::TemplateError);
}

TEST_F(UiFrameworkTest, OneCallInstallsEveryPartAndASecondChangesNothing) {
    for (int calls = 1; calls <= 2; ++calls) {
        SCOPED_TRACE(calls);
        InstallUiFramework(Kinds);
        // Round one installs once and round two installs twice, each from emptied registries, so
        // the same checks cover a single and a repeated call.
        if (calls == 2) InstallUiFramework(Kinds);
        auto original = Load();
        ASSERT_NE(original, nullptr);
        GameObject& copy = Platform::Engine::Instantiate(*original);
        copy.SetActive(true);

        EXPECT_NE(copy.GetComponent<Window>(), nullptr);
        auto* view = copy.GetComponent<ReferenceView>();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->StateProcessor(), nullptr);
        EXPECT_EQ(view->ScrollerProcessors().size(), 1u);
        auto* glow = copy.GetTransform().Find("Glow")->GetGameObject().GetComponent<ImageColor>();
        ASSERT_NE(glow, nullptr);
        EXPECT_NE(glow->Color()._palette, nullptr) << "the palette fact did not load";
        Platform::Engine::DestroyImmediate(&copy);
        // Empties everything the call filled; otherwise the first call of round two would already
        // be a repeat.
        ViewProcessors::Installed() = {};
        ORV::Facts::FactKinds::ResetForTests();
        Kinds = {};
    }
}

}  // namespace
}  // namespace Modules::UI
