#pragma once
// The live fault knobs of the loopback peers, by name ("tcp.split", "http.status"...), changed
// while the peers run: from a test, from the command line of tools/net_peer, or through
// POST /_peer/faults. An absent knob is off. Safe from any thread; listeners hear of changes.
//
// TCP: tcp.refuse, tcp.blackhole (the port stops answering connects), tcp.drop_after=N (close
// after N frames, unanswered), tcp.delay_ms, tcp.split=N (replies written N bytes at a time),
// tcp.garbage, tcp.oversized, tcp.negative (a declared length of 2 MiB or 0xFFFFFFF0),
// tcp.bad_zlib, tcp.wrong_u (a packed reply with a damaged stream or a wrong unpacked length),
// tcp.slow_read_ms (a pause before reading each request), tcp.silence (no replies),
// tcp.pack_above=N (replies longer than N bytes go packed).
// HTTP: http.status=N (with http.location for 3xx), http.delay_ms, http.silence (polls held
// until they time out), http.hold_ms (how long an empty poll is held), http.truncate,
// http.alter (the body cut in half or one byte flipped), http.slow_ms (one byte per pause),
// http.huge=N (a body of N bytes), http.pack_above=N. The HTTPS peer reads the same knobs
// under "https.".

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Modules::ServerConnection::Testing {

class FaultPlan {
public:
    void Set(const std::string& knob, const std::string& value);
    void Set(const std::string& knob, long long value) { Set(knob, std::to_string(value)); }
    void Unset(const std::string& knob);
    void Clear();
    // "knob=value" (a bare "knob" means 1); throws std::invalid_argument on an empty name.
    void Apply(const std::string& assignment);
    // A JSON object of knobs and values; null unsets.
    void ApplyJson(const std::string& json);

    long long Int(const std::string& knob, long long fallback = 0) const;
    std::string Text(const std::string& knob) const;
    bool On(const std::string& knob) const { return Int(knob) != 0; }
    std::map<std::string, std::string> Knobs() const;

    // Called after every change, on the changing thread.
    void OnChange(std::function<void()> listener);

private:
    void Changed();

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _knobs;
    std::vector<std::function<void()>> _listeners;
};

}  // namespace Modules::ServerConnection::Testing
