#pragma once
// A seat's play by touches, from its JSON file:
//   {"rounds": [{"round": 0, "gestures": [
//       {"at": 0.5, "card": 0, "cell": [row, col]},       drag hand card 0 to a cell
//       {"at": 1.0, "buy": 1},                            tap hand card 1 (the placement picks
//       {"at": 1.2, "buy": 1, "cell": [row, col]},        the cell, or the one given)
//       {"at": 1.5, "tap": [row, col]},
//       {"at": 2.0, "hold": [row, col], "seconds": 1.5},
//       {"at": 2.2, "hold": [row, col], "seconds": 1.5, "side": "opponent"},
//                                                          (tap or hold) a cell of the opponents'
//                                                          half, its row from the middle line
//       {"at": 3.0, "drag": [row, col], "to": [row, col]},  "to": "off" drags off the field
//       {"at": 4.0, "press": "fight"},                     a HUD button: "fight", "cancel",
//                                                          "chat", "ally-nick", "mate-nick",
//                                                          "opponent-nick", "opponent-mate-nick"
//       {"at": 4.5, "emote": 0},                           the emote plate's cell (unfolded
//                                                          by a "chat" press before it)
//       {"at": 5.0, "hold-card": 0, "seconds": 1.0},       press hand card 0, hold, release
//                                                          (past the long-press delay its
//                                                          information, else a tap)
//       {"at": 5.5, "ping": [row, col]},                   a co-op ping: a release on the cell
//       {"at": 6.0, "press": "exit"},                      the HUD's exit: the escape confirmation,
//       {"at": 6.5, "press": "escape-cancel"}              whose "escape-cancel" closes it and
//                                                          "escape-ok" leaves the battle
//     ]}],
//    "results": [                                         after the battle, "at" seconds since
//       {"at": 1.0, "press": "finish-ok"},                 its finish reached the seat: presses on
//       {"at": 1.5, "press": "rewards-right"}]}            the result windows' buttons only
// A window's buttons: "escape-ok", "escape-cancel" (the escape confirmation), "finish-ok" (the
// fight-finish window), "rewards-continue", "rewards-watch", "rewards-left", "rewards-right" (the
// rewards window: continue, the video offer, the quest pages), "coop-ok" (the co-op finish
// window); a press on a window that is not open does nothing.
// "at" is seconds since the round's preparation began; gestures of a round run in the order of
// their "at" and one at a time (a gesture due while another runs waits for it). Cells are view
// cells of the own half; a hand card is its place in the hand when the gesture runs (a place
// past the hand does nothing). "card", "buy" and "hold-card" are touches on the card's widget
// in the HUD's own panel, routed to its button as the UI routes a finger; a "buy" with a cell,
// or a scene without the HUD, raises the placement's events itself ("hold-card" does nothing
// there); a card gesture waits while the panel deals its cards. A bad file is refused with
// the place of the first fault.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/logic/coords.h"

namespace ORV::Battle::Controllers::Testing {

enum class GestureKind { Card, Buy, Tap, Hold, Drag, Press, Emote, HoldCard, Ping };

// The HUD's buttons a script presses.
enum class HudButton { Fight, Cancel, Chat, AllyNick, MateNick, OpponentNick, OpponentMateNick, Exit };

// The buttons of the battle's other windows a script presses (None: a HUD button).
enum class WindowButton {
    None,
    EscapeOk,
    EscapeCancel,
    FinishOk,
    RewardsContinue,
    RewardsWatch,
    RewardsLeft,
    RewardsRight,
    CoopOk
};

struct Gesture {
    GestureKind Kind = GestureKind::Tap;
    double At = 0;
    // The hand card of Card, Buy and HoldCard.
    std::int32_t HandCard = 0;
    // The cell touched first: the target of Card and Buy (unset: Buy lets the placement choose),
    // the cell of Tap, Hold and Ping, the start of Drag.
    Logic::Coords Cell;
    // The end of Drag; unset: off the field.
    Logic::Coords To;
    double Seconds = 0;
    // The button of Press: a window's, else the HUD's.
    HudButton Button = HudButton::Fight;
    WindowButton Window = WindowButton::None;
    // The emote plate's cell of Emote.
    std::int32_t Emote = 0;
};

struct TouchRound {
    std::int32_t Round = 0;
    std::vector<Gesture> Gestures;
};

struct TouchScript {
    std::vector<TouchRound> Rounds;
    // The presses after the battle's finish, in the order of their "at".
    std::vector<Gesture> Results;
    // The gestures of a round; none when the script leaves it out.
    const std::vector<Gesture>* Of(std::int32_t round) const;
};

// Throws std::invalid_argument naming the field ("rounds[0].gestures[2].cell: off the half
// field"). `half`: the own half's rows and columns.
TouchScript ParseTouchScript(const std::string& text, Logic::FieldSize half);

}  // namespace ORV::Battle::Controllers::Testing
