/*
 * Turns the JSON text of a touch script into rounds of gestures sorted by time, or throws at a
 * fault with the path of the field. ParseTouchScript walks the lists and hands each entry to
 * ReadGesture with the path built so far; the small readers add their own part to it and return a
 * checked value or end in Refuse. The presses for the result windows go through the same reader
 * and are then narrowed to the buttons allowed there. No state is kept between calls, and a script
 * is returned only when all its entries were accepted.
 */
#include "battle_client/testing/touch_script.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/text/json_depth.h"

namespace ORV::Battle::Controllers::Testing {

namespace {

using nlohmann::json;

// No preparation lasts longer; a longer time is a typo.
constexpr double MaxSeconds = 3600;
// The limit holds for each round's list and for the results list separately; 999 entries pass and
// 1000 are refused.
constexpr std::size_t MaxGestures = 999;

// Since this never returns, a reader with a result, such as ButtonOf, can end in it without a
// return statement.
[[noreturn]] void Refuse(const std::string& where, const std::string& why) {
    throw std::invalid_argument(where + ": " + why);
}

// The number is read as 64 bits and compared before it is narrowed, so 2147483648 is refused
// instead of turning negative. A number written as 1.0 is refused too, because the parser stores
// it as a float.
std::int32_t Int(const json& value, const std::string& where) {
    if (!value.is_number_integer()) Refuse(where, "not an integer");
    const auto wide = value.get<std::int64_t>();
    if (wide < INT32_MIN || wide > INT32_MAX) Refuse(where, "out of range");
    return static_cast<std::int32_t>(wide);
}

double Seconds(const json& value, const std::string& where) {
    if (!value.is_number()) Refuse(where, "not a number");
    const double seconds = value.get<double>();
    // Both bounds pass. The range is tested as a negated whole, so a value that compares false
    // with everything would be refused as well.
    if (!(seconds >= 0 && seconds <= MaxSeconds)) Refuse(where, "not between 0 and 3600 seconds");
    return seconds;
}

// The row comes first in the JSON pair, while the columns are the first part of the field size. An
// accepted cell lies inside the own half; a row on the other half is reached only through "side"
// in ReadGesture.
Logic::Coords Cell(const json& value, const std::string& where, Logic::FieldSize half) {
    if (!value.is_array() || value.size() != 2) Refuse(where, "not [row, col]");
    const Logic::Coords cell(Int(value[0], where + "[0]"), Int(value[1], where + "[1]"));
    if (!cell.IsInside(half)) Refuse(where, "off the half field");
    return cell;
}

HudButton ButtonOf(const json& value, const std::string& where) {
    static constexpr std::pair<const char*, HudButton> names[] = {
        {"fight", HudButton::Fight},         {"cancel", HudButton::Cancel},
        {"chat", HudButton::Chat},           {"ally-nick", HudButton::AllyNick},
        {"mate-nick", HudButton::MateNick},  {"opponent-nick", HudButton::OpponentNick},
        {"opponent-mate-nick", HudButton::OpponentMateNick}, {"exit", HudButton::Exit}};
    // Names have to match exactly, capitals included. A value that is not a string and a name not
    // in the table both end in the refusal below.
    if (value.is_string()) {
        for (const auto& [name, button] : names) {
            if (value.get<std::string>() == name) return button;
        }
    }
    Refuse(where, "not a HUD button");
}

// A window button's name, or None for any other text.
WindowButton WindowButtonOf(const json& value) {
    static constexpr std::pair<const char*, WindowButton> names[] = {
        {"escape-ok", WindowButton::EscapeOk},
        {"escape-cancel", WindowButton::EscapeCancel},
        {"finish-ok", WindowButton::FinishOk},
        {"rewards-continue", WindowButton::RewardsContinue},
        {"rewards-watch", WindowButton::RewardsWatch},
        {"rewards-left", WindowButton::RewardsLeft},
        {"rewards-right", WindowButton::RewardsRight},
        {"coop-ok", WindowButton::CoopOk}};
    // Unlike ButtonOf this does not refuse: None tells ReadGesture to try the HUD's names next,
    // and ButtonOf then reports a name that neither table has.
    if (value.is_string()) {
        for (const auto& [name, button] : names) {
            if (value.get<std::string>() == name) return button;
        }
    }
    return WindowButton::None;
}

// The one kind key decides which other fields are read. Fields that a kind does not use are
// ignored, so "seconds" on a tap has no effect; "side" is the exception and is refused where it
// does not apply.
Gesture ReadGesture(const json& value, const std::string& where, Logic::FieldSize half) {
    if (!value.is_object()) Refuse(where, "not an object");
    Gesture gesture;
    const auto at = value.find("at");
    if (at == value.end()) Refuse(where + ".at", "missing");
    gesture.At = Seconds(*at, where + ".at");
    int kinds = 0;
    // Counting the kind keys first refuses an entry with both "tap" and "hold" (2) and one with
    // only "at" (0). With exactly one left, the order of the branches below does not matter.
    for (const char* key : {"card", "buy", "tap", "hold", "drag", "press", "emote", "hold-card", "ping"}) {
        kinds += value.contains(key) ? 1 : 0;
    }
    if (kinds != 1) Refuse(where, "not exactly one of card, buy, tap, hold, drag, press, emote, hold-card, ping");
    // Card has to name its target, while Buy may leave it out and then gets an unset Coords. A
    // cell that is given is checked in both cases.
    auto optionalCell = [&](bool needed) {
        const auto cell = value.find("cell");
        if (cell == value.end()) {
            if (needed) Refuse(where + ".cell", "missing");
            return Logic::Coords();
        }
        return Cell(*cell, where + ".cell", half);
    };
    if (const auto card = value.find("card"); card != value.end()) {
        gesture.Kind = GestureKind::Card;
        gesture.HandCard = Int(*card, where + ".card");
        gesture.Cell = optionalCell(true);
    } else if (const auto buy = value.find("buy"); buy != value.end()) {
        gesture.Kind = GestureKind::Buy;
        gesture.HandCard = Int(*buy, where + ".buy");
        gesture.Cell = optionalCell(false);
    } else if (const auto tap = value.find("tap"); tap != value.end()) {
        gesture.Kind = GestureKind::Tap;
        gesture.Cell = Cell(*tap, where + ".tap", half);
    } else if (const auto hold = value.find("hold"); hold != value.end()) {
        gesture.Kind = GestureKind::Hold;
        gesture.Cell = Cell(*hold, where + ".hold", half);
        const auto seconds = value.find("seconds");
        if (seconds == value.end()) Refuse(where + ".seconds", "missing");
        gesture.Seconds = Seconds(*seconds, where + ".seconds");
    } else if (const auto press = value.find("press"); press != value.end()) {
        gesture.Kind = GestureKind::Press;
        // Window names are tried first. "finish-ok" sets Window and leaves Button at its default
        // of Fight, so a reader of the gesture has to look at Window before Button.
        gesture.Window = WindowButtonOf(*press);
        if (gesture.Window == WindowButton::None) gesture.Button = ButtonOf(*press, where + ".press");
    } else if (const auto holdCard = value.find("hold-card"); holdCard != value.end()) {
        gesture.Kind = GestureKind::HoldCard;
        gesture.HandCard = Int(*holdCard, where + ".hold-card");
        if (gesture.HandCard < 0) Refuse(where + ".hold-card", "negative");
        const auto seconds = value.find("seconds");
        if (seconds == value.end()) Refuse(where + ".seconds", "missing");
        gesture.Seconds = Seconds(*seconds, where + ".seconds");
    } else if (const auto ping = value.find("ping"); ping != value.end()) {
        gesture.Kind = GestureKind::Ping;
        gesture.Cell = Cell(*ping, where + ".ping", half);
    } else if (const auto emote = value.find("emote"); emote != value.end()) {
        gesture.Kind = GestureKind::Emote;
        gesture.Emote = Int(*emote, where + ".emote");
        if (gesture.Emote < 0) Refuse(where + ".emote", "negative");
    } else {
        // Drag is the only kind left here, so at("drag") finds its key.
        gesture.Kind = GestureKind::Drag;
        gesture.Cell = Cell(value.at("drag"), where + ".drag", half);
        const auto to = value.find("to");
        if (to == value.end()) Refuse(where + ".to", "missing");
        // "off" leaves To unset, which stands for a release off the field; anything else has to be
        // a cell of the own half.
        if (*to != "off") gesture.To = Cell(*to, where + ".to", half);
    }
    // A tap or hold on the opponents' half: its row counts from the half's edge.
    if (const auto side = value.find("side"); side != value.end()) {
        if (gesture.Kind != GestureKind::Tap && gesture.Kind != GestureKind::Hold) Refuse(where + ".side", "only for tap and hold");
        if (*side != "opponent") Refuse(where + ".side", "not \"opponent\"");
        // The cell was already checked against the own half, so the sum lands in the opposite one:
        // with a half of 4 rows, row 1 becomes row 5, and the rows reached are 4 to 7.
        gesture.Cell.Row += half.y;
    }
    // The upper end is not checked, because the size of the hand is known only when the gesture
    // runs.
    if (gesture.Kind == GestureKind::Card || gesture.Kind == GestureKind::Buy) {
        if (gesture.HandCard < 0) Refuse(where + (gesture.Kind == GestureKind::Card ? ".card" : ".buy"), "negative");
    }
    return gesture;
}

}  // namespace

// The pointer leads into Rounds, so it is good only until that list changes or the script is
// destroyed. The parser admits a round number once, so the first match is the only one.
const std::vector<Gesture>* TouchScript::Of(std::int32_t round) const {
    for (const auto& entry : Rounds) {
        if (entry.Round == round) return &entry.Gestures;
    }
    return nullptr;
}

TouchScript ParseTouchScript(const std::string& text, Logic::FieldSize half) {
    if (::Platform::Text::JsonTooDeep(text)) Refuse("touches", ::Platform::Text::JsonTooDeepMessage());
    // Exceptions are switched off, so broken text comes back as a discarded value and is refused
    // in the same form as the other faults, not as the library's own parse error.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) Refuse("touches", "not JSON");
    if (!root.is_object()) Refuse("touches", "not an object");
    const auto rounds = root.find("rounds");
    if (rounds == root.end()) Refuse("rounds", "missing");
    if (!rounds->is_array()) Refuse("rounds", "not a list");
    TouchScript script;
    for (std::size_t r = 0; r < rounds->size(); ++r) {
        const std::string at = "rounds[" + std::to_string(r) + "]";
        const json& round = (*rounds)[r];
        if (!round.is_object()) Refuse(at, "not an object");
        const auto index = round.find("round");
        if (index == round.end()) Refuse(at + ".round", "missing");
        TouchRound entry;
        entry.Round = Int(*index, at + ".round");
        if (entry.Round < 0) Refuse(at + ".round", "negative");
        // The entry is not in the script yet, so Of sees only the rounds read before it. Rounds
        // may come in any order and may leave gaps.
        if (script.Of(entry.Round) != nullptr) Refuse(at + ".round", "given twice");
        const auto gestures = round.find("gestures");
        if (gestures == round.end()) Refuse(at + ".gestures", "missing");
        if (!gestures->is_array()) Refuse(at + ".gestures", "not a list");
        if (gestures->size() > MaxGestures) Refuse(at + ".gestures", "more than 999 gestures");
        for (std::size_t g = 0; g < gestures->size(); ++g) {
            entry.Gestures.push_back(ReadGesture((*gestures)[g], at + ".gestures[" + std::to_string(g) + "]", half));
        }
        // The sort is stable, so gestures with the same "at" keep the order of the file. It runs
        // after reading, so the indexes in the refusals count places in the file.
        std::stable_sort(entry.Gestures.begin(), entry.Gestures.end(),
                         [](const Gesture& a, const Gesture& b) { return a.At < b.At; });
        script.Rounds.push_back(std::move(entry));
    }
    // "results" may be left out, unlike "rounds".
    if (const auto results = root.find("results"); results != root.end()) {
        if (!results->is_array()) Refuse("results", "not a list");
        if (results->size() > MaxGestures) Refuse("results", "more than 999 gestures");
        for (std::size_t g = 0; g < results->size(); ++g) {
            const std::string at = "results[" + std::to_string(g) + "]";
            Gesture gesture = ReadGesture((*results)[g], at, half);
            // A press on a HUD button has Window None and is refused here, and so are the two
            // buttons of the escape confirmation.
            if (gesture.Kind != GestureKind::Press || gesture.Window == WindowButton::None ||
                gesture.Window == WindowButton::EscapeOk || gesture.Window == WindowButton::EscapeCancel) {
                Refuse(at, "not a press on a result window's button");
            }
            script.Results.push_back(gesture);
        }
        std::stable_sort(script.Results.begin(), script.Results.end(),
                         [](const Gesture& a, const Gesture& b) { return a.At < b.At; });
    }
    return script;
}

}  // namespace ORV::Battle::Controllers::Testing
