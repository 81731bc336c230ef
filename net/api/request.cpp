/*
 * Builds and sends client API calls and hands back promises for their replies. MakeRequest posts a
 * JSON login body to the configured address and logs both directions; MakeCustomRequest puts its
 * data in the query string of a given server. Both pass callbacks to the curl helper, which
 * resolve the promise with the response text or reject it with a runtime_error.
 */
#include "net/api/request.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "net/api/auth.h"
#include "net/api/logger.h"
#include "net/http/curl_utils.h"
#include "platform/log/log.h"

namespace ServerApi {
namespace {

constexpr int RequestTimeoutMs = 10000;

// Strings and characters are put in quotes and numbers are not, so the text "5" and the number 5
// stay distinct in the query.
std::string ValueText(const Request::Value& value) {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buffer[32];
            // Seventeen significant digits let a double be read back exactly: 0.1 is written as
            // 0.10000000000000001.
            std::snprintf(buffer, sizeof buffer, "%.17g", v);
            return buffer;
        }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(char v) const { return std::string("\"") + v + "\""; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

std::string Request::PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would make c >> 4 a negative index into Hex.
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~' || c == ':';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low: a space, 0x20, becomes %20.
            out += Hex[c >> 4];
            out += Hex[c & 15];
        }
    }
    return out;
}

std::string Request::CustomRequestUrl(const std::string& action, const std::string& serverAddress, const Data& data) {
    std::string url = serverAddress + "/api/client.php?action=" + PercentEncode(action);
    // Names and values are encoded but the brackets are not: id = 5 adds &data[id]=5, and name =
    // "a" adds &data[name]=%22a%22.
    for (const auto& [key, value] : data) url += "&data[" + PercentEncode(key) + "]=" + PercentEncode(ValueText(value));
    return url;
}

std::string Request::LoginBody(const ORV::Loader::Auth& auth, const DeviceFacts& device, const std::string& lang,
                               const std::optional<nlohmann::ordered_json>& data) {
    nlohmann::ordered_json body;
    body["auth"] = auth.GetTokenData();
    body["country"] = device.Country;
    body["timezoneOffset"] = device.TimezoneOffset;
    body["lang"] = lang;
    body["version"] = device.Version;
    body["platform"] = device.PlatformName;
    body["format"] = "json";
    body["config_format"] = "a";
    // Without data the entry is left out altogether, not sent as null.
    if (data) body["data"] = *data;
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Request::GetVersion(std::string_view applicationVersion) {
    // "1.2.345" gives "345"; a version without a dot is returned whole.
    auto dot = applicationVersion.rfind('.');
    return std::string(dot == std::string_view::npos ? applicationVersion : applicationVersion.substr(dot + 1));
}

std::int64_t Request::LocalStandardUtcOffset() {
    // Sets `timezone` from the environment before it is read. Three hours east of UTC it is
    // -10800, so the result is 10800 seconds; daylight saving is not included.
    tzset();
    // `timezone` is the standard offset west of UTC.
    return -static_cast<std::int64_t>(timezone);
}

::Platform::Promises::Promise<std::string> Request::MakeRequest(const std::string& action, const std::string& lang,
                                                      const std::optional<nlohmann::ordered_json>& data) {
    ::Platform::Log::Info("MakeRequest " + action + " " + Logger::Mask(data ? data->dump() : "null"));
    ::Platform::Promises::Promise<std::string> promise;
    const std::string body = LoginBody(_auth, _device, lang, data);
    _logger.LogHttpRequestData(body, action);
    const std::string url = _auth.AuthUrl + "?format=json&action=" + PercentEncode(action);
    // The callback keeps a reference, not a copy, so the logger must outlive the pending request.
    const Logger& logger = _logger;
    _curl.SendRequest(
        url, body,
        [promise, action, &logger](std::string response) {
            // Logged before the move, which leaves response without its text.
            logger.LogHttpResponseData(response, action);
            promise.Resolve(std::move(response));
        },
        [promise](std::string error) { promise.Reject(std::runtime_error(error)); }, RequestTimeoutMs, 0);
    return promise;
}

::Platform::Promises::Promise<std::string> Request::MakeCustomRequest(const std::string& action, const std::string& serverAddress,
                                                            const Data& data) {
    ::Platform::Promises::Promise<std::string> promise;
    // The body is empty because action and data already travel in the URL.
    _curl.SendRequest(
        CustomRequestUrl(action, serverAddress, data), std::string{},
        [promise](std::string response) { promise.Resolve(std::move(response)); },
        [promise](std::string error) { promise.Reject(std::runtime_error(error)); }, RequestTimeoutMs, 0);
    return promise;
}

}  // namespace ServerApi
