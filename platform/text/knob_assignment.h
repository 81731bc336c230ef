#pragma once
// One "KNOB=VALUE" of a stand-in SDK's knobs (a test's or "--sdk=KNOB=VALUE"), read strictly:
// every reader throws std::invalid_argument naming the knob and the value it can't read.

#include <stdexcept>
#include <string>

namespace Platform::Text {

struct KnobAssignment {
    std::string Knob;
    std::string Value;

    // Throws when there is no "=" or no knob name.
    static KnobAssignment Parse(const std::string& assignment);

    std::invalid_argument Bad() const { return std::invalid_argument(Knob + " can't be " + Value); }
    std::invalid_argument Unknown() const { return std::invalid_argument("no knob " + Knob); }
    // "0" or "1".
    bool Flag() const;
    // A whole number of at least `min`.
    int Count(int min) const;
    double Number() const;
};

}  // namespace Platform::Text
