#pragma once
// Test helper: while alive, every log line is recorded here instead of reaching the console,
// so a test can assert the exact texts and levels. Restores the previous sink when destroyed.

#include <mutex>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace Platform {

struct LogLine {
    LogLevel Level;
    std::string Text;
    bool operator==(const LogLine&) const = default;
};

class LogCapture final : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    std::vector<LogLine> Lines() const;
    // The texts of the lines at one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    // The texts of all lines, in order.
    std::vector<std::string> Texts() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    ILogSink* _previous;
};

}  // namespace Platform
