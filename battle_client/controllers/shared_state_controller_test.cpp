/*
 * Checks the shared state controller on a hand-driven bench, where real time, the battle clock and
 * the relay move only as a test says. StateBench builds one client's controller, counts the stream
 * events it raises and reads what it sent from the bench. The tests reach the controller by two
 * paths: focus events and delivered messages go through the streams or the relay and need a pump,
 * while the squad and clock tests call the handlers directly. Most tests call Gather first,
 * because the players' states exist only after it. Expected values come from tables whose cases
 * each run in a context of their own.
 */
#include "battle_client/controllers/shared_state_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/payloads/shared_state.h"
#include "battle_client/controllers/testing/controller_bench.h"
#include "core/events/streams.h"
#include "platform/context/fresh_context_per_test.h"
#include "platform/log/log_capture.h"

namespace ORV::Battle::Controllers {
namespace {

// The call is what matters: it runs when this variable is initialised, ahead of the tests, and
// nothing reads the result.
[[maybe_unused]] const bool installed = Platform::Testing::InstallFreshContextPerTest();

using Modules::Streams::Core::Streams;
using Payloads::PlayerFocusChangedData;
using Payloads::ResetSharedStateData;
using Payloads::ShopCard;
using Payloads::SquadUnitInfo;
using Testing::ControllerBench;

// Matches a whole log line exactly, so a change in a message's wording, prefix or player id makes
// the expectation fail.
bool Logged(const Platform::LogCapture& log, const std::string& line) {
    const auto texts = log.Texts();
    return std::find(texts.begin(), texts.end(), line) != texts.end();
}

// One client's shared state controller beside its game controller, on the bench's hand-driven
// real clock and battle clock; the relay is online and in a room unless a case says otherwise.
struct StateBench {
    explicit StateBench(Testing::BenchOptions options, std::int32_t limit = 3) : Bench(options) {
        // Only the five references are set here. The fields not assigned below keep their
        // defaults, so Statistics is null and the two opponent animation callbacks are empty in
        // these tests.
        SharedStateDeps deps{*Bench.Context, *Bench.Teams, State, Bench.Guard, Bench.BattleClock};
        deps.RealTime = [this] { return Bench.Clock.Now(); };
        deps.CollapseLimit = limit;
        // The callbacks read the bench's members at each call, so a test can change Online after
        // the controller has been built.
        deps.IsOnlineInRoom = [this] { return Online; };
        deps.IsRelayMaster = [this] { return Bench.Relay.Master; };
        deps.CollapseText = [](std::int32_t all, std::int32_t left) {
            return "battle_collapse " + std::to_string(all) + " " + std::to_string(left);
        };
        Controller = std::make_unique<SharedStateController>(std::move(deps));
        Controller->Initialize();
        Bench.Driver.AddTickable(*Controller);
        // The handlers write to this bench through the captured pointer. _watch is the last member
        // and is destroyed first, while the lists and counters still exist.
        _watch.Add(Streams::Subscribe<std::string>(UiEvent::ShowNotification,
                                                   [this](const std::string& text) { Notifications.push_back(text); }));
        _watch.Add(Streams::Subscribe(UiEvent::BattleBackgroundTimeLimitReached, [this] { ++BackgroundLimits; }));
        _watch.Add(Streams::Subscribe(UiEvent::CollapseLimitReached, [this] { ++CollapseLimits; }));
    }
    // The driver was given the controller by reference, so it has to drop it before the controller
    // is disposed and its memory goes.
    ~StateBench() {
        Bench.Driver.RemoveTickable(*Controller);
        Controller->Dispose();
    }

    // The app loses or regains focus, `seconds` of real time after the last change.
    void Focus(bool focus, double seconds = 0.5) {
        // Time moves before the event is raised, so the controller reads the new time while
        // handling it. Focus(false) then Focus(true, 9.9) makes a stay in the background of 9.9 s.
        Bench.Clock.Advance(seconds);
        Streams::Raise(UiEvent::BattleFocusChanged, focus);
        Bench.Pump();
    }
    std::vector<bool> FocusSent() const {
        std::vector<bool> sent;
        for (const auto& data : Bench.Sent<PlayerFocusChangedData>()) sent.push_back(data->Focus);
        return sent;
    }
    // Counts every fight-finish command the bench recorded, whatever result it carries, so a
    // second report would show as 2.
    std::size_t Finishes() const {
        std::size_t count = 0;
        for (const auto& command : Bench.Commands) count += command == "fightFinish" ? 1 : 0;
        return count;
    }

