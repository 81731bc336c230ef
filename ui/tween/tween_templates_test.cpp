// The animation players as designers write them in templates.

#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animation_assets.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/resources.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_error.h"
#include "platform/ui/template_loader.h"
#include "ui/tween/deck_tween_animation.h"
#include "ui/tween/tween_animation.h"
#include "ui/tween/tween_templates.h"

namespace Modules::UI {
namespace {

// Initialised before main, so the installation is done before the first test runs. Nothing reads
// the variable; it exists for the call.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

namespace Engine = Platform::Engine;
using Engine::GameObject;

// Gives each test its own resources and component registry, so nothing registered by one test is
// seen by the next. Clock is declared before Driver because Driver is constructed from it.
class TweenTemplates : public testing::Test {
protected:
    // Parsing looks up component types in Kinds and loads controllers and skeletons through
    // Resources, so the kinds, the asset root and the loaders must all be in place before a test
    // calls Parse.
    void SetUp() override {
        RegisterTweenTemplates(Kinds);
        Resources.SetRoot(CB_ASSETS_DIR);
        Platform::Animation::RegisterAnimationLoaders(Resources);
        Platform::UI::RegisterTemplateLoader(Resources, Kinds);
    }
    std::shared_ptr<GameObject> Parse(const std::string& json) {
        return Platform::UI::ParseTemplate(json, "test.json", Resources, Kinds);
    }
    // Places a JSON list of components on an object W and returns the message of the error it
    // causes. W has a child Row without components, so a case can name an object that exists but
    // lacks the wanted component. Only TemplateError is caught; an exception of another type fails
    // the test by itself.
    std::string ErrorOf(const std::string& components) {
        try {
            Parse(R"({"name": "W", "rect": {}, "components": )" + components + R"(, "children": [{"name": "Row", "rect": {}}]})");
        } catch (const Platform::UI::TemplateError& error) {
            return error.what();
        }
        // Matches none of the expected messages, so a template that is wrongly accepted fails the
        // comparison and shows this text.
        return "no error";
    }

    Platform::ManualClock Clock;
    Engine::FrameDriver Driver{Clock};
    Engine::Resources Resources;
    Platform::UI::TemplateComponents Kinds;
};

// One template with all four players, so that each Read function is run through the registry as in
// a real load. The Anchors step has no "duration", which shows that the field may be left out.
TEST_F(TweenTemplates, EachPlayerReadsItsFields) {
    auto root = Parse(R"({
      "name": "Panel", "rect": {},
      "components": [
        { "type": "CanvasGroup" },
        { "type": "TweenAnimation", "sequences": [
            { "name": "Show", "items": [
                { "anim": "CanvasGroupAlpha", "duration": 0.25, "target": "", "from": 0, "to": 1 },
                { "anim": "Delay", "duration": 0.5 },
                { "anim": "RectPosX", "duration": 1, "target": "Cards", "to": 40 },
                { "anim": "Anchors", "target": "Cards", "anchorMin": [0, 0], "anchorMax": [1, 0.5] } ] } ] },
        { "type": "DeckTweenAnimation", "layoutGroup": "Cards", "curve": [[0, 0], [1, 1]], "singleCardDuration": 0.3,
          "cardTimeOffset": 0.1 },
        { "type": "Animator", "controller": "animation/controllers/chest" },
        { "type": "SkeletonGraphic", "skeleton": "animation/skeletons/chest", "startingAnimation": "idle", "startingLoop": true } ],
      "children": [ { "name": "Cards", "rect": {}, "components": [ { "type": "HorizontalLayoutGroup" } ] } ] })");
    const auto& tween = *root->GetComponent<TweenAnimation>();
    // ASSERT rather than EXPECT, since the lines below index into the list and must not run if it
    // is shorter.
    ASSERT_EQ(tween.Sequences.size(), 1u);
    const Sequence& show = tween.Sequences[0];
    EXPECT_EQ(show.Name, "Show");
    ASSERT_EQ(show.Items.size(), 4u);
    EXPECT_EQ(show.Items[0].Type, AnimType::CanvasGroupAlpha);
    EXPECT_EQ(show.Items[0].Duration, 0.25f);
    // True only if the target was found and carries a CanvasGroup.
    EXPECT_TRUE(show.Items[0].CanvasGroupAlpha.Item);
    EXPECT_EQ(show.Items[0].CanvasGroupAlpha.To, 1.0f);
    EXPECT_EQ(show.Items[1].Type, AnimType::Delay);
    EXPECT_FALSE(show.Items[2].RectPosX.HasFrom) << "no from: it starts where the rectangle stands";
    EXPECT_EQ(show.Items[2].RectPosX.To, 40.0f);
    EXPECT_EQ(show.Items[3].Anchors.AnchorMax, (Platform::Math::Vector2{1, 0.5f}));

