/*
 * Parse splits at the first '=', so a value may itself contain '=' or be empty. The readers
 * convert the stored text only when called.
 */
#include "platform/text/knob_assignment.h"

namespace Platform::Text {

KnobAssignment KnobAssignment::Parse(const std::string& assignment) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) throw std::invalid_argument("not KNOB=VALUE: " + assignment);
    return {assignment.substr(0, equals), assignment.substr(equals + 1)};
}

bool KnobAssignment::Flag() const {
    if (Value != "0" && Value != "1") throw Bad();
    return Value == "1";
}

int KnobAssignment::Count(int min) const {
    try {
        std::size_t used = 0;
        const int count = std::stoi(Value, &used);
        // std::stoi stops at the first character it can't use: "3x" reads 3 with used at 1 of 2,
        // and falls through to the throw.
        if (used == Value.size() && count >= min) return count;
    } catch (const std::logic_error&) {
    }
    throw Bad();
}

double KnobAssignment::Number() const {
    try {
        std::size_t used = 0;
        const double number = std::stod(Value, &used);
        if (used == Value.size()) return number;
    } catch (const std::logic_error&) {
    }
    throw Bad();
}

}  // namespace Platform::Text
