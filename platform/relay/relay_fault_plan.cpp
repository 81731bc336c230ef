/*
 * Keeps fault settings as text by name and turns them into numbers only when they are read. A
 * single mutex guards the map and the change counter together, so each edit and its new generation
 * appear as one step.
 */
#include "platform/relay/relay_fault_plan.h"

#include <stdexcept>

namespace Platform::Relay {

void RelayFaultPlan::Set(const std::string& knob, const std::string& value) {
    std::lock_guard lock(_mutex);
    _knobs[knob] = value;
    ++_generation;
}

void RelayFaultPlan::Unset(const std::string& knob) {
    std::lock_guard lock(_mutex);
    _knobs.erase(knob);
    ++_generation;
}

void RelayFaultPlan::Clear() {
    std::lock_guard lock(_mutex);
    _knobs.clear();
    ++_generation;
}

void RelayFaultPlan::Apply(const std::string& assignment) {
    const auto equals = assignment.find('=');
    const std::string knob = assignment.substr(0, equals);
    if (knob.empty()) throw std::invalid_argument("a fault knob needs a name: " + assignment);
    // "relay.drop=5" stores "5", a bare "relay.switch_first" stores "1", and "x=" stores an empty
    // text that Has reports but Int cannot parse.
    Set(knob, equals == std::string::npos ? std::string("1") : assignment.substr(equals + 1));
}

long long RelayFaultPlan::Int(const std::string& knob, long long fallback) const {
    std::lock_guard lock(_mutex);
    const auto found = _knobs.find(knob);
    if (found == _knobs.end()) return fallback;
    try {
        // Leading digits are enough: "12ms" reads as 12, while "abc" or a number out of range
        // throws and gives the fallback.
        return std::stoll(found->second);
    } catch (const std::exception&) {
        return fallback;
    }
}

bool RelayFaultPlan::Has(const std::string& knob) const {
    std::lock_guard lock(_mutex);
    return _knobs.count(knob) != 0;
}

std::uint64_t RelayFaultPlan::Generation() const {
    std::lock_guard lock(_mutex);
    return _generation;
}

}  // namespace Platform::Relay
