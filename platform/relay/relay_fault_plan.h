#pragma once
// Live fault knobs of the relay clients, by name, changed while the clients run; both relays
// honour them. An absent knob is off. Safe from any thread.
//
// relay.drop=P (percent of published envelopes lost, the same ones for every reader),
// relay.drop_code=C (every event with code C lost), relay.delay_ms, relay.jitter_ms (a sender's
// envelopes reach the room late, in their order), relay.duplicate=N (every Nth envelope
// published twice), relay.kill=ACTOR (that client stops publishing, heartbeats and reading at
// once, like a crashed process), relay.freeze_ms=N (a client stops reading and heartbeats for
// N ms from the change, like an app in the background; relay.freeze_actor=ACTOR limits it to
// one client), relay.clock_offset_ms (added to the server time a client reads),
// relay.switch_first (a leaver's master switch is told before its leave, not after).

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Platform::Relay {

class RelayFaultPlan {
public:
    void Set(const std::string& knob, const std::string& value);
    void Set(const std::string& knob, long long value) { Set(knob, std::to_string(value)); }
    void Unset(const std::string& knob);
    void Clear();
    // "knob=value" (a bare "knob" means 1); throws std::invalid_argument on an empty name.
    void Apply(const std::string& assignment);

    long long Int(const std::string& knob, long long fallback = 0) const;
    bool Has(const std::string& knob) const;
    // Counts the changes, so that a client acts once on a one-shot knob.
    std::uint64_t Generation() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _knobs;
    std::uint64_t _generation = 0;
};

}  // namespace Platform::Relay
