/*
 * Runs small rule texts against one fixed list of messages and checks whether they hold, then
 * checks that malformed rules throw and name their line. All rule cases share that list and one
 * set of facts, so a change to either shifts the expected counts and gaps.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle_client/testing/trace_rules.h"

namespace ORV::Battle::Controllers::Testing {
namespace {

// The frame may be left at 0 because only gap rules read it.
RoomMessage Sent(std::uint8_t code, int sender, std::string to, std::int64_t frame = 0) {
    return {true, code, sender, std::move(to), frame, 0};
}
// Route rules skip received messages, so the receivers text given here is not judged by them.
RoomMessage Got(std::uint8_t code, int sender, std::int64_t frame = 0) { return {false, code, sender, "self", frame, 0}; }

// A master's short battle: two announcements, its start, a round and the end 42 frames later.
const std::vector<RoomMessage> Battle = {
    Sent(152, 1, "all"), Got(152, 1), Got(152, 2), Sent(101, 1, "master"), Got(101, 1),
    Sent(157, 1, "all"), Got(157, 1),  Sent(102, 1, "master", 100), Got(102, 1, 100), Sent(103, 1, "master", 142),
    Got(103, 1, 142),
};

TEST(TraceRules, EachKindOfRuleHoldsOrNamesWhatBreaksIt) {
    // "two" is there so that a count can be written as a name. With "master" at 1, the rules
    // marked "other" are skipped.
    const TraceFacts facts = {{"clients", 2}, {"rounds", 1}, {"master", 1}, {"masteractor", 1}, {"two", 2}};
    struct Case {
        const char* Rule;
        bool Holds;
    };
    // The last 102 sent is at frame 100 and 103 at 142, so that gap of 42 holds; from 101 at frame
    // 0 it is 142 and breaks. "other count sent 103 = 5" holds only because it is skipped.
    const std::vector<Case> cases = {
        {"route 152 every all\nroute 101 master seat\nroute 157 master all\nroute 102 master seat\nroute 103 master seat", true},
        {"route 152 every all\nroute 101 master all\nroute 157 master all\nroute 102 master seat\nroute 103 master seat", false},
        // With routes given, every sent code needs one.
        {"route 152 every all", false},
        {"count received 152 = two", true},
        {"count received 152 = rounds", false},
        {"count received 152@2 = 1", true},
        {"gathered received 152 before received 101", true},
        {"gathered received 152 before received 151", false},
        {"count-before received 103 received 102 = rounds", true},
        {"count-before received 101 received 102 = 1", false},
        {"none-after received 103 any 157 102", true},
        {"none-after received 101 received 157", false},
        {"only-before received 101 received 152", true},
        {"only-before received 102 received 152", false},
        {"sole-after received 157 received 102 103", true},
        {"gap sent 102:last sent 103 42 2", true},
        {"gap sent 101 sent 103 42 2", false},
        {"other count sent 103 = 5", true},
        {"master count sent 103 = 5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rule);
        const auto broken = TraceRules::Parse(c.Rule).Check(Battle, facts);
        EXPECT_EQ(broken.empty(), c.Holds) << (broken.empty() ? "" : broken[0]);
    }
}

TEST(TraceRules, ARuleThatDoesNotParseNamesItsLine) {
    for (const char* text : {"# fine\nroute 300 any all", "count sent 152 1", "gap sent 102 sent 103 42", "count sent 152 = 1 2",
                             "shout 152", "route 1 bots all", "none-after sent 102 sent"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TraceRules::Parse(text), std::invalid_argument);
    }
    try {
        TraceRules::Parse("count sent 152 = 1\n\ncount sideways 152 = 1");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()).rfind("line 3:", 0), 0u) << error.what();
    }
}

}  // namespace
}  // namespace ORV::Battle::Controllers::Testing
