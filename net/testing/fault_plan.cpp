/*
 * Holds the knobs as a map of names to text, guarded by one mutex, and converts them to numbers
 * only when read. Each change edits the map inside its own locked block and calls Changed after
 * that block ends. Changed locks the same non-recursive mutex, so calling it inside the block
 * would deadlock.
 */
#include "net/testing/fault_plan.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Modules::ServerConnection::Testing {

void FaultPlan::Set(const std::string& knob, const std::string& value) {
    {
        std::lock_guard lock(_mutex);
        _knobs[knob] = value;
    }
    Changed();
}

void FaultPlan::Unset(const std::string& knob) {
    {
        std::lock_guard lock(_mutex);
        _knobs.erase(knob);
    }
    Changed();
}

void FaultPlan::Clear() {
    {
        std::lock_guard lock(_mutex);
        _knobs.clear();
    }
    Changed();
}

void FaultPlan::Apply(const std::string& assignment) {
    const auto equals = assignment.find('=');
    // Without '=' the position is npos and the whole text is the name. Only the first '=' splits,
    // so "a=b=c" sets a to "b=c".
    const std::string knob = assignment.substr(0, equals);
    if (knob.empty()) throw std::invalid_argument(std::string("fault without a name: ").append(assignment));
    Set(knob, equals == std::string::npos ? "1" : assignment.substr(equals + 1));
}

void FaultPlan::ApplyJson(const std::string& json) {
    // Bad JSON or a non-object throws before the lock, leaving the knobs as they were. A good
    // object is merged under one lock and announced once.
    const auto object = nlohmann::json::parse(json);
    if (!object.is_object()) throw std::invalid_argument("faults must be a JSON object");
    {
        std::lock_guard lock(_mutex);
        for (auto at = object.begin(); at != object.end(); ++at) {
            const std::string& knob = at.key();
            const auto& value = at.value();
            if (value.is_null()) _knobs.erase(knob);
            else if (value.is_string()) _knobs[knob] = value.get<std::string>();
            else if (value.is_boolean()) _knobs[knob] = std::string(1, value.get<bool>() ? '1' : '0');
            else _knobs[knob] = value.dump();
        }
    }
    Changed();
}

long long FaultPlan::Int(const std::string& knob, long long fallback) const {
    std::lock_guard lock(_mutex);
    const auto found = _knobs.find(knob);
    if (found == _knobs.end()) return fallback;
    try {
        // stoll stops at the first character that doesn't fit, so "7x" gives 7. Text with no
        // leading number, or one out of range, gives the fallback.
        return std::stoll(found->second);
    } catch (const std::exception&) {
        return fallback;
    }
}

std::string FaultPlan::Text(const std::string& knob) const {
    std::lock_guard lock(_mutex);
    const auto found = _knobs.find(knob);
    return found == _knobs.end() ? std::string() : found->second;
}

std::map<std::string, std::string> FaultPlan::Knobs() const {
    std::lock_guard lock(_mutex);
    return _knobs;
}

void FaultPlan::OnChange(std::function<void()> listener) {
    std::lock_guard lock(_mutex);
    _listeners.push_back(std::move(listener));
}

void FaultPlan::Changed() {
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(_mutex);
        // Listeners run from a copy with the mutex free, so they can read the plan again, as
        // GameServer::WriteManifests does.
        listeners = _listeners;
    }
    for (const auto& listener : listeners) listener();
}

}  // namespace Modules::ServerConnection::Testing
