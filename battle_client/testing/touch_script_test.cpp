/*
 * Checks how the JSON text of a touch script becomes gestures, and how a faulty text is refused.
 * The tests parse short scripts against the same half field, then compare the kind, cells, times
 * and buttons of what comes back, per round through Of and after the battle through Results. The
 * last test is a table that pairs each bad text with the exact message expected in
 * std::invalid_argument, so a change of wording in the parser has to be made here as well.
 */
#include "battle_client/testing/touch_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ORV::Battle::Controllers::Testing {
namespace {

// A duel's own half: 4 rows of 6 columns.
constexpr Logic::FieldSize Half{6, 4};

// The gestures are written out of order on purpose: the times 3, 0.5, 1, 1, 2, 2.5, 2.7 have to
// come back as 0.5, 1, 1, 2, 2.5, 2.7, 3. The drag written first therefore ends as g[6], and the
// two buys at time 1 stay in their written order, card 2 before card 1.
TEST(TouchScriptTest, ReadsEveryGestureInTimeOrder) {
    const TouchScript script = ParseTouchScript(R"({"rounds": [
        {"round": 1, "gestures": [
            {"at": 3, "drag": [1, 1], "to": "off"},
            {"at": 0.5, "card": 0, "cell": [3, 5]},
            {"at": 1, "buy": 2},
            {"at": 1, "buy": 1, "cell": [0, 0]},
            {"at": 2, "hold": [2, 2], "seconds": 1.5},
            {"at": 2.5, "tap": [0, 1]},
            {"at": 2.7, "drag": [0, 1], "to": [1, 2]}]},
        {"round": 0, "gestures": []}]})",
                                                Half);
    ASSERT_EQ(script.Rounds.size(), 2U);
    // A round the script does not name gives a null pointer, while a round named with no gestures
    // gives an empty list. Callers have to tell the two apart before they dereference.
    EXPECT_EQ(script.Of(2), nullptr);
    ASSERT_NE(script.Of(0), nullptr);
    EXPECT_TRUE(script.Of(0)->empty());
    // g refers into script, so script has to stay alive as long as g is read.
    const auto& g = *script.Of(1);
    ASSERT_EQ(g.size(), 7U);
    EXPECT_EQ(g[0].Kind, GestureKind::Card);
    // A cell is written [row, col], so [3, 5] is the last row and last column of the half with 4
    // rows and 6 columns.
    EXPECT_EQ(g[0].Cell, Logic::Coords(3, 5));
    EXPECT_EQ(g[1].Kind, GestureKind::Buy);
    EXPECT_EQ(g[1].HandCard, 2);
    // A buy may leave out its cell, unlike a card gesture, for which the table of bad scripts
    // below expects "cell: missing".
    EXPECT_FALSE(g[1].Cell.HasValue) << "the placement chooses";
    EXPECT_EQ(g[2].Cell, Logic::Coords(0, 0)) << "equal times keep the file's order";
    EXPECT_EQ(g[3].Kind, GestureKind::Hold);
    EXPECT_EQ(g[3].Seconds, 1.5);
    EXPECT_EQ(g[4].Kind, GestureKind::Tap);
    EXPECT_EQ(g[5].To, Logic::Coords(1, 2));
    EXPECT_EQ(g[6].Kind, GestureKind::Drag);
    // The word "off" is read as a target without a value, which keeps it distinct from every real
    // cell, [0, 0] included.
    EXPECT_FALSE(g[6].To.HasValue) << "off the field";
}

// Each press name maps to its own HudButton. The emote sits between the presses, so it also shows
// that the two kinds keep their common time order.
TEST(TouchScriptTest, ReadsTheHudsButtonsAndEmoteCells) {
    const TouchScript script = ParseTouchScript(R"({"rounds": [{"round": 0, "gestures": [
        {"at": 0, "press": "fight"}, {"at": 0.1, "press": "cancel"}, {"at": 0.2, "press": "chat"},
        {"at": 0.3, "emote": 1}, {"at": 0.4, "press": "ally-nick"}, {"at": 0.5, "press": "mate-nick"},
        {"at": 0.6, "press": "opponent-nick"}, {"at": 0.7, "press": "opponent-mate-nick"}]}]})",
                                                Half);
    const auto& g = *script.Of(0);
    ASSERT_EQ(g.size(), 8U);
    const std::vector<HudButton> buttons = {HudButton::Fight,    HudButton::Cancel,       HudButton::Chat,
                                            HudButton::AllyNick, HudButton::MateNick,     HudButton::OpponentNick,
                                            HudButton::OpponentMateNick};
    std::vector<HudButton> pressed;
    for (const auto& gesture : g) {
        // The emote is left out here, so the eight gestures give seven buttons to compare with the
        // list.
        if (gesture.Kind == GestureKind::Press) pressed.push_back(gesture.Button);
    }
    EXPECT_EQ(pressed, buttons);
    EXPECT_EQ(g[3].Kind, GestureKind::Emote);
    EXPECT_EQ(g[3].Emote, 1);
}

