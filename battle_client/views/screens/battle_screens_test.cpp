// The battle scene's screens: the shipped templates and list, every screen type opening its
// window in a battle scene's container, and windows opened with a wrong context or a template
// that lacks roles, which log and stay open without throwing into the frame.
#include "battle_client/views/screens/battle_screens.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battle/results/fight_screen_contexts.h"
#include "battle_client/views/screens/battle_card_info_context.h"
#include "battle_client/views/screens/battle_card_info_window.h"
#include "battle_client/views/screens/battle_intro_window.h"
#include "battle_client/views/screens/bonus_cards_window.h"
#include "battle_client/views/screens/bonus_cards_window_context.h"
#include "battle_client/views/screens/coop_finish_window.h"
#include "battle_client/views/screens/fight_escape_window.h"
#include "battle_client/views/screens/fight_finish_window.h"
#include "battle_client/views/screens/fight_rewards_window.h"
#include "battle_client/views/screens/hud_window.h"
#include "battle_client/views/screens/round_window.h"
#include "battle_client/views/screens/round_window_context.h"
#include "battle_client/views/screens/testing/overlay_fixture.h"
#include "platform/engine/game_object.h"
#include "ui/binding/container_view.h"
#include "platform/ui/template_lint.h"

namespace ORV::Battle::Views::Screens {
namespace {

using Modules::UI::ScreenType;
using Modules::UI::Window;

// Adds nothing of its own: the scene, the manual clock and the captured log come from
// OverlayFixture.
class BattleScreensTest : public Testing::OverlayFixture {};

TEST_F(BattleScreensTest, EveryBattleTemplateLoadsWithTheBattleKindsAndBindsWhole) {
    // Comparing with an empty list, and not just its size, makes a failure print the faults
    // themselves.
    EXPECT_EQ(Platform::UI::LintTemplates("ui/windows/battle", Kinds, Resources), std::vector<std::string>{});
    for (const auto& window : Resources.LoadAll<Platform::Engine::GameObject>("ui/windows/battle")) {
        const std::string where = window->Name();
        for (auto* view : window->GetComponentsInChildren<Modules::UI::ReferenceView>(true)) {
            // A reference left unbound in a template would otherwise show up only when some window
            // asks for its role, so the rows are checked one by one and the window's name is
            // attached to a failure.
            for (const auto& r : view->Buttons) EXPECT_TRUE(r.Button) << where;
            for (const auto& r : view->Texts) EXPECT_FALSE(r.IsEmpty()) << where;
            for (const auto& r : view->Images) EXPECT_TRUE(r.Image) << where;
            for (const auto& r : view->InnerRefs) EXPECT_TRUE(r.InnerRef) << where;
            for (const auto& r : view->Containers) EXPECT_TRUE(r.Container) << where;
        }
    }
    // The timings are the template's, at their defaults.
    auto bonus = Resources.Load<Platform::Engine::GameObject>("ui/windows/battle/bonus_cards");
    ASSERT_NE(bonus, nullptr);
    const auto* window = bonus->GetComponent<BonusCardsWindow>();
    ASSERT_NE(window, nullptr);
    // These four numbers equal the initial values in BonusCardsWindow, so a template that omits
    // the fields passes as well. Changing a default or the template's timing means changing them
    // here.
    EXPECT_FLOAT_EQ(window->FadeOutDelay, 1.0F);
    EXPECT_FLOAT_EQ(window->FadeOutDuration, 0.5F);
    EXPECT_FLOAT_EQ(window->FadeInDuration, 0.4F);
    EXPECT_FLOAT_EQ(window->BonusAnimDuration, 1.0F);
    auto round = Resources.Load<Platform::Engine::GameObject>("ui/windows/battle/round_popup");
    ASSERT_NE(round, nullptr);
    EXPECT_FLOAT_EQ(round->GetComponent<RoundWindow>()->FadeOutDuration, 0.4F);
    auto intro = Resources.Load<Platform::Engine::GameObject>("ui/windows/battle/battle_intro");
    ASSERT_NE(intro, nullptr);
    // A missing secondOpponentDeck key reads as an empty list without an error, so only the count
    // shows that the slots were really bound.
    EXPECT_EQ(intro->GetComponent<BattleIntroWindow>()->SecondOpponentDeck.size(), 8U);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Each case puts one faulty component into the same file and lints it. The negative time is caught
// by Seconds, the text in place of an array by ReadSlots, the stray field by the names given at
// registration, and the unknown slot while its reference is resolved.
TEST_F(BattleScreensTest, AWindowKindsFieldOfTheWrongShapeFailsItsTemplate) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "battle_kinds";
    // The ui folder has to exist first, since an ofstream creates files but not directories.
    std::filesystem::create_directories(folder / "ui");
    const struct {
        const char* Entry;
        const char* Fault;
    } cases[] = {
        {R"({"type": "BonusCardsWindow", "fadeOutDelay": -1})", "never negative"},
        {R"({"type": "RoundWindow", "fadeOutDelay": 1})", "unknown field"},
        {R"({"type": "BattleIntroWindow", "playerDeck": "Slot"})", "expected a list"},
        {R"({"type": "BattleIntroWindow", "playerDeck": ["Missing"]})", "no object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the lint reads the file. Opening it also truncates what the previous case wrote.
        std::ofstream(folder / "ui/broken.json") << R"({"components": [)" << c.Entry << "]}";
        // A new instance per case, because the path stays the same and nothing loaded for the
        // previous case may answer for this one.
        Platform::Engine::Resources resources;
        resources.SetRoot(folder);
        const auto errors = Platform::UI::LintTemplates("ui", Kinds, resources);
        // Exactly one error shows that the fault is reported once and brings no others with it. It
        // is an assert because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1U);
        EXPECT_NE(errors[0].find(c.Fault), std::string::npos) << errors[0];
    }
}

// Opens and closes the screens one after another in a single scene, so a screen that does not
// close properly fails here too.
TEST_F(BattleScreensTest, EachScreenOfTheBattleListOpensItsWindowInTheScenesContainer) {
    Start();
    const struct {
        ScreenType Type;
        // dynamic_cast yields null for a null window too, so a screen that did not open fails the
        // check instead of crashing. The splash and the waiting overlay have no class of their own
        // and are only checked for presence; the turn popup is recognised by its Title text.
        std::function<bool(Window*)> IsItsWindow;
    } cases[] = {
        {ScreenType::HudNew, [](Window* w) { return dynamic_cast<HudWindow*>(w) != nullptr; }},
        {ScreenType::LoadingSplashScreen, [](Window* w) { return w != nullptr; }},
        {ScreenType::BattleIntro, [](Window* w) { return dynamic_cast<BattleIntroWindow*>(w) != nullptr; }},
        {ScreenType::RoundPopup, [](Window* w) { return dynamic_cast<RoundWindow*>(w) != nullptr; }},
        {ScreenType::BonusCards, [](Window* w) { return dynamic_cast<BonusCardsWindow*>(w) != nullptr; }},
        {ScreenType::BonusCardsMortal, [](Window* w) { return dynamic_cast<BonusCardsWindow*>(w) != nullptr; }},
        {ScreenType::YourTurn, [](Window* w) { return w != nullptr && w->GetText(Modules::UI::TextRole::Title) != nullptr; }},
        {ScreenType::BattleCardInfo, [](Window* w) { return dynamic_cast<BattleCardInfoWindow*>(w) != nullptr; }},
        {ScreenType::FightEscape, [](Window* w) { return dynamic_cast<FightEscapeWindow*>(w) != nullptr; }},
        {ScreenType::BattleUpdate, [](Window* w) { return w != nullptr; }},
        {ScreenType::FightFinish, [](Window* w) { return dynamic_cast<FightFinishWindow*>(w) != nullptr; }},
        {ScreenType::FightRewards, [](Window* w) { return dynamic_cast<FightRewardsWindow*>(w) != nullptr; }},
        {ScreenType::CoopFinish, [](Window* w) { return dynamic_cast<CoopFinishWindow*>(w) != nullptr; }},
    };
    // Ties the table to the shipped list: a fourteenth screen added there without a case here
    // fails.
    EXPECT_EQ(ScreenList->Screens.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(Modules::UI::EnumText(c.Type));
        // No context is given, so windows that need one log an error and still open. That is why
        // this test does not look at Errors().
        Modules::UI::UIController::OpenScreen(c.Type);
        EXPECT_TRUE(IsOpen(c.Type));
        EXPECT_TRUE(c.IsItsWindow(Window::GetWindow(c.Type)));
        Modules::UI::UIController::CloseScreen(c.Type);
        // No frame runs in between, so closing has to take effect within the call itself.
        EXPECT_FALSE(IsOpen(c.Type));
    }
}

TEST_F(BattleScreensTest, TheWaitingOverlayAndTheTurnPopupHaveTheStatesTheirOpenersSet) {
    Start();
    for (const ScreenType type : {ScreenType::BattleUpdate, ScreenType::YourTurn}) {
        auto* window = Open<Window>(type);
        ASSERT_NE(window, nullptr);
        // Only the turn popup has these two states. They are set without waiting for their
        // transitions, and the fades below then start from the last one.
        if (type == ScreenType::YourTurn) {
            (void)window->SetState(Modules::UI::StateRole::PlayerTurn);
            (void)window->SetState(Modules::UI::StateRole::TeammateTurn);
        }
        bool faded = false;
        // The promise settles when the transition has ended. RunUntil steps the clock until the
        // flag is set and returns the time taken, so a result below zero means the fade never
        // finished.
        window->SetState(Modules::UI::StateRole::FadeIn).Then([&] { faded = true; });
        EXPECT_GE(RunUntil([&] { return faded; }), 0.0);
        // The flag is reused; left true, it would end the second wait at once and the fade-out
        // would go unchecked.
        faded = false;
        window->SetState(Modules::UI::StateRole::FadeOut).Then([&] { faded = true; });
        EXPECT_GE(RunUntil([&] { return faded; }), 0.0);
        Modules::UI::UIController::CloseScreen(type);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(BattleScreensTest, TheFinishScreenClosesOnItsOkAndRunsItsContextsCloseAction) {
    Start();
    // A counter and not a flag, so that an action run twice shows up as 2. The lambda holds it by
    // reference, also in the copy of the context that travels inside std::any.
    int closed = 0;
    Logic::FightFinishContext finish;
    finish.OnAfterClose = [&] { ++closed; };
    for (const ScreenType type : {ScreenType::FightFinish}) {
        SCOPED_TRACE(Modules::UI::EnumText(type));
        auto* window = Open<Window>(type, type == ScreenType::FightFinish ? std::any(finish) : std::any());
        ASSERT_NE(window, nullptr);
        window->GetButton(Modules::UI::ButtonRole::Ok)->Button->Click();
        // Checked right after the click with no frame in between: the Ok handler closes the screen
        // directly and not through a timer.
        EXPECT_FALSE(IsOpen(type));
    }
    EXPECT_EQ(closed, 1);
}

// Whatever the opener hands over, the window logs what it could not bind and stays open.
TEST_F(BattleScreensTest, AWindowOpenedWithAMissingOrWrongContextLogsAndStaysOpen) {
    Start();
    const ScreenType types[] = {ScreenType::RoundPopup, ScreenType::BonusCards, ScreenType::BattleCardInfo,
                                ScreenType::BattleIntro, ScreenType::FightEscape, ScreenType::FightFinish,
                                ScreenType::FightRewards, ScreenType::CoopFinish};
    for (const ScreenType type : types) {
        // An empty context, one of a foreign type and a RoundWindowContext, which is right for
        // RoundPopup and wrong for the others. With eight screens this makes 24 openings.
        for (const std::any& context : {std::any(), std::any(42), std::any(RoundWindowContext{})}) {
            SCOPED_TRACE(Modules::UI::EnumText(type) + " " + context.type().name());
            Log.Clear();
            EXPECT_NO_THROW(Modules::UI::UIController::OpenScreen(type, context));
            EXPECT_TRUE(IsOpen(type));
            // A frame is run as well, because an exception could also come from the window's
            // update and not only from its opening.
            EXPECT_NO_THROW(Frame());
            Modules::UI::UIController::CloseScreen(type);
        }
    }
    // The popups that need their context say so.
    Log.Clear();
    // The pointer form of any_cast gives null for the int, so OnOpen logs once and returns before
    // it sets any text or timer.
    Modules::UI::UIController::OpenScreen(ScreenType::BonusCards, std::any(42));
    ASSERT_EQ(Errors().size(), 1U);
    EXPECT_NE(Errors()[0].find("BonusCardsWindowContext"), std::string::npos);
    // Nothing was scheduled: it stays until its opener closes it.
    RunFor(3.0);
    // Three seconds is well past the 1.0 s after which a normal opening without extra summons
    // starts to fade out.
    EXPECT_TRUE(IsOpen(ScreenType::BonusCards));
    // The escape without a relay client: nothing is left, nothing thrown.
    Log.Clear();
    auto* escape = Open<FightEscapeWindow>(ScreenType::FightEscape);
    ASSERT_NE(escape, nullptr);
    EXPECT_NO_THROW(escape->GetButton(Modules::UI::ButtonRole::Ok)->Button->Click());
    // The opening and the click together may log just one line.
    EXPECT_EQ(Errors().size(), 1U);
}

// A designer template without the roles the window binds: each miss is logged by name, the
// window stays open and no frame sees an exception.
TEST_F(BattleScreensTest, AWindowWhoseTemplateLacksItsRolesLogsEachMissAndStaysOpen) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "battle_bare";
    std::filesystem::create_directories(folder / "ui");
    const struct {
        ScreenType Type;
        const char* Kind;
        // These contexts have the type their window expects, so what gets logged does not come
        // from a mismatched context. FightEscape takes none.
        std::any Context;
        // Part of the expected log line. For three windows it names a role the bare template
        // lacks; for the card info it reports that the context, though of the right type, holds
        // nothing to show.
        const char* Missing;
    } cases[] = {
        {ScreenType::RoundPopup, "RoundWindow", RoundWindowContext::Defeat(2, 1, Platform::Promises::Promise<>::Resolved()),
         "container with role Items"},
        {ScreenType::BonusCards, "BonusCardsWindow", BonusCardsWindowContext{1, 2, 3, {}}, "text with role Title"},
        {ScreenType::BattleCardInfo, "BattleCardInfoWindow", BattleCardInfoContext{}, "neither a card nor a cell"},
        {ScreenType::FightEscape, "FightEscapeWindow", std::any(), "button with role Cancel"},
    };
    auto installer = std::make_shared<Modules::UI::ScreenInstaller>();
    installer->Name = "BareScreens";
    Platform::Engine::Resources resources;
    resources.SetRoot(folder);
    // A fresh Resources knows no template format, so the loader must be registered before the
    // first Load below. It shares the fixture's kinds, which include the battle windows.
    Platform::UI::RegisterTemplateLoader(resources, Kinds);
    // Keeps the loaded objects alive for the whole test, since the rows are filled from raw
    // component pointers into them.
    std::vector<std::shared_ptr<Platform::Engine::GameObject>> templates;
    for (const auto& c : cases) {
        // The file holds the window and a ReferenceView without entries, so any role the window
        // looks up is missing.
        std::ofstream(folder / "ui" / (std::string(c.Kind) + ".json"))
            << R"({"components": [{"type": ")" << c.Kind << R"("}, {"type": "ReferenceView"}]})";
        templates.push_back(resources.Load<Platform::Engine::GameObject>(std::string("ui/") + c.Kind));
        ASSERT_NE(templates.back(), nullptr);
        Modules::UI::ScreenData row;
        row.Screen = c.Type;
        row.Elements.emplace_back(templates.back()->GetComponent<Window>());
        installer->Screens.push_back(row);
    }
    installer->UiConfig.LazyScreenLoading = true;
    // Replaces the fixture's list before Start, so that the scene is built over the bare
    // templates.
    ScreenList = installer;
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        Log.Clear();
        EXPECT_NO_THROW(Modules::UI::UIController::OpenScreen(c.Type, c.Context));
        // Before the popups' own timers close them.
        EXPECT_NO_THROW(RunFor(0.3));
        EXPECT_TRUE(IsOpen(c.Type));
        bool named = std::string(c.Missing).empty();
        // A window may miss several roles and log a line for each, so it is enough that one line
        // contains the expected text.
        for (const auto& line : Errors()) named = named || line.find(c.Missing) != std::string::npos;
        EXPECT_TRUE(named);
    }
}

}  // namespace
}  // namespace ORV::Battle::Views::Screens
