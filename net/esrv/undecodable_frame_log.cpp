/*
 * Passes the first LoggedInFull frames and counts the rest; Admit and the destructor take _mutex,
 * and Summarise relies on its caller holding it.
 */
#include "net/esrv/undecodable_frame_log.h"

#include <string>

#include "platform/log/log.h"

namespace ORV::Loader {

UndecodableFrameLog::UndecodableFrameLog(Clock clock) : _clock(std::move(clock)) {}

UndecodableFrameLog::~UndecodableFrameLog() {
    std::lock_guard lock(_mutex);
    Summarise();
}

bool UndecodableFrameLog::Admit() {
    std::lock_guard lock(_mutex);
    if (_seen < LoggedInFull) {
        ++_seen;
        return true;
    }
    ++_counted;
    const auto now = _clock();
    // The window of the first summary starts with the first frame counted.
    if (!_lastSummary) _lastSummary = now;
    // Tested only when a frame arrives: after a flood stops, its remaining count waits for the
    // next frame or the destructor.
    if (now - *_lastSummary >= SummaryEvery) {
        Summarise();
        _lastSummary = now;
    }
    return false;
}

void UndecodableFrameLog::Summarise() {
    if (_counted == 0) return;
    Platform::Log::Error("#esrv# " + std::to_string(_counted) + " more undecodable frames not logged");
    _counted = 0;
}

}  // namespace ORV::Loader
