// The summons popup on a manual clock: when the bonus plays, when it fades out and when it
// closes itself with the template's timings, and its after-close action.
#include "battle_client/views/screens/bonus_cards_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_client/views/screens/bonus_cards_window_context.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "platform/animation/animation_clip.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Modules::UI::ScreenType;
using Modules::UI::StateRole;

class BonusCardsWindowTest : public Testing::OverlayFixture {
protected:
    static constexpr double Frame = 1.0 / 60.0;
};

// With the defaults: the bonus at 0.4 s, the fade-out at 1.0 s (2.0 s with extra summons), the
// close 0.5 s after the fade-out's transition has ended.
TEST_F(BonusCardsWindowTest, ItFadesOutAfterTheDelayAndClosesTheFadeOutDurationAfterTheFade) {
    const struct {
        ScreenType Type;
        int Extra;
        double Bonus;  // < 0: no bonus
        double FadeOut;
    } cases[] = {
        {ScreenType::BonusCards, 0, -1.0, 1.0},
        {ScreenType::BonusCards, 2, 0.4, 2.0},
        {ScreenType::BonusCardsMortal, 1, 0.4, 2.0},
    };
    Start();
    const double transition = Resources.Load<Platform::Animation::AnimationClip>("animation/clips/battle_fade_out")->Length();
    for (const auto& c : cases) {
        SCOPED_TRACE(Modules::UI::EnumText(c.Type) + " extra " + std::to_string(c.Extra));
        int afterClose = 0;
        auto* window = Open<BonusCardsWindow>(c.Type, BonusCardsWindowContext{3, 4, c.Extra, [&] { ++afterClose; }});
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetText(Modules::UI::TextRole::Number)->Value(), "4");
        EXPECT_EQ(window->GetText(Modules::UI::TextRole::Counter)->Value(), std::to_string(c.Extra));
        const double opened = Now();
        double bonus = -1.0;
        double fadeOut = -1.0;
        const double closed = RunUntil([&] {
            if (bonus < 0 && window->LastState() == StateRole::Active) bonus = Now() - opened;
            if (fadeOut < 0 && window->LastState() == StateRole::FadeOut) fadeOut = Now() - opened;
            return !IsOpen(c.Type);
        });
        if (c.Bonus < 0) {
            EXPECT_LT(bonus, 0.0);
        } else {
            EXPECT_NEAR(bonus, c.Bonus, 2 * Frame);
        }
        EXPECT_NEAR(fadeOut, c.FadeOut, 2 * Frame);
        EXPECT_NEAR(closed, c.FadeOut + transition + 0.5, 3 * Frame);
        EXPECT_EQ(afterClose, 1);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(BonusCardsWindowTest, ClosedByAnotherBeforeItsTimersItsAfterCloseRunsOnceAndTheTimersDoNothingLater) {
    Start();
    int afterClose = 0;
    Open<BonusCardsWindow>(ScreenType::BonusCards, BonusCardsWindowContext{1, 1, 1, [&] { ++afterClose; }});
    RunFor(0.2);
    Modules::UI::UIController::CloseScreen(ScreenType::BonusCards);
    EXPECT_EQ(afterClose, 1);
    // Reopened at once: the first opening's timers must not shorten the second.
    auto* window = Open<BonusCardsWindow>(ScreenType::BonusCards, BonusCardsWindowContext{1, 1, 0, [&] { ++afterClose; }});
    const double opened = Now();
    double fadeOut = -1.0;
    RunUntil([&] {
        if (fadeOut < 0 && window->LastState() == StateRole::FadeOut) fadeOut = Now() - opened;
        return !IsOpen(ScreenType::BonusCards);
    });
    EXPECT_NEAR(fadeOut, window->FadeOutDelay, 2 * Frame);
    EXPECT_EQ(afterClose, 2);
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
