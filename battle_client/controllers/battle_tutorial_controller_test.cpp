/*
 * Plays scripted fights against the tutorial director and compares what it raises, in order, with
 * one expected line of text. The rig subscribes to the events the director may raise, and each
 * handler appends a word to a shared log, as does the fake teammate bot. Play puts a bar before
 * each step's entries, so the line also shows in which step something happened. Time passes by
 * running the rig's frames, so delays and timers are tested without real waiting. Most tests are
 * tables run by PlayCases with a new rig for each case; the others also check the contexts handed
 * to the dialog screen.
 */
#include "battle_client/controllers/battle_tutorial_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/controllers/teams.h"
#include "battle/players/bot_behaviour.h"
#include "battle/players/player.h"
#include "battle/players/player_factory.h"
#include "battle_client/controllers/testing/placement_rig.h"
#include "battle_client/seams/tutorial_hud.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_settings.h"
#include "data/tutorial/tutorial_window_context.h"
#include "ui/screens/ui_controller.h"

#include <nlohmann/json.hpp>

namespace ORV::Battle::Controllers {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;
using ORV::Data::BattleDialogInfo;
using Show = ORV::Data::BattleShowTriggerInfo::TriggerType;
using Hide = ORV::Data::BattleHideTriggerInfo::TriggerType;
using Testing::PlacementRig;
using Testing::Self;

// intro: shown 1 s after round 0's preparation begins, closed by a tap; it points at cell (1, 1)
//   and locks the fight button and the summon drag.
// tap: shown as the intro is closed by a tap, closed by two summons left; row 0's first three
//   cells masked,
//   unit moves and unit info locked.
// check: shown on the fight button while summons are left in preparation, closed by card 2
//   moved to row 0, column 1; pings, selling and summon clicks locked.
// last: shown as the fight begins, closed 1 s later; the teammate plays on its close.
std::shared_ptr<ORV::Data::TutorialPhaseConf> FixturePhase() {
    // Each call builds a new phase, so a test can edit its dialogs by index without touching
    // another test's copy.
    auto phase = std::make_shared<ORV::Data::TutorialPhaseConf>();
    phase->TechnicalName = "t1";
    phase->FinishCondition = ORV::Data::FinishCondition::DialogsComplete;
    BattleDialogInfo intro;
    intro.TechnicalName = "intro";
    intro.ShowTrigger.Type = Show::RoundPrepareBegin;
    intro.HideTrigger.Type = Hide::ScreenTap;
    // Longer than the director's 0.5 s tap delay, so the cases have room to act between the
    // trigger and the showing, for example a touch at 0.5 s.
    intro.Properties.AppearDelay = 1.0f;
    intro.Properties.DisableFightButton = true;
    intro.Properties.DisableSummonDrag = true;
    intro.Properties.HandType = ORV::Data::DialogProperties::HandTypeE::Cell;
    // Cells in the content are column first, then row. This one reads the same both ways; the
    // masks and the check dialog's target below are where the order shows.
    intro.Properties.To = {1, 1};
    intro.Properties.CellCoords = {1, 1};
    BattleDialogInfo tap;
    tap.TechnicalName = "tap";
    tap.ShowTrigger.Type = Show::DialogClosedByTap;
    // Matched by the name of the dialog the tap closed, so renaming the intro breaks this chain
    // unless both change.
    tap.ShowTrigger.ClosedByTapDialogName = "intro";
    tap.HideTrigger.Type = Hide::SummonsCount;
    tap.HideTrigger.SummonsCount = 2;
    tap.Properties.DisableUnitMoving = true;
    tap.Properties.DisableUnitInfo = true;
    tap.Properties.MaskType = ORV::Data::DialogProperties::MaskTypeE::ThreeCells;
    tap.Properties.Cell1 = {0, 0};
    // Column 1 of row 0, not row 1: the placement test expects the second shadow at row 0, column
    // 1.
    tap.Properties.Cell2 = {1, 0};
    tap.Properties.Cell3 = {2, 0};
    BattleDialogInfo check;
    check.TechnicalName = "check";
    check.ShowTrigger.Type = Show::FightButtonPressed;
    // With this set the button opens the dialog only in the preparation phase and with at least
    // one summon left; the cases refuse it at 0 summons and again at 1 summon during the fight.
    check.ShowTrigger.CheckSummonsAvailability = true;
    check.HideTrigger.Type = Hide::UnitMovedToCoords;
    check.HideTrigger.CardId = 2;
    // Column 1, row 0. The same card and cell become the placement constraint when the dialog
    // opens, logged as "constrain 2@0,1".
    check.HideTrigger.Coords = {1, 0};
    check.Properties.DisablePings = true;
    check.Properties.DisableUnitSelling = true;
    check.Properties.DisableSummonClick = true;
    BattleDialogInfo last;
    last.TechnicalName = "last";
    last.ShowTrigger.Type = Show::RoundFightBegin;
    last.HideTrigger.Type = Hide::TimeSinceDialogStart;
    // Counted from the latest showing. A dialog opened at 0 s and again at 0.6 s closes at about
    // 1.6 s, not at 1 s.
    last.HideTrigger.Timer = 1.0f;
    last.Properties.TriggerTeammateBotLogicOnHide = true;
    // The position in this list is the dialog's index, and the director goes through it in order.
    // The dialogs are copied in, so later edits must go through phase->Dialogs, not these locals.
    phase->Dialogs = {intro, tap, check, last};
    return phase;
}

// The teammate's bot, which writes "mate" when it takes its turn.
class RecordingBot final : public Logic::IBotBehaviour {
public:
    // Keeps a reference to the rig's log, so the bot's turn lands between the director's own
    // entries and its order can be checked.
    explicit RecordingBot(std::vector<std::string>& log) : _log(log) {}
    void Init(std::int32_t, Logic::Player&) override {}
    void Activate(const std::vector<Payloads::SquadUnitInfo>*, bool) override {}
    void Deactivate() override {}
    void Perform() override { _log.push_back("mate"); }
    void Dispose() override {}

private:
    std::vector<std::string>& _log;
};

// A HUD with one panel card and the fight button.
class FakeHud final : public ITutorialHud {
public:
    // The depth of 5 is there to be dropped: the sample phase test expects the hand to start at
    // (10, 20, 0).
    std::optional<DeckCard> LastCard() const override { return DeckCard{{10, 20, 5}, {}, {}}; }
    std::optional<Button> FindButton(const Modules::UI::ButtonSelector& selector) const override {
        // Any other role counts as not found, so only dialogs that point at the fight button get a
        // place from this HUD.
        if (selector.Role != Modules::UI::ButtonRole::Fight) return std::nullopt;
        return Button{{300, 50, 0}, {}, {}};
    }
};

// The director over the placement rig's field, the own seat with a bot teammate, with what it
// raises written as one line.
class TutorialRig {
public:
    // Subscribes before the director is initialized, so whatever it raises while initializing is
    // logged too. Passing withHud as false hands the director a null HUD.
    explicit TutorialRig(std::shared_ptr<ORV::Data::TutorialPhaseConf> phase = FixturePhase(), bool withHud = true)
        : _phase(std::move(phase)), _withHud(withHud) {
        auto add = [this](UiEvent event, std::string text) {
            subs.Add(Streams::Subscribe(event, [this, text] { log.push_back(text); }));
        };
        auto flag = [this](UiEvent event, std::string text) {
            // For events that carry a bool; the sign is the raw value, not whether something is
            // locked. SetUnitMovingState carries whether moving is allowed, so "moving-" is the
            // lock, while "nodrag+" is the lock for dragging.
            subs.Add(Streams::Subscribe<bool>(event, [this, text](const bool& on) { log.push_back(text + (on ? "+" : "-")); }));
        };
        add(UiEvent::DisableFightButton, "fight-");
        add(UiEvent::EnableFightButton, "fight+");
        flag(UiEvent::SetSummonClicksDisabled, "noclick");
        flag(UiEvent::SetSummonDragDisabled, "nodrag");
        flag(UiEvent::SetPingsDisabled, "nopings");
        flag(UiEvent::SetUnitMovingState, "moving");
        flag(UiEvent::SetBattleUnitSellingDisabled, "nosell");
        add(UiEvent::DisableMovingConstraints, "unconstrain");
        add(UiEvent::TutorialTriggerTeammateBot, "bot");
        subs.Add(Streams::Subscribe<PlacementConstraints>(UiEvent::EnableMovingConstraints, [this](const PlacementConstraints& c) {
            // A constraint without a card allows any card and is logged as "any"; a hand that
            // points at a cell gives "any@1,1", while the check dialog's hide trigger gives
            // "2@0,1". Row comes first here.
            log.push_back("constrain " + std::string(c.Card != nullptr ? std::to_string(c.Card->Id) : "any") + "@" +
                          std::to_string(c.Coords.Row) + "," + std::to_string(c.Coords.Col));
        }));
        subs.Add(Streams::Subscribe<ORV::Data::FinishCondition>(UiEvent::TutorialNextPhase, [this](const ORV::Data::FinishCondition& f) {
            log.push_back(f == ORV::Data::FinishCondition::DialogsComplete ? "complete" : "next?");
        }));
        subs.Add(Streams::Subscribe<UIController::ScreenQuery>(UiEvent::OpenScreen, [this](const UIController::ScreenQuery& q) {
            if (q.ScreenType != ScreenType::TutorialDialog) return;
            // The pointer form of any_cast gives null for a context of another type instead of
            // throwing, so a wrong context shows up in the log as "open ?" and fails the
            // comparison.
            const auto* context = std::any_cast<ORV::Data::TutorialWindowContext>(&q.Context);
            log.push_back("open " + (context != nullptr && context->DialogInfo != nullptr ? context->DialogInfo->TechnicalName
                                                                                          : std::string("?")));
            if (context != nullptr) contexts.push_back(*context);
        }));
        subs.Add(Streams::Subscribe<UIController::CloseScreenRequest>(UiEvent::CloseScreen, [this](const UIController::CloseScreenRequest& r) {
            if (std::get<0>(r) == ScreenType::TutorialDialog) log.push_back("close");
        }));
        subs.Add(rig.manager.IsBattleUnitInfoDisabled.Subscribe([this](const bool& off) {
            // Values reported before Initialize has returned, such as a current one handed over on
            // subscribing, are left out; otherwise every expected line would need an extra entry
            // in front of its first bar.
            if (_initialized) log.push_back(off ? "noinfo+" : "noinfo-");
        }));
        // Set before the seats are added, so the teammate's seat gets the recording bot whenever
        // the bot is made from here on.
        factory.SetBots([this] { return std::make_unique<RecordingBot>(log); });
        for (const auto& [id, order] : {std::pair{Self, 0}, std::pair{Testing::Mate, 1}}) {
            Payloads::PlayerReadyData seat;
            seat.PlayerId = id;
            seat.Team = 0;
            seat.CoopOrder = order;
            // Both seats are on team 0; only the mate is a bot, so its turn is the one that writes
            // "mate".
            seat.IsBot = id == Testing::Mate;
            teams.AddPlayer(seat);
        }
        teams.Init(false);
        director.Initialize();
        _initialized = true;
    }
    ~TutorialRig() {
        // The director goes first, so it raises nothing while the rest is taken down. The handlers
        // and the bot refer to the log, and teams is declared before the log and so outlives it,
        // which is why both are disposed here while the log still exists.
        director.Dispose();
        subs.Dispose();
        teams.Dispose();
    }

