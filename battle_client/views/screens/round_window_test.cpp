// The round popup on a manual clock: the hearts of a defeat, the fade and close once the
// closing condition holds, the fade before a lifetime ends, the mode's panel and the HUD's
// buttons while it is open.
#include "battle_client/views/screens/round_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle_client/views/screens/round_window_context.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "data/content/test_amf.h"
#include "platform/animation/animation_clip.h"
#include "ui/binding/container_view.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Modules::UI::ScreenType;
using Modules::UI::StateRole;
using Platform::Promises::Promise;

// Adds to the overlay fixture what the popup's tests need: the number of winning rounds, a typed
// way to open the popup, and checks on its panels and clip lengths.
class RoundWindowTest : public Testing::OverlayFixture {
protected:
    void Settings(int winRounds) {
        using namespace ORV::Data::Testing;
        // Goes in as an encoded settings file, the form the storage reads. Calling it again
        // between openings changes the number of hearts the next popup draws.
        Storage->AddFileBinary("gameSettings", Encode(Obj({{"winRoundsCount", winRounds}})));
    }
    RoundWindow* OpenPopup(RoundWindowContext context) { return Open<RoundWindow>(ScreenType::RoundPopup, std::move(context)); }
    bool Shown(RoundWindow& window, const char* panel) {
        // Panels are looked up by path under Panel; one that isn't found counts as not shown.
        auto* found = window.GetTransform().Find(std::string("Panel/") + panel);
        return found != nullptr && found->GetGameObject().ActiveSelf();
    }
    float ClipLength(const char* clip) {
        auto loaded = Resources.Load<Platform::Animation::AnimationClip>(std::string("animation/clips/") + clip);
        // Throws with the clip's name, so a clip that doesn't load stops the test instead of
        // distorting the expected time.
        if (!loaded) throw std::runtime_error(clip);
        return loaded->Length();
    }
    // The length of one step of the fixture's clock, used as the unit of tolerance. Within these
    // tests it hides the fixture's Frame() method, which RunFor and RunUntil still call.
    static constexpr double Frame = 1.0 / 60.0;
};

// Heart i is lost when it is the one at Hearts, gone before it, kept after it.
TEST_F(RoundWindowTest, ADefeatShowsTheHeartsKeptTheOneBeingLostAndTheOnesGone) {
    // The last case puts Hearts past the end of the row: with 3 of 2, both hearts are kept and
    // none is being lost.
    const struct {
        int Hearts;
        int WinRounds;
        std::vector<std::string> Shown;
    } cases[] = {
        {1, 3, {"kept", "losing", "gone"}},
        {0, 3, {"losing", "gone", "gone"}},
        {2, 3, {"kept", "kept", "losing"}},
        {3, 2, {"kept", "kept"}},
    };
    Settings(3);
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Hearts) + " of " + std::to_string(c.WinRounds));
        Settings(c.WinRounds);
        // The promise is never resolved, so the popup stays open until the test closes it.
        auto* window = OpenPopup(RoundWindowContext::Defeat(2, c.Hearts, Promise<>()));
        ASSERT_NE(window, nullptr);
        auto* items = window->GetContainer(Modules::UI::ContainerRole::Items);
        ASSERT_NE(items, nullptr);
        std::vector<std::string> shown;
        for (const auto& instance : items->Instances()) {
            if (!instance->ActiveSelf()) continue;
            auto* heart = instance->GetComponent<Modules::UI::ReferenceView>();
            const bool full = instance->GetTransform().Find("Full")->GetGameObject().ActiveSelf();
            // The state and the visible Full part have to agree, which also proves that the
            // template reacted to the state. Any other combination becomes "?", which matches no
            // expected row.
            shown.push_back(heart->LastState == StateRole::FadeOut && full ? "losing"
                            : heart->LastState == StateRole::Active && full ? "kept"
                            : heart->LastState == StateRole::Inactive && !full ? "gone"
                                                                                : "?");
        }
        EXPECT_EQ(shown, c.Shown);
        EXPECT_TRUE(Shown(*window, "Defeat"));
        Modules::UI::UIController::CloseScreen(ScreenType::RoundPopup);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RoundWindowTest, EachModeShowsItsPanelAndThePreparationTheNicks) {
    Settings(2);
    Start();
    // Built by hand, as the context has no factory for the preparation. With no closing condition
    // and a lifetime of 0, nothing fades or closes it.
    RoundWindowContext prepare;
    prepare.Mode = RoundWindowContext::ModeE::Prepare;
    prepare.PlayerNick = "Ann";
    prepare.OpponentNick = "Bob";
    const struct {
        RoundWindowContext Context;
        const char* Panel;
    } cases[] = {
        {RoundWindowContext::NewRound(2, 0.0F), "NewRound"},
        {RoundWindowContext::Victory(2, Promise<>()), "Victory"},
        {RoundWindowContext::Defeat(2, 0, Promise<>()), "Defeat"},
        {prepare, "Prepare"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Panel);
        auto* window = OpenPopup(c.Context);
        ASSERT_NE(window, nullptr);
        // Checks all four panels each time, so a panel left on beside the right one fails too.
        for (const char* panel : {"NewRound", "Victory", "Defeat", "Prepare"}) {
            EXPECT_EQ(Shown(*window, panel), std::string(panel) == c.Panel) << panel;
        }
        Modules::UI::UIController::CloseScreen(ScreenType::RoundPopup);
    }
    auto* window = OpenPopup(prepare);
    EXPECT_EQ(window->GetText(Modules::UI::TextRole::Name)->Value(), "Ann");
    EXPECT_EQ(window->GetText(Modules::UI::TextRole::OpponentNick)->Value(), "Bob");
}

