/*
 * Turns rule text into Rule records and holds a recorded list of messages against them. Parse
 * splits each line into words and stores counts, senders and tolerances as unevaluated text; Check
 * works them out through ValueOf with the facts of the run, so one parsed set can serve clients
 * with different facts. A malformed line throws while parsing, whereas a broken rule becomes a
 * line in Check's result and the remaining rules are still checked.
 */
#include "battle_client/testing/trace_rules.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ORV::Battle::Controllers::Testing {

namespace {

// The numbers are those Message::Direction holds and that Check compares with. The error carries
// no line number here; Parse adds it.
int DirectionOf(const std::string& word) {
    if (word == "any") return 0;
    if (word == "sent") return 1;
    if (word == "received") return 2;
    throw std::invalid_argument("not sent, received or any: " + word);
}

// Accepts 0 to 255, the range of the byte it is stored in: "300" is refused before the cast could
// wrap it to 44.
std::uint8_t CodeOf(const std::string& word) {
    char* end = nullptr;
    const long code = std::strtol(word.c_str(), &end, 10);
    // An empty word needs its own test, because strtol then stops at the terminator just as it
    // does after a full number.
    if (word.empty() || *end != '\0' || code < 0 || code > 255) throw std::invalid_argument("not a code: " + word);
    return static_cast<std::uint8_t>(code);
}

// Multiplies the parts between the stars: "seats*rounds" with seats 4 and rounds 3 gives 12, and
// "2*rounds" gives 6. An unknown name throws, and as this runs from Check, a misspelled fact
// passes Parse.
long long ValueOf(const std::string& expression, const TraceFacts& facts) {
    long long product = 1;
    std::stringstream parts(expression);
    std::string part;
    while (std::getline(parts, part, '*')) {
        // Only plain digits count as a number. Anything else, "-1" included, is looked up as a
        // fact's name.
        if (!part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            product *= std::stoll(part);
            continue;
        }
        const auto fact = facts.find(part);
        if (fact == facts.end()) throw std::invalid_argument("no fact " + part);
        product *= fact->second;
    }
    return product;
}

}  // namespace

TraceRules TraceRules::Parse(std::string_view text) {
    TraceRules rules;
    std::stringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the rules file.
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string written = line.substr(0, line.find('#'));
        std::stringstream words(written);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        Rule rule;
        rule.Line = number;
        rule.Text = written.substr(0, written.find_last_not_of(" \t") + 1);
        std::size_t at = 0;
        // Hands out the words in turn. Everything below reads through the same position, so the
        // order of the calls is the grammar of the rule.
        const auto next = [&]() -> const std::string& {
            if (at >= w.size()) throw std::invalid_argument("line " + std::to_string(number) + ": too short");
            return w[at++];
        };
        const auto message = [&] {
            Message m;
            m.Direction = DirectionOf(next());
            std::string word = next();
            // The suffix has to go before the sender is split off: "102@2:last" becomes Last,
            // sender "2" and code 102. Split at '@' first, the sender would be "2:last".
            if (word.size() > 5 && word.compare(word.size() - 5, 5, ":last") == 0) {
                m.Last = true;
                word.resize(word.size() - 5);
            }
            if (const auto sender = word.find('@'); sender != std::string::npos) {
                m.Sender = word.substr(sender + 1);
                word.resize(sender);
            }
            m.Code = CodeOf(word);
            return m;
        };
        // Takes every word that is left, so it can only come last in a rule.
        const auto codes = [&] {
            while (at < w.size()) rule.Codes.push_back(CodeOf(w[at++]));
            if (rule.Codes.empty()) throw std::invalid_argument("line " + std::to_string(number) + ": no codes");
        };
        const auto equals = [&] {
            if (next() != "=") throw std::invalid_argument("line " + std::to_string(number) + ": '=' expected");
            rule.Value = next();
        };
        try {
            // Looks at the first word without consuming it; next() then takes it, and the kind is
            // the word after it.
            if (w[0] == "master" || w[0] == "other") rule.Only = next();
            rule.Kind = next();
            if (rule.Kind == "route") {
                // A route has exactly one code, which Check reads as Codes[0].
                rule.Codes.push_back(CodeOf(next()));
                rule.From = next();
                rule.To = next();
                if (rule.From != "master" && rule.From != "every" && rule.From != "any")
                    throw std::invalid_argument("no sender role " + rule.From);
                if (rule.To != "master" && rule.To != "all" && rule.To != "seat")
                    throw std::invalid_argument("no receivers " + rule.To);
            } else if (rule.Kind == "count") {
                rule.First = message();
                equals();
            } else if (rule.Kind == "gathered") {
                rule.First = message();
                if (next() != "before") throw std::invalid_argument("'before' expected");
                rule.Second = message();
            } else if (rule.Kind == "count-before") {
                rule.First = message();
                rule.Second = message();
                equals();
            } else if (rule.Kind == "none-after" || rule.Kind == "only-before" || rule.Kind == "sole-after") {
                rule.First = message();
                // Only the direction of Second is used by these kinds; the codes it applies to are
                // in Codes.
                rule.Second.Direction = DirectionOf(next());
                codes();
            } else if (rule.Kind == "gap") {
                rule.First = message();
                rule.Second = message();
                rule.Value = next();
                rule.Tolerance = next();
            } else {
                throw std::invalid_argument("no rule " + rule.Kind);
            }
            // Words left over make the rule invalid, so "count sent 152 = 1 2" is refused instead
            // of losing its last word.
            if (at != w.size()) throw std::invalid_argument("too long");
        } catch (const std::invalid_argument& error) {
            const std::string what = error.what();
            // Errors from next, codes and equals already name their line and pass unchanged; those
            // from DirectionOf, CodeOf and the role checks get the number added below.
            if (what.rfind("line ", 0) == 0) throw;
            throw std::invalid_argument("line " + std::to_string(number) + ": " + what);
        }
        rules._rules.push_back(std::move(rule));
    }
    return rules;
}