    void Seconds(float seconds) {
        // The small tolerance absorbs the rounding of the summed frame times; without it, a sum
        // just short of the target would run one frame too many and could tip a delay over in the
        // wrong step.
        for (float t = 0; t < seconds - 1e-4f; t += Testing::Frame) rig.RunFrame();
    }
    // Runs one scripted step: a verb, then its numbers. An unknown verb fails the test instead of
    // being skipped, so a typing error cannot pass as a step in which nothing happens.
    void Step(const std::string& line) {
        std::istringstream in(line);
        std::string verb;
        in >> verb;
        if (verb == "start") {
            Streams::RaiseLocal(NetPlayerEvent::BattleStarted, std::make_shared<Payloads::PlayerStartBattleData>());
            rig.Deliver();
            // Queries match nothing until the battle has started, so nearly every script begins
            // with this step. Repeating it later puts the phase back to preparation, which one
            // case uses after a fight.
            rig.context.BattlePhase.Value(Logic::BattlePhase::RoundPreparation);
        } else if (verb == "prep") {
            Streams::Raise(UiEvent::TutorialRoundPreparationStarted);
        } else if (verb == "fight") {
            // The phase changes before the event goes out, so whoever handles the event already
            // sees the fight phase.
            rig.context.BattlePhase.Value(Logic::BattlePhase::RoundFight);
            Streams::Raise(UiEvent::TutorialRoundFightStarted);
        } else if (verb == "button") {
            Streams::Raise(UiEvent::TutorialFightButtonPressed);
        } else if (verb == "touch") {
            Streams::Raise(UiEvent::BattleScreenTouch);
        } else if (verb == "wait") {
            float seconds = 0;
            in >> seconds;
            Seconds(seconds);
        } else if (verb == "summons") {
            // Counts set within one frame, then two frames for the throttle.
            std::int32_t count = 0;
            while (in >> count) rig.player.Summons.Value(count);
            rig.RunFrame();
            rig.RunFrame();
        } else if (verb == "moved") {
            std::int32_t card = 0, row = 0, col = 0;
            in >> card >> row >> col;
            Grid::SquadUnitConf conf;
            // Takes card, row and column in that order: "moved 2 0 1" puts card 2 at row 0, column
            // 1.
            conf.Card = rig.CardOf(card);
            Grid::SquadUnit unit(conf, nullptr);
            unit.SetCoords(Logic::Coords(row, col));
            // The event carries a pointer to a unit on this stack frame, so it is valid only while
            // the event is being handled; a handler must not keep it.
            Grid::SquadUnit* moved = &unit;
            Streams::Raise(UiEvent::TutorialSquadUnitMoved, moved);
        } else if (verb == "net-error") {
            Streams::Raise(UiEvent::NetworkError);
        } else if (verb == "debug-win") {
            Streams::Raise(UiEvent::DebugWinFight);
        } else {
            ADD_FAILURE() << "unknown step " << line;
        }
    }
    // Returns the rig's whole log joined by spaces, not just the entries of this call. A second
    // call on the same rig repeats what the first one returned.
    std::string Play(const std::vector<std::string>& steps) {
        for (const auto& step : steps) {
            log.push_back("|");
            Step(step);
        }
        std::string out;
        for (const auto& entry : log) out += (out.empty() ? "" : " ") + entry;
        return out;
    }