    // The order of these members matters: the controller holds references to State and to parts of
    // Bench, so both are declared before it and outlive it.
    ControllerBench Bench;
    Payloads::SharedState State;
    bool Online = true;
    std::unique_ptr<SharedStateController> Controller;
    std::vector<std::string> Notifications;
    int BackgroundLimits = 0;
    int CollapseLimits = 0;

private:
    Platform::Reactive::CompositeDisposable _watch;
};

// The last column is the limit less the losses. It may pass zero: limit 3 with four losses ends at
// -1.
TEST(SharedStateLimits, BackgroundTimeAndFocusLossesEndTheBattleOnceAsALoss) {
    struct Case {
        std::string name;
        std::int32_t limit;
        bool online;
        std::function<void(StateBench&)> act;
        std::vector<bool> sent;
        std::vector<std::string> notifications;
        std::size_t finishes;
        int background;
        std::int32_t collapseLeft;
    };
    // The first two cases fix the edge: 9.9 s is still allowed and exactly 10 s is not. In both
    // the loss itself counts, leaving 9 of 10, but the notification is expected only where the
    // return was sent.
    const std::vector<Case> cases = {
        {"back after 9.9 s sends the focus change", 10, true,
         [](StateBench& s) {
             s.Bench.Gather();
             s.Focus(false);
             s.Focus(true, 9.9);
         },
         {false, true}, {"battle_collapse 10 9"}, 0, 0, 9},
        {"back after 10 s ends the battle as a loss without sending it", 10, true,
         [](StateBench& s) {
             s.Bench.Gather();
             s.Focus(false);
             s.Focus(true, 10.0);
         },
         {false}, {}, 1, 1, 9},
        {"limit 3: the third loss ends the battle once; the first two show the notification", 3, true,
         [](StateBench& s) {
             s.Bench.Gather();
             // Four losses against a limit of 3 leave 2, 1, 0 and -1. The fourth goes past the
             // limit to show that no second report follows, though focus changes are still sent.
             for (int i = 0; i < 4; ++i) {
                 s.Focus(false);
                 s.Focus(true);
             }
         },
         {false, true, false, true, false, true, false, true}, {"battle_collapse 3 2", "battle_collapse 3 1"}, 1, 0, -1},
        {"offline the collapse limit never applies", 3, false,
         [](StateBench& s) {
             // The count falls to -1 here as well. Being offline holds back the notification and
             // the loss report, not the counting or the sending.
             s.Bench.Gather();
             for (int i = 0; i < 4; ++i) {
                 s.Focus(false);
                 s.Focus(true);
             }
         },
         {false, true, false, true, false, true, false, true}, {}, 0, 0, -1},
        {"a focus change before the teams exist is not sent", 3, true,
         [](StateBench& s) {
             // Both changes come before Gather creates the states, so nothing is sent and the
             // count later starts at the full 3.
             s.Focus(false);
             s.Focus(true);
             s.Bench.Gather();
         },
         {}, {}, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        // The bench is declared after the scope and so is destroyed before it, which keeps its
        // teardown inside this case's context.
        Platform::ClientContext::Scope scope(context);
        StateBench s(Testing::DuelBench(1), c.limit);
        s.Online = c.online;
        c.act(s);
        EXPECT_EQ(s.FocusSent(), c.sent);
        EXPECT_EQ(s.Notifications, c.notifications);
        EXPECT_EQ(s.Finishes(), c.finishes);
        EXPECT_EQ(s.BackgroundLimits, c.background);
        // Stops the case here if the states are absent, since the next line dereferences one.
        ASSERT_EQ(s.State.States.size(), 2u);
        EXPECT_EQ(s.State.GetState(1)->CollapseCount, c.collapseLeft);
    }
}

TEST(SharedStateLimits, TheFirstReportWinsAndALaterBattleEndIsLoggedAndDropped) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::LogCapture log;
    auto options = Testing::DuelBench(1);
    // One won round decides the battle, so the single PlayRound below is enough to bring a second
    // report.
    options.WinRounds = 1;
    StateBench s(options, 1);
    s.Bench.Gather();
    s.Bench.FinishIntro();
    // With a limit of 1 this loss leaves 0, and the report goes out at the loss itself, without
    // waiting for the focus to return.
    s.Focus(false);
    ASSERT_EQ(s.Finishes(), 1u);
    EXPECT_TRUE(s.Controller->CollapseLimitReached());
    // The battle then ends with a win for this side: its report is not sent.
    s.Bench.PlayRound(100, 0);
    EXPECT_EQ(s.Finishes(), 1u);
    EXPECT_TRUE(Logged(log, "#logic# fightFinish already sent, this one dropped: IsWinner = True"));
    // The loss was accepted: the alert follows.
    s.Bench.SentCommands[1]->Succeed(Amf());
    // The flag above was already true before the reply, while this event is expected once the
    // command has succeeded.
    EXPECT_EQ(s.CollapseLimits, 1);
}

TEST(SharedStateLimits, OnlyTheMasterSendsItsStateAndOnlyToAnotherPlayerComingBack) {
    struct Case {
        std::string name;
        bool master;
        std::int32_t from;  // whose focus comes back
        std::size_t resets;
    };
    const std::vector<Case> cases = {
        {"the master, another player back", true, 2, 1},
        {"the master, its own focus back", true, 1, 0},
        {"a non-master, another player back", false, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        auto options = Testing::DuelBench(c.master ? 1 : 2);
        options.Master = c.master;
        StateBench s(options, 10);
        s.Bench.Gather();
        const std::int32_t self = options.SelfId;
        if (c.from == self) {
            // The client's own focus change starts from the UI event, while another player's
            // arrives as a relay message, so the two branches take different ways into the
            // controller.
            s.Focus(false);
            s.Focus(true);
        } else {
            s.Bench.Deliver(PlayerFocusChangedData::Code, PlayerFocusChangedData::Create(c.from, false));
            s.Bench.Deliver(PlayerFocusChangedData::Code, PlayerFocusChangedData::Create(c.from, true));
            s.Bench.Pump();
        }
        const auto resets = s.Bench.Sent<ResetSharedStateData>();
        ASSERT_EQ(resets.size(), c.resets);
        if (c.resets > 0) {
            // rfind with position 0 is a "starts with" test. It looks at the last send, so the
            // reset must also be the latest thing the master sent.
            EXPECT_EQ(s.Bench.Relay.Sends.back().To().rfind("group ", 0), 0u);
            // The loss is counted before the state goes out: 10 less one loss gives 9 in the copy
            // the returning player receives.
            EXPECT_EQ(resets[0]->State.GetState(2)->CollapseCount, 9);
        }
    }
}

TEST(SharedStateMessages, AFocusMessageForAPlayerWithoutAStateIsLoggedAndIgnored) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    Platform::LogCapture log;
    StateBench s(Testing::DuelBench(1));
    // Gather has not been called, so there are no states yet, and the message must not create one.
    s.Bench.Deliver(PlayerFocusChangedData::Code, PlayerFocusChangedData::Create(2, false));
    s.Bench.Pump();
    EXPECT_TRUE(s.State.States.empty());
    EXPECT_TRUE(Logged(log, "#logic# PlayerFocusChanged: no shared state of player 2"));
}

TEST(SharedStateMessages, AResetIsTakenByValueAndThePooledMessageKeepsNoHoldOnIt) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    StateBench s(Testing::DuelBench(2));
    s.Bench.Gather();
    // Works on a copy, so the edits below reach the battle's state only through the delivered
    // message.
    Payloads::SharedState theirs = s.State;
    theirs.RoundIndex = 2;
    theirs.GetState(2)->ShopCards = {ShopCard(601, 10, 0)};
    auto message = ResetSharedStateData::Create(theirs);
    s.Bench.Deliver(ResetSharedStateData::Code, message);
    s.Bench.Pump();
    EXPECT_EQ(s.State.RoundIndex, 2);
    // The pool hands the message out again, refilled: the battle's copy stays as it was.
    message->State.GetState(2)->ShopCards[0].CardId = 99;
    message->State.RoundIndex = 5;
    // A plain field and a vector inside a player's state are both checked, because a copy that
    // shared its player states would pass the first and fail the second.
    EXPECT_EQ(s.State.RoundIndex, 2);
    EXPECT_EQ(s.State.GetState(2)->ShopCards, (std::vector<ShopCard>{ShopCard(601, 10, 0)}));
}

SquadUnitInfo Unit(std::int32_t uniqId, std::int32_t card, std::int32_t level) {
    SquadUnitInfo unit;
    unit.UniqId = uniqId;
    unit.CardUnitId = card;
    unit.LevelIndex = level;
    unit.OwnerId = 1;
    unit.Coords = Logic::Coords(1, 1);
    return unit;
}

// Each update carries the whole squad, not a change to it, so a unit that was in the previous list
// and is absent from the next counts as sold.
TEST(SharedStateMessages, SquadUpdatesMoveCardsBetweenTheShopAndTheSquadByUniqueId) {
    struct Case {
        std::string name;
        std::vector<std::vector<SquadUnitInfo>> updates;
        std::vector<ShopCard> shop;
        std::int32_t nextUniqId;
    };
    // A sold card returns at the end of the shop, hence 402 before 401 in the second case. Cards
    // 401 and 402 leave the next id at 3, and a unit 407 moves it to 8.
    const std::vector<Case> cases = {
        {"a placed card leaves the shop", {{Unit(401, 10, 1)}}, {ShopCard(402, 11, 0)}, 3},
        {"placed then sold: it leaves and comes back under its unique id",
         {{Unit(401, 10, 1)}, {}},
         {ShopCard(402, 11, 0), ShopCard(401, 10, 1)},
         3},
        {"placed and sold within one update: the shop keeps it", {{}}, {ShopCard(401, 10, 1), ShopCard(402, 11, 0)}, 3},
        {"a merged unit takes the next id past its own", {{Unit(407, 10, 2)}}, {ShopCard(401, 10, 1), ShopCard(402, 11, 0)},
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        StateBench s(Testing::DuelBench(1));
        s.Bench.Gather();
        Payloads::ShopData shop;
        shop.Cards = {ShopCard(401, 10, 1), ShopCard(402, 11, 0)};
        s.Controller->OnRoundStarted(*Payloads::PlayerStartRoundData::Create(1, 0, false, shop));
        for (const auto& squad : c.updates) {
            s.Controller->OnSquadUpdate(*Payloads::SquadUpdateData::Create(1, 4, squad));
        }
        const auto& state = *s.State.GetState(1);
        EXPECT_EQ(state.ShopCards, c.shop);
        EXPECT_EQ(state.NextUniqId, c.nextUniqId);
        EXPECT_EQ(state.SquadInfo.size(), c.updates.back().size());
        EXPECT_EQ(state.LastSummons, 4);
    }
}

TEST(SharedStateClocks, TimersRunFromTheBattleClockAndAPickNeverOutlastsThePreparation) {
    // The largest clock value: one millisecond later the clock continues from the most negative
    // one.
    constexpr std::int32_t Top = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::string name;
        std::int32_t start;       // battle clock at the own round start
        std::int32_t pickAfter;   // ms after it, the teammate's pick comes (below 0: none)
        std::int32_t tickAfter;   // ms after it, the clocks run
        float prepare;            // the preparation timer then
        float pick;               // the pick timer then
        std::int32_t pickStart;   // ms after the round start
        std::int32_t pickFinish;
    };
    // Co-op round 0 of the sample rules: the preparation is 2 x 21 s, each turn 21 s.
    const std::vector<Case> cases = {
        {"half way", 1000, -1, 21000, 21.0f, 0.0f, 0, 0},
        {"over the end it stays 0", 1000, -1, 45000, 0.0f, 0.0f, 0, 0},
        {"across the wrap of the relay's timestamp", Top - 3000, -1, 21000, 21.0f, 0.0f, 0, 0},
        {"a turn inside the preparation runs its own time", 0, 5000, 8000, 34.0f, 18.0f, 5000, 26000},
        {"a turn that would outlast the preparation is cut to it", 0, 30000, 31000, 11.0f, 11.0f, 31000, 42000},
        {"cut across the wrap", Top - 100, 30000, 31000, 11.0f, 11.0f, 31000, 42000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ClientContext context;
        Platform::ClientContext::Scope scope(context);
        StateBench s(Testing::CoopBench(1));
        s.Bench.Gather();
        auto& clock = s.Bench.BattleClock.Now;
        // Adds as unsigned, because signed overflow is undefined. From Top - 100, 30000 ms later
        // is -2147453749, the mark a wrapping clock would show.
        auto at = [&c](std::int32_t ms) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.start) + static_cast<std::uint32_t>(ms));
        };
        clock = c.start;
        s.Controller->OnRoundStarted(*Payloads::PlayerStartRoundData::Create(1, 0, false, {}));
        s.Controller->OnRoundStarted(*Payloads::PlayerStartRoundData::Create(2, 0, false, {}));
        // The table's numbers rest on a 21 s turn, so the case stops here if the rules give
        // another length.
        ASSERT_FLOAT_EQ(s.State.PrepareDuration, 21.0f);
        EXPECT_FLOAT_EQ(s.State.PrepareTimer, 42.0f);
        EXPECT_EQ(s.State.FinishRoundPrepareTime, at(42000));
        if (c.pickAfter >= 0) {
            clock = at(c.pickAfter);
            s.Controller->OnPlayerPicked(*Payloads::PlayerPickedData::Create(2, true));
        }
        // Times count from the round start, not from the pick. In the cut case the turn begun at
        // 30000 would end at 51000, past the preparation's end at 42000. At 31000 it has 20 s left
        // against 11 s, so its marks become 31000 and 42000.
        clock = at(c.tickAfter);
        s.Controller->Tick();
        EXPECT_FLOAT_EQ(s.State.PrepareTimer, c.prepare);
        const auto& mate = *s.State.GetState(2);
        // Without a pick the timer stays at the full turn of 21 s, and the table's zeros for the
        // pick are not compared.
        EXPECT_FLOAT_EQ(mate.PickTimer, c.pickAfter >= 0 ? c.pick : 21.0f);
        if (c.pickAfter >= 0) {
            EXPECT_EQ(mate.StartPickedTime, at(c.pickStart));
            EXPECT_EQ(mate.FinishPickedTime, at(c.pickFinish));
        }
    }
}