TraceRules TraceRules::Load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) throw std::invalid_argument("no trace rules " + path.string());
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

std::vector<std::string> TraceRules::Check(const std::vector<RoomMessage>& messages, const TraceFacts& facts) const {
    std::vector<std::string> broken;
    // An absent fact reads as 0 here, where ValueOf would throw. Without "master" among the facts,
    // the master rules are skipped and the other rules apply.
    const auto fact = [&](const char* name) {
        const auto found = facts.find(name);
        return found != facts.end() ? found->second : 0;
    };
    const auto fits = [&](const Message& m, const RoomMessage& r) {
        if (m.Direction == 1 && !r.Sent) return false;
        if (m.Direction == 2 && r.Sent) return false;
        if (r.Code != m.Code) return false;
        // The sender is worked out last, so an unknown name in it throws only once a message
        // matches in direction and code.
        return m.Sender.empty() || r.Sender == ValueOf(m.Sender, facts);
    };
    const auto inDirection = [](int direction, const RoomMessage& r) {
        // For direction 2 the comparison is false == r.Sent, which is true for received messages.
        return direction == 0 || (direction == 1) == r.Sent;
    };
    const auto has = [](const std::vector<std::uint8_t>& codes, std::uint8_t code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    // The message a rule starts from: the first (or last) that fits; messages.size() when none.
    const auto find = [&](const Message& m) {
        std::size_t found = messages.size();
        for (std::size_t i = 0; i < messages.size(); ++i) {
            if (!fits(m, messages[i])) continue;
            found = i;
            // With Last set the loop runs on, and each later match replaces the earlier one.
            if (!m.Last) break;
        }
        return found;
    };
    // With routes given, a code sent without one breaks them.
    std::set<std::uint8_t> routed;
    // Routes are collected whatever their Only says, so a code routed just for "other" still
    // counts as routed at the master.
    for (const Rule& rule : _rules)
        if (rule.Kind == "route") routed.insert(rule.Codes[0]);
    if (!routed.empty()) {
        for (const RoomMessage& r : messages)
            if (r.Sent && routed.count(r.Code) == 0) broken.push_back("no route: " + ToString(r));
    }
    for (const Rule& rule : _rules) {
        if (rule.Only == "master" && fact("master") == 0) continue;
        if (rule.Only == "other" && fact("master") != 0) continue;
        const std::string where = "rule " + std::to_string(rule.Line) + " (" + rule.Text + "): ";
        if (rule.Kind == "route") {
            for (const RoomMessage& r : messages) {
                if (!r.Sent || r.Code != rule.Codes[0]) continue;
                // "every" and "any" put no condition on the sender; only "master" is compared.
                if (rule.From == "master" && r.Sender != fact("masteractor"))
                    broken.push_back(where + ToString(r));
                // A seat is reached either as a group or as the master, hence both forms of
                // receivers are accepted for it.
                const bool to = rule.To == "master" ? r.Receivers == "master"
                                : rule.To == "all"  ? r.Receivers == "all"
                                                    : r.Receivers == "master" || r.Receivers.rfind("group ", 0) == 0;
                if (!to) broken.push_back(where + ToString(r));
            }
            continue;
        }
        if (rule.Kind == "count") {
            const auto n = std::count_if(messages.begin(), messages.end(), [&](const RoomMessage& r) { return fits(rule.First, r); });
            const long long want = ValueOf(rule.Value, facts);
            if (n != want) broken.push_back(where + std::to_string(n) + " of them");
            continue;
        }
        const std::size_t first = find(rule.First);
        if (rule.Kind == "gathered" || rule.Kind == "count-before") {
            // The two kinds write their messages in opposite order: gathered counts First up to
            // Second, count-before counts Second up to First. If the bounding message of a
            // count-before is not there, the whole record is counted.
            const std::size_t until = rule.Kind == "gathered" ? find(rule.Second) : first;
            if (until == messages.size() && rule.Kind == "gathered") {
                broken.push_back(where + "it never came");
                continue;
            }
            const Message& counted = rule.Kind == "gathered" ? rule.First : rule.Second;
            // A set, so a client that sent the code twice still counts as one.
            std::set<int> senders;
            long long n = 0;
            for (std::size_t i = 0; i < until; ++i) {
                if (!fits(counted, messages[i])) continue;
                senders.insert(messages[i].Sender);
                ++n;
            }
            if (rule.Kind == "gathered" && static_cast<long long>(senders.size()) != fact("clients"))
                broken.push_back(where + "from " + std::to_string(senders.size()) + " clients");
            if (rule.Kind == "count-before" && n != ValueOf(rule.Value, facts))
                broken.push_back(where + std::to_string(n) + " of them");
            continue;
        }
        // Nothing can follow a message that did not come, so none-after holds; the remaining kinds
        // need it and are broken.
        if (first == messages.size()) {
            if (rule.Kind != "none-after") broken.push_back(where + "it never came");
            continue;
        }
        if (rule.Kind == "none-after") {
            for (std::size_t i = first + 1; i < messages.size(); ++i) {
                if (inDirection(rule.Second.Direction, messages[i]) && has(rule.Codes, messages[i].Code))
                    broken.push_back(where + ToString(messages[i]));
            }
        } else if (rule.Kind == "only-before") {
            for (std::size_t i = 0; i < first; ++i) {
                if (inDirection(rule.Second.Direction, messages[i]) && !has(rule.Codes, messages[i].Code))
                    broken.push_back(where + ToString(messages[i]));
            }
        } else if (rule.Kind == "sole-after") {
            // Starting at the message itself is harmless, since its sender equals itself.
            for (std::size_t i = first; i < messages.size(); ++i) {
                if (inDirection(rule.Second.Direction, messages[i]) && has(rule.Codes, messages[i].Code) &&
                    messages[i].Sender != messages[first].Sender)
                    broken.push_back(where + ToString(messages[i]));
            }
        } else if (rule.Kind == "gap") {
            // The search starts after the first message, so a gap between two messages of the same
            // code does not match a message with itself.
            std::size_t i = first + 1;
            while (i < messages.size() && !fits(rule.Second, messages[i])) ++i;
            if (i == messages.size()) {
                broken.push_back(where + "the second never came");
                continue;
            }
            const long long frames = messages[i].Frame - messages[first].Frame;
            // The tolerance is inclusive: "42 2" accepts 40 to 44 frames.
            if (std::llabs(frames - ValueOf(rule.Value, facts)) > ValueOf(rule.Tolerance, facts))
                broken.push_back(where + std::to_string(frames) + " frames");
        }
    }
    return broken;
}

}  // namespace ORV::Battle::Controllers::Testing
