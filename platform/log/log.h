#pragma once
// The engine's log: every part of the client writes its lines here at one of four levels.
// The sink is replaceable so that tests can read the lines back exactly (see LogCapture).
// Safe to call from any thread; lines reach the sink whole and one at a time.

#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view LogLevelName(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);

    // Installs a sink and returns the previous one; nullptr restores the console sink.
    static ILogSink* SetSink(ILogSink* sink);
};

// Writes lines to standard error, prefixed by their level unless it is info.
class ConsoleLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

// Drops every line: fuzz targets and benchmarks that must not flood the console.
class NullLogSink final : public ILogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

}  // namespace Platform