// The escape confirmation's buttons within a round, the result windows' after the battle, and a
// hold on the opponents' half (its row from the middle line).
TEST(TouchScriptTest, ReadsTheWindowsButtonsAndTheOpponentsHalf) {
    // The results are written in the order 2, 0.5, 1, 1.1, 1.2, 3 and sit beside the rounds, not
    // inside one, as they belong to no round.
    const TouchScript script = ParseTouchScript(R"({"rounds": [{"round": 0, "gestures": [
        {"at": 0, "press": "exit"}, {"at": 0.1, "press": "escape-cancel"}, {"at": 0.2, "press": "escape-ok"},
        {"at": 0.3, "hold": [1, 2], "seconds": 1, "side": "opponent"}, {"at": 0.4, "tap": [0, 5], "side": "opponent"}]}],
        "results": [{"at": 2, "press": "rewards-continue"}, {"at": 0.5, "press": "finish-ok"},
                    {"at": 1, "press": "rewards-right"}, {"at": 1.1, "press": "rewards-left"},
                    {"at": 1.2, "press": "rewards-watch"}, {"at": 3, "press": "coop-ok"}]})",
                                                Half);
    const auto& g = *script.Of(0);
    ASSERT_EQ(g.size(), 5U);
    // A press on a HUD button leaves Window at None; a press on a window's button sets it. That is
    // how a reader of the gesture can tell the two sorts of press apart.
    EXPECT_EQ(g[0].Window, WindowButton::None);
    EXPECT_EQ(g[0].Button, HudButton::Exit);
    EXPECT_EQ(g[1].Window, WindowButton::EscapeCancel);
    EXPECT_EQ(g[2].Window, WindowButton::EscapeOk);
    // On the opponents' side the half's 4 rows are added to the written row and the column stays:
    // [1, 2] becomes row 4 + 1 = 5, column 2, and [0, 5] below becomes row 4, column 5.
    EXPECT_EQ(g[3].Cell, Logic::Coords(5, 2));
    EXPECT_EQ(g[4].Cell, Logic::Coords(4, 5));
    std::vector<WindowButton> after;
    for (const auto& gesture : script.Results) after.push_back(gesture.Window);
    EXPECT_EQ(after, (std::vector<WindowButton>{WindowButton::FinishOk, WindowButton::RewardsRight, WindowButton::RewardsLeft,
                                                WindowButton::RewardsWatch, WindowButton::RewardsContinue,
                                                WindowButton::CoopOk}))
        << "in the order of their times";
    // The results list may be left out; the script then has none and is still accepted.
    EXPECT_TRUE(ParseTouchScript(R"({"rounds": []})", Half).Results.empty());
}

TEST(TouchScriptTest, ReadsTheCardHoldAndThePing) {
    const TouchScript script = ParseTouchScript(R"({"rounds": [{"round": 0, "gestures": [
        {"at": 0, "hold-card": 2, "seconds": 0.8}, {"at": 1, "ping": [3, 5]}]}]})",
                                                Half);
    const auto& g = *script.Of(0);
    ASSERT_EQ(g.size(), 2U);
    EXPECT_EQ(g[0].Kind, GestureKind::HoldCard);
    EXPECT_EQ(g[0].HandCard, 2);
    // 0.8 has no exact binary form, so this equality holds only if the parser yields the very
    // value the compiler gives the literal.
    EXPECT_EQ(g[0].Seconds, 0.8);
    EXPECT_EQ(g[1].Kind, GestureKind::Ping);
    EXPECT_EQ(g[1].Cell, Logic::Coords(3, 5));
}

