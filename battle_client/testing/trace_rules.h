#pragma once
// A room's expected exchange written as data: rules, one a line, checked against one client's
// recorded messages (RoomMessageRecorder). '#' starts a comment. A number is a whole number or a
// fact's name (the test gives them: seats, rounds, ...), a product of them allowed ("seats*rounds").
// DIR is sent, received or any; a message is CODE, CODE@N (from actor N) or CODE:last (its last).
//   route CODE master|every|any master|all|seat  who may send the code and where it goes
//   count DIR MESSAGE = N                       that many such messages
//   gathered DIR CODE before DIR MESSAGE        at the first MESSAGE (which must come), CODE came
//                                               from every client ("clients" of the facts)
//   count-before DIR MESSAGE DIR CODE = N       before the first MESSAGE, that many CODE
//   none-after DIR MESSAGE DIR CODE...          after MESSAGE none of the codes
//   only-before DIR MESSAGE DIR CODE...         before MESSAGE (which must come) only the codes
//   sole-after DIR MESSAGE DIR CODE...          after MESSAGE (which must come) the codes come
//                                               from its sender alone
//   gap DIR MESSAGE DIR CODE FRAMES TOLERANCE   the first CODE after MESSAGE comes FRAMES frames
//                                               later, give or take TOLERANCE
// A rule may start with "master" (it holds at the client that is master: the fact "master" is
// 1) or "other" (at the other clients). A route's master is the fact "masteractor".

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle_client/testing/room_message_recorder.h"

namespace ORV::Battle::Controllers::Testing {

using TraceFacts = std::map<std::string, long long>;

class TraceRules {
public:
    // Throws std::invalid_argument naming the line of a rule that does not parse.
    static TraceRules Parse(std::string_view text);
    // A rules file (the battle's are in battle_client/testing/traces/).
    static TraceRules Load(const std::filesystem::path& path);

    // Every rule the messages break, as a line each; empty when they keep them all.
    std::vector<std::string> Check(const std::vector<RoomMessage>& messages, const TraceFacts& facts) const;

private:
    struct Message {
        int Direction = 0;  // 0 any, 1 sent, 2 received
        std::uint8_t Code = 0;
        std::string Sender;  // a number or a fact; empty: anyone
        bool Last = false;
    };
    struct Rule {
        int Line = 0;
        std::string Text;
        std::string Kind;
        std::string Only;  // "master", "other" or empty
        Message First;
        Message Second;
        std::vector<std::uint8_t> Codes;
        std::string Value;
        std::string Tolerance;
        std::string From, To;
    };
    std::vector<Rule> _rules;
};

}  // namespace ORV::Battle::Controllers::Testing
