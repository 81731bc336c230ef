#pragma once
// Keeps a peer that sends garbage from flooding the log: the first few undecodable frames of a
// connection are logged in full, later ones are counted and reported by one summary line at most
// once a second, and whatever is still counted when the connection ends. One per connection;
// called from the transport's receive thread.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace ORV::Loader {

class UndecodableFrameLog {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Frames logged in full before the counting starts.
    static constexpr int LoggedInFull = 5;
    static constexpr std::chrono::seconds SummaryEvery{1};

    explicit UndecodableFrameLog(Clock clock = &std::chrono::steady_clock::now);
    // Writes the summary of frames counted since the last one.
    ~UndecodableFrameLog();
    UndecodableFrameLog(const UndecodableFrameLog&) = delete;
    UndecodableFrameLog& operator=(const UndecodableFrameLog&) = delete;

    // One more undecodable frame: true when its lines are to be written in full.
    bool Admit();

private:
    void Summarise();

    Clock _clock;
    std::mutex _mutex;
    int _seen = 0;
    long long _counted = 0;
    std::optional<std::chrono::steady_clock::time_point> _lastSummary;
};

}  // namespace ORV::Loader