// Each text carries one fault, or a clash of two gesture kinds, and the message has to start with
// the path to it, such as rounds[0].gestures[0].tap, with list positions counted from 0. The rows
// at the edge use the first value outside: on a half of 4 rows and 6 columns, row 4 and column 6
// are already off the field.
TEST(TouchScriptTest, ABadScriptIsRefusedAtItsFirstFault) {
    // The first string is the script and the second the whole expected message. An empty message
    // means that only the exception type is checked, as for the last row, whose 300 nested lists
    // must be refused without tying the test to a wording.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[", "touches: not JSON"},
        {"[]", "touches: not an object"},
        {"{}", "rounds: missing"},
        {R"({"rounds": [{"gestures": []}]})", "rounds[0].round: missing"},
        {R"({"rounds": [{"round": -1, "gestures": []}]})", "rounds[0].round: negative"},
        {R"({"rounds": [{"round": 0, "gestures": []}, {"round": 0, "gestures": []}]})", "rounds[1].round: given twice"},
        {R"({"rounds": [{"round": 0, "gestures": [{"tap": [0, 0]}]}]})", "rounds[0].gestures[0].at: missing"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": -1, "tap": [0, 0]}]}]})",
         "rounds[0].gestures[0].at: not between 0 and 3600 seconds"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0}]}]})",
         "rounds[0].gestures[0]: not exactly one of card, buy, tap, hold, drag, press, emote, hold-card, ping"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "tap": [0, 0], "buy": 1}]}]})",
         "rounds[0].gestures[0]: not exactly one of card, buy, tap, hold, drag, press, emote, hold-card, ping"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "tap": [4, 0]}]}]})",
         "rounds[0].gestures[0].tap: off the half field"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "tap": [0, 6]}]}]})",
         "rounds[0].gestures[0].tap: off the half field"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "tap": [0]}]}]})", "rounds[0].gestures[0].tap: not [row, col]"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "card": 0}]}]})", "rounds[0].gestures[0].cell: missing"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "card": -1, "cell": [0, 0]}]}]})",
         "rounds[0].gestures[0].card: negative"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "buy": 1.5}]}]})", "rounds[0].gestures[0].buy: not an integer"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "hold": [0, 0]}]}]})", "rounds[0].gestures[0].seconds: missing"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "drag": [0, 0]}]}]})", "rounds[0].gestures[0].to: missing"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "drag": [0, 0], "to": [9, 9]}]}]})",
         "rounds[0].gestures[0].to: off the half field"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "drag": [0, 0], "to": "away"}]}]})",
         "rounds[0].gestures[0].to: not [row, col]"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "press": "jump"}]}]})",
         "rounds[0].gestures[0].press: not a HUD button"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "press": 1}]}]})",
         "rounds[0].gestures[0].press: not a HUD button"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "emote": -1}]}]})", "rounds[0].gestures[0].emote: negative"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "emote": "smile"}]}]})",
         "rounds[0].gestures[0].emote: not an integer"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "emote": 0, "press": "chat"}]}]})",
         "rounds[0].gestures[0]: not exactly one of card, buy, tap, hold, drag, press, emote, hold-card, ping"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "hold-card": 0}]}]})", "rounds[0].gestures[0].seconds: missing"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "hold-card": -2, "seconds": 1}]}]})",
         "rounds[0].gestures[0].hold-card: negative"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "ping": [0, 9]}]}]})", "rounds[0].gestures[0].ping: off the half field"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "ping": [0, 0], "tap": [0, 0]}]}]})",
         "rounds[0].gestures[0]: not exactly one of card, buy, tap, hold, drag, press, emote, hold-card, ping"},
                 {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "tap": [0, 0], "side": "own"}]}]})",
         "rounds[0].gestures[0].side: not \"opponent\""},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "drag": [0, 0], "to": "off", "side": "opponent"}]}]})",
         "rounds[0].gestures[0].side: only for tap and hold"},
        {R"({"rounds": [{"round": 0, "gestures": [{"at": 0, "hold": [4, 0], "seconds": 1, "side": "opponent"}]}]})",
         "rounds[0].gestures[0].hold: off the half field"},
        {R"({"rounds": [], "results": {}})", "results: not a list"},
        {R"({"rounds": [], "results": [{"press": "finish-ok"}]})", "results[0].at: missing"},
        {R"({"rounds": [], "results": [{"at": 0, "tap": [0, 0]}]})", "results[0]: not a press on a result window's button"},
        {R"({"rounds": [], "results": [{"at": 0, "press": "fight"}]})", "results[0]: not a press on a result window's button"},
        {R"({"rounds": [], "results": [{"at": 0, "press": "escape-ok"}]})",
         "results[0]: not a press on a result window's button"},
        {R"({"rounds": [], "results": [{"at": 0, "press": "finish"}]})", "results[0].press: not a HUD button"},
        {std::string(300, '[') + std::string(300, ']'), ""},
    };
    for (const auto& [text, message] : cases) {
        // Only std::invalid_argument is caught. An exception of another type leaves the test body
        // and ends the loop, so the rows after it would not run.
        try {
            ParseTouchScript(text, Half);
            // This failure is not fatal, so the remaining rows are still tried. The text is cut to
            // 80 characters to keep the output readable for the nested lists.
            ADD_FAILURE() << "taken: " << text.substr(0, 80);
        } catch (const std::invalid_argument& refused) {
            if (!message.empty()) {
                EXPECT_EQ(std::string(refused.what()), message) << text.substr(0, 80);
            }
        }
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
