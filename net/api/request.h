#pragma once
// Requests to the client API: the login-style POST whose JSON body says who and where the
// player is, and the account actions whose data travels in the query. Answers come back on the
// main thread as promises of the response text.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/promise/promise.h"

namespace ORV::Loader {
class Auth;
}
namespace ServerSide {
class CurlUtils;
}

namespace ServerApi {

class Logger;

// What the login body says about the device, apart from the player.
struct DeviceFacts {
    std::string Country;
    // The standard offset of the local zone from UTC in seconds, daylight saving not applied.
    std::int64_t TimezoneOffset = 0;
    std::string Version;
    std::string PlatformName;
};

class Request {
public:
    // One value of an account action's data: a text or a character is sent inside double quotes.
    using Value = std::variant<std::int64_t, double, std::string, char>;
    using Data = std::vector<std::pair<std::string, Value>>;

    Request(const ORV::Loader::Auth& auth, ServerSide::CurlUtils& curl, const Logger& logger, DeviceFacts device)
        : _auth(auth), _curl(curl), _logger(logger), _device(std::move(device)) {}

    ::Platform::Promises::Promise<std::string> MakeRequest(const std::string& action, const std::string& lang,
                                                 const std::optional<nlohmann::ordered_json>& data);
    ::Platform::Promises::Promise<std::string> MakeCustomRequest(const std::string& action, const std::string& serverAddress,
                                                       const Data& data);

    // The login body, compact, keys in the server's order.
    static std::string LoginBody(const ORV::Loader::Auth& auth, const DeviceFacts& device, const std::string& lang,
                                 const std::optional<nlohmann::ordered_json>& data);
    // serverAddress + "/api/client.php?action=" + action + "&data[key]=value"...; keys and values
    // percent-encoded, so that no value can add a parameter of its own.
    static std::string CustomRequestUrl(const std::string& action, const std::string& serverAddress, const Data& data);
    static std::string PercentEncode(std::string_view text);

    // The text after the last "." (all of it without one).
    static std::string GetVersion(std::string_view applicationVersion);
    // The local zone's standard offset from UTC in seconds (TZ as the C library reads it).
    static std::int64_t LocalStandardUtcOffset();

private:
    const ORV::Loader::Auth& _auth;
    ServerSide::CurlUtils& _curl;
    const Logger& _logger;
    DeviceFacts _device;
};

}  // namespace ServerApi