    const auto& deck = *root->GetComponent<DeckTweenAnimation>();
    EXPECT_TRUE(deck.LayoutGroup);
    // The curve has the points (0, 0) and (1, 1), so halfway along it the value is 0.5.
    EXPECT_EQ(deck.Curve.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(deck.SingleCardDuration, 0.3f);
    EXPECT_EQ(deck.CardTimeOffset, 0.1f);
    // The controller and the skeleton come from real files under the asset root, so moving or
    // renaming the chest assets breaks this test.
    EXPECT_NE(root->GetComponent<Platform::Animation::Animator>()->Controller(), nullptr);
    const auto& skeleton = *root->GetComponent<Platform::Animation::SkeletonGraphic>();
    EXPECT_NE(skeleton.Skeleton(), nullptr);
    EXPECT_EQ(skeleton.StartingAnimation, "idle");
    EXPECT_TRUE(skeleton.StartingLoop);
}

// Checks that an error gives the full path from the template's root down to the field, as well as
// the reason.
TEST_F(TweenTemplates, AWrongFieldNamesItsPlace) {
    struct Case {
        const char* Components;
        const char* Message;
    };
    // Each case holds a single mistake, because parsing stops at the first one. The "Fade" case
    // lists just the first two kinds, so adding a kind at the end does not break it, and the curve
    // case ends after the path because the rest is the curve parser's own wording.
    const Case cases[] = {
        {R"([{"type": "TweenAnimation", "sequence": []}])", "$.components[0].sequence: unknown field"},
        {R"([{"type": "TweenAnimation", "sequences": [{"name": "A", "items": [{"anim": "Fade"}]}]}])",
         "$.components[0].sequences[0].items[0].anim: expected one of Delay, ChangeImageAlpha"},
        {R"([{"type": "TweenAnimation", "sequences": [{"items": [{"anim": "Delay", "to": 1}]}]}])",
         "$.components[0].sequences[0].items[0].to: unknown field"},
        {R"([{"type": "TweenAnimation", "sequences": [{"items": [{"anim": "RectHeight", "target": "Nowhere"}]}]}])",
         "$.components[0].sequences[0].items[0].target: no object at 'Nowhere'"},
        {R"([{"type": "DeckTweenAnimation", "layoutGroup": "Row"}])", "$.components[0].layoutGroup: no HorizontalLayoutGroup on 'Row'"},
        {R"([{"type": "DeckTweenAnimation", "curve": [[0]]}])", "$.components[0].curve: "},
        {R"([{"type": "Animator", "controller": "animation/controllers/none"}])",
         "$.components[0].controller: no AnimatorController asset at 'animation/controllers/none'"},
        {R"([{"type": "SkeletonGraphic", "skeleton": "animation/skeletons/chest", "startingAnimation": "dance"}])",
         "$.components[0].startingAnimation: the skeleton has no animation 'dance'"},
        {R"([{"type": "SkeletonGraphic", "loop": true}])", "$.components[0].loop: unknown field"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.Components);
        // A substring search, so the error may carry more text before or after the expected part.
        // Both strings are printed on failure, which tells the cases of the loop apart.
        EXPECT_NE(error.find(c.Message), std::string::npos) << error << "\nexpected: " << c.Message;
    }
}

}  // namespace
}  // namespace Modules::UI
