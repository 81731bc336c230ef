/*
 * Sends each assignment through Parse and the reader its row names, then compares a single string,
 * which is either the value written as text or the message of the exception. Good and bad input
 * can therefore share one table.
 */
#include "platform/text/knob_assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Text {
namespace {

TEST(KnobAssignmentTest, ReadsStrictlyOrNamesWhatItCantRead) {
    struct Case {
        const char* Assignment;
        // "flag", "count" (min 1) or "number"; the value read, or the error's text.
        const char* Reader;
        std::string Expected;
    };
    // The eleven-digit count does not fit a 32-bit int, so std::stoi throws out_of_range, which
    // Count turns into its own message.
    const std::vector<Case> cases = {
        {"ads.available=1", "flag", "1"},
        {"available=yes", "flag", "available can't be yes"},
        {"late_ticks=3", "count", "3"},
        {"late_ticks=0", "count", "late_ticks can't be 0"},
        {"late_ticks=3x", "count", "late_ticks can't be 3x"},
        {"late_ticks=99999999999", "count", "late_ticks can't be 99999999999"},
        {"change_at=2.5", "number", "2.5"},
        {"change_at=", "number", "change_at can't be "},
        {"=1", "flag", "not KNOB=VALUE: =1"},
        {"available", "flag", "not KNOB=VALUE: available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Assignment);
        std::string got;
        try {
            const auto knob = KnobAssignment::Parse(c.Assignment);
            const std::string reader = c.Reader;
            if (reader == "flag") got = knob.Flag() ? "1" : "0";
            else if (reader == "count") got = std::to_string(knob.Count(1));
            else {
                got = std::to_string(knob.Number());
                // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and is trimmed
                // to "2.5". A whole number would keep its point, as in "3.".
                got.erase(got.find_last_not_of('0') + 1);
            }
        } catch (const std::invalid_argument& error) {
            got = error.what();
        }
        EXPECT_EQ(got, c.Expected);
    }
}

}  // namespace
}  // namespace Platform::Text