    PlacementRig rig;
    Logic::PlayerFactory factory{{2, 2.0f}, nullptr};
    Logic::Teams teams{rig.manager, rig.context, factory, {}, {}, Self};

private:
    std::shared_ptr<ORV::Data::TutorialPhaseConf> _phase;
    bool _withHud = true;
    bool _initialized = false;

public:
    std::vector<std::string> log;
    std::vector<ORV::Data::TutorialWindowContext> contexts;
    Platform::Reactive::CompositeDisposable subs;
    FakeHud hud;
    // Declared last because its initializer reads the phase, the HUD flag and the HUD, and members
    // are built in order of declaration. Moving it above any of them would hand it members that
    // are not yet built.
    BattleTutorialController director{BattleTutorialDeps{rig.context, _phase, rig.player, teams, rig.manager, &rig.slots,
                                                         &rig.camera, &rig.deck, _withHud ? &hud : nullptr,
                                                         [this](std::int32_t id) { return rig.CardOf(id); }}};
};

struct Case {
    const char* Name;
    std::vector<std::string> Steps;
    // Each step's part begins with "|".
    std::string Log;
};

// "intro": opened after its delay, with its hand's constraint and its locks.
const std::string IntroShown = "constrain any@1,1 open intro fight- nodrag+";
// Three bars, for start, prep and a wait past the 1 s delay; the entries after the third bar
// belong to that wait.
const std::string IntroOpens = "| | | " + IntroShown;
// The locks and the constraint are undone before the screen is closed. Closing raises all of this
// even if the dialog was never shown, which is why cases that touch right after start expect it
// too.
const std::string IntroCloses = "fight+ nodrag- unconstrain close";
const std::string TapOpens = "open tap moving- noinfo+";
const std::string TapCloses = "moving+ noinfo- close";

// Here the constraint follows the opening, since it comes from the hide trigger; the intro's comes
// from its hand and precedes the opening.
const std::string CheckOpens = "open check constrain 2@0,1 noclick+ nopings+ nosell+";
const std::string CheckCloses = "unconstrain noclick- nopings- nosell- close";

void PlayCases(const std::vector<Case>& cases, std::function<std::unique_ptr<TutorialRig>()> make) {
    // The rig lives for one turn of the loop, so its director and subscriptions are gone before
    // the next case builds its own.
    for (const auto& c : cases) {
        auto t = make();
        EXPECT_EQ(t->Play(c.Steps), c.Log) << c.Name;
    }
}

// Where the 0.5 s tap delay matters, the numbers decide the case: the intro shows about 1 s after
// prep, so after "wait 1.1" it has been open for roughly 0.1 s and a touch is ignored; 0.5 s more
// makes about 0.6 s and the touch closes it.
TEST(BattleTutorialController, DialogsOpenAndCloseAsTheirTriggersSay) {
    // In "summons 4 2 3" the count passes through 2, the tap dialog's closing count, within one
    // frame. Only the final 3 reaches the director, so the dialog stays open until the next step
    // sets 2. In the whole phase, "bot" is the event and "mate" the turn itself, both before the
    // close; the four empty bars at the end show that nothing opens after completion.
    PlayCases(
        {
            {"the intro's end opens dialog 0 only after its delay", {"start", "prep", "wait 0.9", "wait 0.2"},
             "| | | | " + IntroShown},
            {"a touch within 0.5 s is ignored; a later one closes and the tap chain opens dialog 1",
             {"start", "prep", "wait 1.1", "touch", "wait 0.5", "touch"},
             IntroOpens + " | | | " + IntroCloses + " " + TapOpens},
            {"dialog 2's trigger while dialog 1 shows closes dialog 1 and opens dialog 2",
             {"start", "touch", "summons 3", "button"},
             "| | " + IntroCloses + " " + TapOpens + " | | " + TapCloses + " " + CheckOpens},
            {"a hide before any show closes dialog 0 unseen and moves on; a touch at once is ignored",
             {"start", "touch", "touch"},
             "| | " + IntroCloses + " " + TapOpens + " |"},
            {"the summons check refuses with no cards and in the fight, and shows later in preparation",
             {"start", "touch", "summons 2", "summons 0", "button", "fight", "summons 1", "button", "start", "button"},
             "| | " + IntroCloses + " " + TapOpens + " | " + TapCloses + " | | | | | | | " + CheckOpens},
            {"three purchases in one frame give one summons query, with the last count",
             {"start", "touch", "summons 4 2 3", "summons 2"},
             "| | " + IntroCloses + " " + TapOpens + " | | " + TapCloses},
            {"a touch before the battle starts matches no trigger of round 0",
             {"touch", "start", "touch"},
             "| | | " + IntroCloses + " " + TapOpens},
            {"the whole phase: the last dialog closes on its timer, the teammate plays, the phase completes once",
             {"start", "touch", "summons 2", "button", "moved 2 0 1", "fight", "wait 1.1", "wait 2", "touch", "prep",
              "wait 1.1"},
             "| | " + IntroCloses + " " + TapOpens + " | " + TapCloses + " | " + CheckOpens + " | " + CheckCloses +
                 " | open last | bot mate close complete | | | |"},
            {"a move of another card or to another cell keeps the dialog",
             {"start", "touch", "summons 2", "button", "moved 3 0 1", "moved 2 1 1"},
             "| | " + IntroCloses + " " + TapOpens + " | " + TapCloses + " | " + CheckOpens + " | |"},
            {"after a network error nothing opens or closes",
             {"start", "prep", "net-error", "wait 1.1", "touch", "touch"},
             "| | | | | |"},
            {"after a debug win nothing opens or closes", {"start", "debug-win", "touch", "prep", "wait 1.1"}, "| | | | |"},
        },
        [] { return std::make_unique<TutorialRig>(); });
}

// A show waits its appear delay; what happens meanwhile must not send the tutorial backwards.
TEST(BattleTutorialController, DelayedShowHonoursWhatHappenedDuringItsDelay) {
    // A repeated trigger does not restart a running delay: with prep at 0 s and 0.5 s the intro
    // appears in the step that ends at 1.1 s, while a restarted delay would run to 1.5 s. Once the
    // dialog is showing, the same trigger starts a new delay and opens it again without a close in
    // between.
    PlayCases(
        {
            {"dialog 0 hidden during its delay stays closed: the tutorial does not go back",
             {"start", "prep", "wait 0.5", "touch", "wait 1"},
             "| | | | " + IntroCloses + " " + TapOpens + " |"},
            {"its trigger again during the delay gives one show",
             {"start", "prep", "wait 0.5", "prep", "wait 0.6", "wait 1"},
             "| | | | | " + IntroShown + " |"},
            {"its trigger again once it shows shows it again", {"start", "prep", "wait 1.1", "prep", "wait 1.1"},
             IntroOpens + " | | " + IntroShown},
            {"a disposed director opens no pending show", {"start", "prep", "net-error", "wait 1.1"}, "| | | |"},
            {"a dialog shown again closes on its new timer, not on the first one",
             {"start", "touch", "summons 2", "button", "moved 2 0 1", "fight", "wait 0.6", "fight", "wait 0.6", "wait 0.6"},
             "| | " + IntroCloses + " " + TapOpens + " | " + TapCloses + " | " + CheckOpens + " | " + CheckCloses +
                 " | open last | | open last | | bot mate close complete"},
        },
        [] { return std::make_unique<TutorialRig>(); });
}

// A screen manager reports the dialog screen's closing at once, from inside the close: the next
// dialog, shown on that report, opens once and the one closing closes once.
TEST(BattleTutorialController, TheDialogScreensClosingReportedFromInsideTheCloseShowsTheNextOnce) {
    auto phase = FixturePhase();
    // The tap dialog now waits for the dialog screen to close, not for the intro's tap, so its
    // show query arrives while the director is still inside the intro's close.
    phase->Dialogs[1].ShowTrigger.Type = Show::ScreenClosed;
    phase->Dialogs[1].ShowTrigger.ScreenClosedScreenType = ScreenType::TutorialDialog;
    TutorialRig t(phase);
    t.subs.Add(Streams::Subscribe<UIController::CloseScreenRequest>(UiEvent::CloseScreen, [](const UIController::CloseScreenRequest& r) {
        Streams::Raise(UiEvent::ScreenClosed, std::get<0>(r));
    }));
    EXPECT_EQ(t.Play({"start", "prep", "wait 1.1", "wait 0.6", "touch"}),
              IntroOpens + " | | " + IntroCloses + " " + TapOpens);
    EXPECT_EQ(t.director.LastOpenedIndex(), 1);
    // The next openable index is still that of the open dialog, not one past it: a dialog that is
    // showing may be shown again by its own trigger.
    EXPECT_EQ(t.director.NextOpenableIndex(), 1);
}

TEST(BattleTutorialController, BadSceneOrContentStillRunsTheFlow) {
    // Without a camera the cell hand and the cell mask cannot be placed: the dialog counts as open,
    // nothing is shown or locked, and its hide still closes it (undoing what it names).
    PlayCases({{"no camera", {"start", "prep", "wait 1.1", "wait 0.5", "touch", "summons 2", "button"},
                "| | | | | " + IntroCloses + " | " + TapCloses + " | " + CheckOpens}},
              [] {
                  auto t = std::make_unique<TutorialRig>();
                  // A screen without height leaves the camera unable to map cells. The check
                  // dialog needs no cell position, so it is the first to appear in this case.
                  t->rig.camera.ScreenHeight = 0;
                  return t;
              });
    PlayCases({{"no dialogs", {"start", "prep", "wait 1.1", "touch", "summons 0", "fight", "button"}, "| | | | | | |"}},
              [] {
                  auto phase = FixturePhase();
                  // With an empty list there is no last dialog to close, so the phase is not
                  // completed either.
                  phase->Dialogs.clear();
                  return std::make_unique<TutorialRig>(phase);
              });
    PlayCases({{"a hide trigger's card the content lacks raises no constraint",
                {"start", "touch", "summons 2", "button"},
                "| | " + IntroCloses + " " + TapOpens + " | " + TapCloses + " | open check noclick+ nopings+ nosell+"}},
              [] {
                  auto phase = FixturePhase();
                  // Only the constraint is missing from the expected line; the dialog and its
                  // locks come as usual.
                  phase->Dialogs[2].HideTrigger.CardId = 77;
                  return std::make_unique<TutorialRig>(phase);
              });
}

TEST(BattleTutorialController, ContextPlacesTheHandAndTheMaskThroughTheCamera) {
    TutorialRig t;
    // The touch closes the intro unseen, so the tap dialog's context is the first and only one
    // recorded.
    t.Play({"start", "touch"});
    ASSERT_EQ(t.contexts.size(), 1u);
    const auto& tap = t.contexts[0];
    const auto& rig = t.rig;
    auto screen = [&](std::int32_t row, std::int32_t col) {
        auto point = rig.camera.WorldToScreenPoint(rig.slots.GetNormalViewPosition(row, col));
        // The context's positions are flat screen points, so the depth the camera returns is
        // cleared before comparing.
        point.Z = 0;
        return point;
    };
    // The three cells' shadows: Cell1..3 are columns 0..2 of row 0.
    EXPECT_EQ(tap.ShadowScreenPos1, screen(0, 0));
    EXPECT_EQ(tap.ShadowScreenPos2, screen(0, 1));
    EXPECT_EQ(tap.ShadowScreenPos3, screen(0, 2));

    TutorialRig shown;
    shown.Play({"start", "prep", "wait 1.1"});
    ASSERT_EQ(shown.contexts.size(), 1u);
    const auto& intro = shown.contexts[0];
    // The hand points half a cell below the centre of its cell, the shadow at the centre.
    auto raised = shown.rig.slots.GetNormalViewPosition(1, 1);
    // Lowered in world space before the projection, as the director does it; half a slot height is
    // not a fixed number of pixels.
    raised.Y -= shown.rig.slots.SlotHeight() * 0.5f;
    auto hand = shown.rig.camera.WorldToScreenPoint(raised);
    hand.Z = 0;
    EXPECT_EQ(intro.HandToScreenPos, hand);
    auto shadow = shown.rig.camera.WorldToScreenPoint(shown.rig.slots.GetNormalViewPosition(1, 1));
    shadow.Z = 0;
    EXPECT_EQ(intro.ShadowScreenPos1, shadow);
}

// The sample phase of the content, played by the events its dialogs wait for.
TEST(BattleTutorialController, TheSamplePhasePlaysToItsCompletion) {
    std::ifstream file(std::string(CB_ASSETS_DIR) + "/Content/Facts/Tutorial/01_first_fight.json");
    ASSERT_TRUE(file.good());
    const auto json = nlohmann::json::parse(file);
    auto phase = std::make_shared<ORV::Data::TutorialPhaseConf>();
    phase->ReadFields(json.at("Fields"));
    // Tied to the content file: adding, removing or reordering its dialogs changes this count, the
    // expected line and the context indexes below.
    ASSERT_EQ(phase->Dialogs.size(), 5u);
    TutorialRig t(phase);
    // Summons 1 opens the first dialog, and summons 0 closes it and opens the second in the same
    // step. The fight step itself logs nothing; its dialog opens during the 0.6 s that follow and
    // closes within the next 3.1 s, which completes the phase.
    const std::string log = t.Play({"start", "summons 1", "prep", "summons 0", "moved 1 1 1", "wait 0.6", "touch",
                                    "button", "fight", "wait 0.6", "wait 3.1"});
    EXPECT_EQ(log,
              "| | constrain any@1,2 open drag_first_card fight- |"
              " | fight+ unconstrain close open move_unit constrain 1@1,1 fight- noclick+ nodrag+"
              " | unconstrain fight+ noclick- nodrag- close open see_field fight- nopings+ moving- noinfo+ nosell+"
              " | | fight+ nopings- moving+ noinfo- nosell- close open press_fight noclick+ nodrag+ moving-"
              " | noclick- nodrag- moving+ close | | constrain any@1,1 open watch_fight nopings+"
              " | nopings- unconstrain close complete");
    ASSERT_EQ(t.contexts.size(), 5u);
    // The deck hand starts at the panel card's avatar; the button hand, mask and blocker find the
    // fight button.
    EXPECT_EQ(t.contexts[0].HandFromScreenPos, (Platform::Math::Vector3{10, 20, 0}));
    EXPECT_EQ(t.contexts[3].HandPosition, (Platform::Math::Vector3{300, 50, 0}));
    // The deck is reset once, for the one dialog whose hand starts at the deck; the run without a
    // HUD below does not show that hand and leaves the deck alone.
    EXPECT_EQ(t.rig.deck.Log, (std::vector<std::string>{"reset"}));

    // Without the HUD's card the deck hand is not shown: the dialog counts as open all the same
    // and its hide moves on; the button hand, mask and blocker find nothing and stay empty.
    TutorialRig bare(phase, false);
    EXPECT_EQ(bare.Play({"start", "summons 1", "prep", "summons 0"}),
              "| | | | fight+ unconstrain close open move_unit constrain 1@1,1 fight- noclick+ nodrag+");
    bare.Play({"moved 1 1 1", "wait 0.6", "touch"});
    // One context fewer than in the full run, since the first dialog was not shown; the fight
    // button's dialog, at index 3 above, is therefore at index 2 here.
    ASSERT_EQ(bare.contexts.size(), 3u);
    EXPECT_EQ(bare.contexts[2].HandPosition, (Platform::Math::Vector3{}));
    EXPECT_EQ(bare.contexts[2].BlockUiAroundRect.Get(), nullptr);
    EXPECT_TRUE(bare.rig.deck.Log.empty());
}

}  // namespace
}  // namespace ORV::Battle::Controllers
