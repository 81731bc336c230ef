/*
 * Sends a line to the calling thread's innermost HeldLogLines if there is one, otherwise to the
 * current sink under one process-wide mutex. A held line comes back through Log::Write when its
 * holder releases it.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <mutex>

#include "platform/log/held_lines.h"

namespace Platform {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

ConsoleLogSink& DefaultSink() {
    static ConsoleLogSink sink;
    return sink;
}

// A function-local static is set up on first use, so logging works even during static
// initialisation.
ILogSink*& CurrentSink() {
    static ILogSink* sink = &DefaultSink();
    return sink;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (HeldLogLines* held = HeldLogLines::Current()) {
        held->Hold(level, text);
        return;
    }
    // Held across the sink's Write, so a sink must not log or call SetSink from there: the mutex
    // is not recursive.
    std::lock_guard lock(SinkMutex());
    CurrentSink()->Write(level, text);
}

ILogSink* Log::SetSink(ILogSink* sink) {
    std::lock_guard lock(SinkMutex());
    // Taking the lock waits out a write in progress, so once this returns no thread is still
    // inside the previous sink.
    ILogSink* previous = CurrentSink();
    CurrentSink() = sink != nullptr ? sink : &DefaultSink();
    return previous;
}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info) {
        // The precision bounds the read, as a string_view need not end in a null.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
        auto name = LogLevelName(level);
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
}

}  // namespace Platform
