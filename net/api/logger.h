#pragma once
// The request and response lines of the client API and of event-server commands. Secrets never
// reach the log: the event-server key and the player's open id are masked wherever they sit in
// a JSON text, and in text that is not JSON by a plain search for their names.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/date_time.h"

namespace ServerApi {

class Logger {
public:
    // The local time of the lines; injected so that tests see fixed texts.
    using LocalClock = std::function<::Platform::DateTime()>;

    explicit Logger(LocalClock clock = &::Platform::DateTime::Now) : _clock(std::move(clock)) {}

    // Nothing is logged when info is none.
    void LogHttpRequestData(std::string_view body, std::optional<std::string_view> info) const;
    void LogEsrvRequestData(std::string_view body, std::optional<std::string_view> info) const;
    void LogHttpResponseData(std::string_view response, std::optional<std::string_view> info) const;

    // The text with the value of every secret entry replaced by asterisks.
    static std::string Mask(std::string_view text);

private:
    std::string Time() const;
    void LogRequest(std::string_view tag, std::string_view body, std::optional<std::string_view> info) const;

    LocalClock _clock;
};

}  // namespace ServerApi
