/*
 * A sink that installs itself for its lifetime and guards its lines with its own mutex. Nested
 * captures must end in reverse order, since each reinstalls the sink it found.
 */
#include "platform/log/log_capture.h"

namespace Platform {

// _previous is declared last, so the mutex and the line list exist before SetSink exposes this
// object to other threads.
LogCapture::LogCapture() : _previous(Log::SetSink(this)) {}

LogCapture::~LogCapture() { Log::SetSink(_previous); }

void LogCapture::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    // Copied under the lock, so other threads may keep logging while the caller reads.
    return _lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        if (line.Level == level) texts.push_back(line.Text);
    }
    return texts;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    texts.reserve(_lines.size());
    for (const auto& line : _lines) texts.push_back(line.Text);
    return texts;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace Platform