TEST_F(RoundWindowTest, WithAClosingConditionItFadesWhenItHoldsAndClosesTheFadeOutDurationAfterTheFade) {
    Settings(2);
    Start();
    Promise<> ready;
    // The context takes a copy of the promise; resolving the test's own one still reaches the
    // popup.
    auto* window = OpenPopup(RoundWindowContext::Victory(3, ready));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Events, std::vector<std::string>{"hud buttons off"});
    // It waits for the condition, however long.
    RunFor(5.0);
    EXPECT_TRUE(IsOpen(ScreenType::RoundPopup));
    EXPECT_NE(window->LastState(), StateRole::FadeOut);
    ready.Resolve();
    // No frame has run since Resolve, so the fade has to start within that call.
    EXPECT_EQ(window->LastState(), StateRole::FadeOut);
    const double fade = ClipLength("battle_fade_out");
    const double took = RunUntil([&] { return !IsOpen(ScreenType::RoundPopup); });
    // The popup waits FadeOutDuration only after the fade clip has ended, so the two lengths add
    // up. Two frames of slack, about 0.033 s, allow for waits that end on frame boundaries.
    EXPECT_NEAR(took, fade + window->FadeOutDuration, 2 * Frame);
    // The buttons come back before the screen reports itself closed, and each event appears once.
    EXPECT_EQ(Events, (std::vector<std::string>{"hud buttons off", "hud buttons on", "closed RoundPopup"}));
}

TEST_F(RoundWindowTest, AConditionThatFailsLeavesThePopupToItsOpenerAndAnEarlierOpeningsTimersDoNothing) {
    Settings(2);
    Start();
    Promise<> failed;
    OpenPopup(RoundWindowContext::Victory(1, failed));
    failed.Reject(std::runtime_error("the next round never started"));
    // Longer than the default fade-out of 0.4 s, so a close started by the rejection would have
    // time to show.
    RunFor(2.0);
    EXPECT_TRUE(IsOpen(ScreenType::RoundPopup));
    // Reopened before the first condition holds: only the second one closes it.
    Promise<> first;
    Promise<> second;
    Modules::UI::UIController::CloseScreen(ScreenType::RoundPopup);
    OpenPopup(RoundWindowContext::Victory(1, first));
    Modules::UI::UIController::CloseScreen(ScreenType::RoundPopup);
    auto* window = OpenPopup(RoundWindowContext::Defeat(1, 0, second));
    // Belongs to an opening that has already ended. The popup now on screen has its own opening,
    // so neither its state nor its closing may be touched.
    first.Resolve();
    RunFor(2.0);
    EXPECT_TRUE(IsOpen(ScreenType::RoundPopup));
    EXPECT_NE(window->LastState(), StateRole::FadeOut);
    second.Resolve();
    // Above 0 rules out both the -1 that RunUntil returns on a timeout and a close with no time
    // passed.
    EXPECT_GT(RunUntil([&] { return !IsOpen(ScreenType::RoundPopup); }), 0.0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RoundWindowTest, WithALifetimeItFadesTheFadeOutDurationBeforeItAndWaitsForItsOpener) {
    Settings(2);
    Start();
    auto* window = OpenPopup(RoundWindowContext::NewRound(2, 1.0F));
    ASSERT_NE(window, nullptr);
    const double faded = RunUntil([&] { return window->LastState() == StateRole::FadeOut; });
    // With the default fade-out of 0.4 s, the fade of a 1 s lifetime is due at 0.6 s.
    EXPECT_NEAR(faded, 1.0 - window->FadeOutDuration, 2 * Frame);
    // Runs well past the lifetime to show that its end closes nothing; the explicit CloseScreen
    // below does, and only then do the buttons come back.
    RunFor(3.0);
    EXPECT_TRUE(IsOpen(ScreenType::RoundPopup));
    Modules::UI::UIController::CloseScreen(ScreenType::RoundPopup);
    EXPECT_EQ(Events, (std::vector<std::string>{"hud buttons off", "hud buttons on", "closed RoundPopup"}));
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