TEST(SharedStateClocks, TheFightTimerRunsFromTheUnitsReadyToTheRoundEnd) {
    Platform::ClientContext context;
    Platform::ClientContext::Scope scope(context);
    StateBench s(Testing::DuelBench(1));
    s.Bench.Gather();
    s.Bench.BattleClock.Now = 500;
    s.Controller->OnRoundStarted(*Payloads::PlayerStartRoundData::Create(1, 0, false, {}));
    s.Controller->OnPreparationFinished();
    EXPECT_FALSE(s.State.IsPreparation);
    EXPECT_EQ(s.State.PrepareTimer, 0.0f);
    // The clock moves on from the round start at 500, so a fight timed from the wrong mark would
    // fail the checks below.
    s.Bench.BattleClock.Now = 2000;
    s.Controller->OnBattleUnitsReady();
    const float fight = s.Bench.Context->GetFightDuration(0);
    EXPECT_TRUE(s.State.WaitForRoundFinish);
    EXPECT_EQ(s.State.StartFightTime, 2000);
    // The cast drops any fraction of a millisecond, so the expected mark is cut the same way.
    EXPECT_EQ(s.State.FinishFightTime, 2000 + static_cast<std::int32_t>(fight * 1000.0f));
    EXPECT_EQ(s.State.TotalFightFrames, s.Bench.Context->GetFrames(fight));
    s.Bench.BattleClock.Now = 3000;
    s.Controller->Tick();
    // One second after the fight's start at 2000 the timer is one second short of the full length,
    // with a small tolerance for float rounding.
    EXPECT_NEAR(s.State.FightTimer, fight - 1.0f, 1e-3);
    s.Controller->OnRoundFinished(*Payloads::PlayerEndRoundData::Create(true, false, {Logic::WinnerType::Red}, {}, 9));
    EXPECT_FALSE(s.State.WaitForRoundFinish);
    EXPECT_EQ(s.State.RoundHistory, (std::vector<Logic::WinnerType>{Logic::WinnerType::Red}));
}

}  // namespace
}  // namespace ORV::Battle::Controllers
