// The tutorial's triggers, dialogs and phases: which observations a trigger matches, the
// designers' Russian summaries, the seats' summon sequences and the sample phase.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/facts/db.h"
#include "core/env/app_context.h"
#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/facts/fact_kinds.h"
#include "core/seams/project_app_context.h"
#include "core/seams/recording_console.h"
#include "data/facts/designer_facts.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_facts.h"
#include "data/tutorial/tutorial_settings.h"
#include "data/tutorial/tutorial_triggers.h"
#include "platform/engine/resources.h"
#include "platform/log/log_capture.h"

namespace ORV::Data {
namespace {

using Modules::UI::ButtonRole;
using Modules::UI::ClickInfo;
using Modules::UI::ScreenType;
using Platform::LogLevel;
using Battle::Logic::Coords;
using Project::Team;
using Show = BattleShowTriggerInfo::TriggerType;
using Hide = BattleHideTriggerInfo::TriggerType;

// Gives the compared fields values of their own, so that a query wrong in a single field has
// something to differ from. The cell is X 3, Y 2, two unequal numbers, which lets the cases catch
// swapped axes.
BattleShowTriggerInfo ShowTrigger() {
    BattleShowTriggerInfo trigger;
    trigger.Type = Show::UnitMovedToCoords;
    trigger.RoundIndex = 1;
    trigger.UnitId = "Archer_3";
    trigger.Coords = {3, 2};
    trigger.CardId = 12;
    trigger.SummonsCount = 2;
    trigger.ScreenClosedScreenType = ScreenType::BattleCardInfo;
    trigger.ClosedByTapDialogName = "hello";
    return trigger;
}

// One trigger meets many queries. A field missing from the query must not matter, and a single
// wrong field must be enough to refuse, as the last two cases show: they differ only in the
// summons count, 2 against 0.
TEST(TutorialTriggerTest, AShowQueryComparesOnlyTheFieldsItCarries) {
    const BattleShowTriggerInfo trigger = ShowTrigger();
    // Designated initializers leave the other optionals of the query empty. A zero that is set
    // still counts: .CardId = 0 is compared with 12 and fails, whereas an empty unit code or
    // dialog name is skipped.
    struct Case {
        const char* Name;
        ShowTriggerQuery Query;
        bool Matches;
    } cases[] = {
        {"empty query", {}, true},
        {"type and round", {.Trigger = Show::UnitMovedToCoords, .Round = 1}, true},
        {"other type", {.Trigger = Show::RoundPrepareBegin}, false},
        {"other round", {.Round = 0}, false},
        {"closed screen", {.ClosedScreen = ScreenType::BattleCardInfo}, true},
        {"other closed screen", {.ClosedScreen = ScreenType::Settings}, false},
        {"card", {.CardId = 12}, true},
        {"other card", {.CardId = 0}, false},
        {"row 2 column 3 is x 3 y 2", {.Coords = Coords(2, 3)}, true},
        {"row 3 column 2 is not", {.Coords = Coords(3, 2)}, false},
        {"empty unit code is not compared", {.UnitCode = ""}, true},
        {"unit code", {.UnitCode = "Archer_3"}, true},
        {"unit code, other case", {.UnitCode = "archer_3"}, false},
        {"empty dialog name is not compared", {.DialogName = ""}, true},
        {"dialog name", {.DialogName = "hello"}, true},
        {"other dialog name", {.DialogName = "bye"}, false},
        {"summons", {.SummonsCount = 2}, true},
        {"other summons", {.SummonsCount = 3}, false},
        {"everything", {Show::UnitMovedToCoords, 1, ScreenType::BattleCardInfo, "Archer_3", "hello", 12, 2, Coords(2, 3)}, true},
        {"everything but the summons", {Show::UnitMovedToCoords, 1, ScreenType::BattleCardInfo, "Archer_3", "hello", 12, 0, Coords(2, 3)}, false},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name tells
    // which row broke.
    for (const Case& c : cases) EXPECT_EQ(trigger.Match(c.Query), c.Matches) << c.Name;
}

// UnitId and CardId are filled in the trigger but absent from the query, so they must not spoil
// the match. RoundIndex is left at its default, which has to equal the 0 asked for.
TEST(TutorialTriggerTest, ARoundStartQueryIgnoresTheTriggersUnitAndCard) {
    BattleShowTriggerInfo trigger;
    trigger.Type = Show::RoundPrepareBegin;
    trigger.UnitId = "Anything";
    trigger.CardId = 99;
    EXPECT_TRUE(trigger.Match({.Trigger = Show::RoundPrepareBegin, .Round = 0}));
}

// The query has nothing to compare with Timer, so a match on TimeSinceDialogStart does not say
// that the 3 seconds have passed.
TEST(TutorialTriggerTest, AHideQueryIgnoresTheTimer) {
    BattleHideTriggerInfo trigger;
    trigger.Type = Hide::TimeSinceDialogStart;
    trigger.Timer = 3.0F;
    trigger.RoundIndex = 2;
    trigger.Coords = {1, 0};
    EXPECT_TRUE(trigger.Match({}));
    // Coords takes row, then column: row 0, column 1 is the cell X 1, Y 0 set above. The swapped
    // Coords(1, 0) further down is refused.
    EXPECT_TRUE(trigger.Match({.Trigger = Hide::TimeSinceDialogStart, .Round = 2, .Coords = Coords(0, 1)}));
    EXPECT_FALSE(trigger.Match({.Trigger = Hide::ScreenTap}));
    EXPECT_FALSE(trigger.Match({.Coords = Coords(1, 0)}));
    // The trigger's UnitId was left empty, which is no wildcard: only an empty code on the query's
    // side skips the comparison.
    EXPECT_FALSE(trigger.Match({.UnitCode = "Archer"}));
}

// The arguments of Is go by position: trigger type, closed screen, opened screen, click, dialog
// name. Each refusal below changes one of them and leaves the others out.
TEST(TutorialTriggerTest, BaseTriggersCompareTheValuesGiven) {
    BaseShowTriggerInfo show;
    show.Type = BaseShowTriggerInfo::TriggerType::ButtonClick;
    show.ScreenOpenedScreenType = ScreenType::Deck;
    show.ButtonSelector.Screen = ScreenType::Deck;
    show.ButtonSelector.Role = ButtonRole::Close;
    show.ClosedByTapDialogName = "intro";
    const ClickInfo close(ScreenType::Deck, ButtonRole::Close, "", {});
    // Differs from the matching click in the screen alone, so the refusal below shows that the
    // role by itself does not satisfy the selector.
    const ClickInfo elsewhere(ScreenType::Bank, ButtonRole::Close, "", {});
    using T = BaseShowTriggerInfo::TriggerType;
    // With nothing asked, by empty optionals and a null click, any trigger fits.
    EXPECT_TRUE(show.Is(std::nullopt, std::nullopt, std::nullopt, nullptr, std::nullopt));
    EXPECT_TRUE(show.Is(T::ButtonClick, std::nullopt, ScreenType::Deck, &close, ""));
    // Undefined is compared like any other screen. It matches here because the trigger's closed
    // screen was not set, unlike std::nullopt, which would match whatever it held.
    EXPECT_TRUE(show.Is(T::ButtonClick, ScreenType::Undefined, std::nullopt, nullptr, "intro"));
    EXPECT_FALSE(show.Is(T::ScreenOpened, std::nullopt, std::nullopt, nullptr, std::nullopt));
    EXPECT_FALSE(show.Is(std::nullopt, std::nullopt, ScreenType::Bank, nullptr, std::nullopt));
    EXPECT_FALSE(show.Is(std::nullopt, std::nullopt, std::nullopt, &elsewhere, std::nullopt));
    EXPECT_FALSE(show.Is(std::nullopt, std::nullopt, std::nullopt, nullptr, "outro"));

    // The hide trigger takes the same arguments except the dialog name.
    BaseHideTriggerInfo hide;
    hide.Type = BaseHideTriggerInfo::TriggerType::ScreenClosed;
    hide.ScreenClosedScreenType = ScreenType::Deck;
    hide.ButtonSelector.Screen = ScreenType::Deck;
    hide.ButtonSelector.Role = ButtonRole::Close;
    EXPECT_TRUE(hide.Is(BaseHideTriggerInfo::TriggerType::ScreenClosed, ScreenType::Deck, std::nullopt, &close));
    EXPECT_FALSE(hide.Is(std::nullopt, ScreenType::Bank, std::nullopt, nullptr));
}

// The expected texts are spelled out in full and compared letter by letter, so a change of wording
// in a Description has to be made here too.
TEST(TutorialTriggerTest, DescriptionsAreTheDesignersTexts) {
    BattleShowTriggerInfo show = ShowTrigger();
    BattleHideTriggerInfo hide;
    hide.RoundIndex = 1;
    hide.UnitId = "Archer_3";
    hide.Coords = {3, 2};
    hide.SummonsCount = 2;
    hide.Timer = 1.5F;
    hide.ScreenClosedScreenType = ScreenType::Deck;
    struct Case {
        std::string Actual;
        std::string Expected;
    };
    // Changes the type of the one shared trigger and returns the text as a new string. Entries of
    // a braced list are evaluated in order, so each text is finished before the next type is set.
    auto showText = [&](Show type) {
        show.Type = type;
        return show.Description();
    };
    auto hideText = [&](Hide type) {
        hide.Type = type;
        return hide.Description();
    };
    // The same move reads "12" for the show trigger and "?" for the hide trigger, whose CardId was
    // not set. The casts of 42 and 8 stand for values without a text and must give an empty
    // string, not a failure.
    const Case cases[] = {
        {showText(Show::RoundPrepareBegin), "начало подготовки раунда 1"},
        {showText(Show::SummonEnds), "исчерпаны призывы раунда 1"},
        {showText(Show::RoundFightBegin), "начало боя раунда 1"},
        {showText(Show::EndRoundPopupOpened), "открытие попапа завершения раунда 1"},
        {showText(Show::UnitFirstAttack), "первая атака юнита Archer_3 в раунде 1"},
        {showText(Show::UnitMovedToCoords), "юнит c типом 12 перемещен в клетку (3, 2) в раунде 1"},
        {showText(Show::DialogClosedByTap), "диалог hello закрыт тапом по экрану в раунде 1"},
        {showText(Show::SummonsCount), "колличество призывов стало 2 в раунде 1"},
        {showText(Show::ScreenClosed), "закрыто окно BattleCardInfo в раунде 1"},
        {showText(Show::FightButtonPressed), "нажата кнопка Fight в раунде 1"},
        {showText(Show::PingShown), "показан пинг в раунде 1"},
        {showText(static_cast<Show>(42)), ""},
        {hideText(Hide::SummonEnds), "исчерпаны призывы раунда 1"},
        {hideText(Hide::FightButtonPressed), "нажата кнопка Fight в раунде 1"},
        {hideText(Hide::RoundFightEnd), "закончен раунд 1"},
        {hideText(Hide::EndRoundPopupClosed), "закрытие попапа завершения раунда 1"},
        {hideText(Hide::UnitFirstAttack), "первая атака юнита Archer_3 в раунде 1"},
        {hideText(Hide::TimeSinceDialogStart), "прошло 1.5 секунд со показа диалога"},
        {hideText(Hide::UnitMovedToCoords), "юнит c типом ? перемещен в клетку (3, 2) в раунде 1"},
        {hideText(Hide::ScreenTap), "тап по экрану в раунде 1"},
        {hideText(Hide::SummonsCount), "колличество призывов стало 2 в раунде 1"},
        {hideText(Hide::ScreenClosed), "закрыто окно Deck в раунде 1"},
        {hideText(Hide::PingShown), "показан пинг в раунде 1"},
        {hideText(static_cast<Hide>(8)), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual, c.Expected);
}

// A dialog's text is the show trigger's line, a line break, then the hide trigger's line.
TEST(TutorialTriggerTest, DialogDescriptionsJoinTheirTriggers) {
    BaseDialogInfo base;
    base.ShowTrigger.Type = BaseShowTriggerInfo::TriggerType::TutorialDialogClosedByScreenTap;
    base.ShowTrigger.ClosedByTapDialogName = "intro";
    base.HideTrigger.Type = BaseHideTriggerInfo::TriggerType::ScreenTap;
    EXPECT_EQ(base.Description(), "появление: диалог intro закрыт тапом по экрану\nисчезание: тап по экрану");
    // Reuses the same dialog; the name "intro" set earlier must vanish from the text, because only
    // the field that belongs to the current type is worded.
    base.ShowTrigger.Type = BaseShowTriggerInfo::TriggerType::ScreenOpened;
    base.ShowTrigger.ScreenOpenedScreenType = ScreenType::Deck;
    base.HideTrigger.Type = BaseHideTriggerInfo::TriggerType::ButtonClick;
    base.HideTrigger.ButtonSelector.Screen = ScreenType::Deck;
    base.HideTrigger.ButtonSelector.Role = ButtonRole::Close;
    // The button part is taken from the selector itself, so this test checks the joining and does
    // not depend on how a selector words itself.
    EXPECT_EQ(base.Description(), "появление: открыто окно Deck\nисчезание: нажата " +
                                      base.HideTrigger.ButtonSelector.GetReadableDescription());

    // Only the hide type is set, so this also pins the defaults of a new battle dialog: shown at
    // RoundPrepareBegin, round 0.
    BattleDialogInfo battle;
    battle.HideTrigger.Type = Hide::RoundFightEnd;
    EXPECT_EQ(battle.Description(), "появление: начало подготовки раунда 0\nисчезание: закончен раунд 0");
    // A plain DialogInfo has no triggers to word and gives an empty text.
    EXPECT_EQ(DialogInfo().Description(), "");
}

// Base for tests that touch the facts database or the log. googletest builds a new fixture for
// each test, so each starts with a log capture of its own.
class TutorialPhaseTest : public testing::Test {
protected:
    // The database and the registered kinds are global and outlive the fixture. Without this reset
    // a test would see the facts and kinds of the one before it.
    void TearDown() override {
        Facts::DB::ResetForTests();
        Facts::FactKinds::ResetForTests();
    }
    Platform::LogCapture Log;
};

TEST_F(TutorialPhaseTest, EachSeatGetsItsOwnSummonSequence) {
    TutorialPhaseConf phase;
    // Sized before the reference below is taken, as a later resize could move the rounds and leave
    // it dangling.
    phase.Rounds.resize(2);
    // Round 1 is filled and round 0 stays empty, so code that ignored the index would return the
    // wrong list.
    auto& round = phase.Rounds[1];
    round.PlayerSummonSequence.resize(1);
    round.TeammateSummonSequence.resize(2);
    round.EnemySummonSequence.resize(3);
    round.SecondEnemySummonSequence.resize(4);
    struct Case {
        Team Side;
        int Order;
        // Holds the address of the expected list. The loop compares addresses, so an equal copy or
        // another list would fail even with the same contents.
        const std::vector<PlaceCardInfo>* Expected;
    } cases[] = {
        {Team::Blue, 0, &round.PlayerSummonSequence},     {Team::Blue, 1, &round.TeammateSummonSequence},
        {Team::Red, 0, &round.EnemySummonSequence},       {Team::Red, 1, &round.SecondEnemySummonSequence},
        {Team::Mob, 0, &round.EnemySummonSequence},       {Team::Blue, 3, &round.TeammateSummonSequence},
    };
    // Besides the four seats the cases cover the fallbacks: Team::Mob gets the enemy's list, and
    // Blue with order 3 the teammate's.
    for (const Case& c : cases) EXPECT_EQ(&phase.GetSummonSequence(c.Side, c.Order, 1), c.Expected);
    EXPECT_TRUE(Log.Texts().empty());
}

TEST_F(TutorialPhaseTest, ARoundThePhaseDoesNotConfigureGivesNoSummonsAndOneWarning) {
    TutorialPhaseConf phase;
    // The id is set by hand because no database is loaded here; it is the 6 in the expected
    // warning.
    phase.Id = 6;
    phase.TechnicalName = "01_first_fight";
    phase.Rounds.resize(3);
    // Three rounds make 2 the last valid index, so 3 is the first one past the end; -1 covers the
    // negative side and 10 a far miss.
    for (int round : {3, -1, 10}) {
        // Emptied for each round, so the comparison below proves exactly one warning per call and
        // not a running total.
        Log.Clear();
        EXPECT_TRUE(phase.GetSummonSequence(Team::Blue, 0, round).empty()) << round;
        EXPECT_EQ(Log.Texts(LogLevel::Warning),
                  std::vector<std::string>{"#tutor# Tutorial phase 01_first_fight (6) has no round " + std::to_string(round) +
                                           ": the seat gets no summons"});
    }
}

// Loads the real sample content, so an edit to that phase's assets can break the numbers below
// without any change in code.
TEST_F(TutorialPhaseTest, TheSamplePhaseLoadsWithItsRoundsAndCells) {
    // The order matters: kinds are registered first, then the loaders are installed, and only then
    // is the database loaded.
    RegisterDesignerFactKinds();
    RegisterTutorialFactKinds();
    Platform::Engine::Resources resources;
    resources.SetRoot(CB_ASSETS_DIR);
    Facts::FactKinds::InstallLoaders(resources);
    // The ASSERT stops the test here, since all that follows reads from the loaded database.
    ASSERT_NE(resources.Load<Facts::DB>(Facts::DB::RESOURCE_PATH), nullptr);
    auto settings = Facts::DB::GetFirst<TutorialSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->TutorialPhases.size(), 1u);
    EXPECT_EQ(settings->TutorialPhases[0].Path, "Content/Facts/Tutorial/01_first_fight");

    auto phase = Facts::DB::GetById<TutorialPhaseConf>(6);
    ASSERT_NE(phase, nullptr);
    // Compares pointers: the path in the settings and id 6 must lead to the same object, not to
    // two copies of the phase.
    EXPECT_EQ(resources.Load<TutorialPhaseConf>(settings->TutorialPhases[0].Path), phase);
    EXPECT_EQ(phase->PhaseType, PhaseType::Fight);
    EXPECT_TRUE(phase->SkipIntro);
    // at() throws when the bot type has no deck, so a missing entry fails the test instead of
    // passing as an empty deck.
    EXPECT_EQ(phase->BotCards.at(BotType::FirstEnemy).Cards, (std::vector<int>{1, 2}));
    ASSERT_EQ(phase->Rounds.size(), 1u);
    EXPECT_EQ(phase->Rounds[0].PlayerCastleHp, 500);
    EXPECT_FLOAT_EQ(phase->Rounds[0].EndRoundPopupLifetime, 1.0F);
    const auto& player = phase->GetSummonSequence(Team::Blue, 0, 0);
    ASSERT_EQ(player.size(), 1u);
    // Sizes are asserted before an element is touched, because indexing an empty vector is
    // undefined behaviour.
    EXPECT_EQ(player[0].Coords(), Coords(1, 2));
    const auto& enemy = phase->GetSummonSequence(Team::Red, 0, 0);
    ASSERT_EQ(enemy.size(), 1u);
    EXPECT_EQ(enemy[0].CardId, 2);
    EXPECT_EQ(enemy[0].Coords(), Coords(3, 4));
    ASSERT_EQ(phase->Mobs.size(), 1u);
    EXPECT_EQ(phase->Mobs[0].Coords(), Coords(1, 3));
    ASSERT_EQ(phase->Dialogs.size(), 5u);
    EXPECT_EQ(phase->Dialogs[0].Properties.HandType, DialogProperties::HandTypeE::AnimateFromDeckToCell);
    EXPECT_TRUE(phase->Dialogs[0].Properties.PlayHandAnimation);
    // Ties the loaded triggers to their wording: the dialog appears when the summons count becomes
    // 1 and goes when the summons of round 0 run out.
    EXPECT_EQ(phase->Dialogs[0].Description(), "появление: колличество призывов стало 1 в раунде 0\nисчезание: исчерпаны призывы раунда 0");
    // Any logged line fails the test, so the sample must load without even a warning.
    EXPECT_TRUE(Log.Texts().empty());
}

// Follows the run commands through both outlets: the console, while playing, and the RunCommand
// stream, which editor collects.
TEST_F(TutorialPhaseTest, EditorRunsStartTheFightOnceTheBaseSceneIsUp) {
    using Project::AppPhase;
    auto app = std::make_shared<Project::AppContext>();
    Project::ProjectAppContext::Install(app);
    auto console = std::make_shared<Project::RecordingConsole>();
    Project::IConsole::Install(console);
    std::vector<std::string> editor;
    // The callback writes to editor by reference. That vector is declared first and so is
    // destroyed after runner.
    auto runner = Modules::Streams::Core::Streams::Subscribe<std::string>(
        EditorEvent::RunCommand, [&](const std::string& line) { editor.push_back(line); });

    TutorialPhaseConf phase;
    phase.Id = 6;
    PreconfiguredFight preset;
    preset.Id = 8;
    app->AppPhase.SetValue(AppPhase::Base);
    // On the base scene the command reaches the console at once.
    phase.Run();
    app->AppPhase.SetValue(AppPhase::Battle);
    // In battle the preset cannot start yet: the console gets "quit", and the run command waits
    // for the base scene.
    preset.Run();
    EXPECT_EQ(console->Lines, (std::vector<std::string>{"run_tutorial_fight 6", "quit"}));
    app->AppPhase.SetValue(AppPhase::Loading);
    app->AppPhase.SetValue(AppPhase::Base);
    // A second pass through Loading and Base shows that the waiting command was sent once and then
    // dropped, as the console still holds three lines.
    app->AppPhase.SetValue(AppPhase::Loading);
    app->AppPhase.SetValue(AppPhase::Base);
    EXPECT_EQ(console->Lines, (std::vector<std::string>{"run_tutorial_fight 6", "quit", "run_preconf_fight 8"}));

    // RestartAndRun goes to the editor stream whatever the phase; Run does so only with
    // EditorOutsidePlay set, as on the next lines.
    phase.RestartAndRun();
    preset.Editor.EditorOutsidePlay = true;
    preset.Run();
    EXPECT_EQ(editor, (std::vector<std::string>{"run_tutorial_fight 6", "run_preconf_fight 8"}));
    // Still the three earlier lines, so neither of the last two commands also reached the console.
    EXPECT_EQ(console->Lines.size(), 3u);

    preset.AddTutorialRoundConf();
    // The new mob is built from the preset's FightMode, here the default Duel, and comes with five
    // cells.
    preset.AddPlaceMobInfo();
    EXPECT_EQ(preset.Rounds.size(), 1u);
    EXPECT_EQ(preset.Rounds[0].PlayerCastleHp, 1000);
    ASSERT_EQ(preset.Mobs.size(), 1u);
    EXPECT_EQ(preset.Mobs[0].Cells.size(), 5u);
    // The console and the app context are global and TearDown does not reset them, so the test
    // takes its own out again.
    Project::IConsole::Install(nullptr);
    Project::ProjectAppContext::Install({});
}

}  // namespace
}  // namespace ORV::Data
