/*
 * Formats request and response lines for the log and masks secret values on the way. Text that
 * parses as a JSON object or array is masked in its tree and written out again; other text goes
 * through a search for the secret names. Nesting depth is checked before parsing, since the tree
 * walk is recursive.
 */
#include "net/api/logger.h"

#include <array>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/text/json_depth.h"

namespace ServerApi {
namespace {

using Json = nlohmann::ordered_json;

// Names are compared whole and with case, so "keys" and "Key" are not secret as JSON names.
constexpr std::array<std::string_view, 5> SecretKeys{"key", "device_id", "unique_user_key", "openUdid", "deviceId"};
constexpr std::string_view Stars = "***";

bool IsSecret(std::string_view name) {
    for (auto key : SecretKeys)
        if (name == key) return true;
    return false;
}

void MaskJson(Json& value) {
    if (value.is_object()) {
        for (auto& [name, entry] : value.items()) {
            // The whole entry is replaced whatever its type, so an object under a secret name
            // vanishes with its contents instead of being walked.
            if (IsSecret(name)) entry = std::string(Stars);
            else MaskJson(entry);
        }
    } else if (value.is_array()) {
        for (auto& entry : value) MaskJson(entry);
    }
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Text that is no JSON document (a cut body, a query): masks `"name": value` and `name=value`.
std::string MaskText(std::string_view text) {
    std::string out(text);
    for (auto name : SecretKeys) {
        // The replaced value lies after the name, so at stays valid when the length of out
        // changes.
        for (std::size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + 1)) {
            bool quoted = at > 0 && out[at - 1] == '"' && at + name.size() < out.size() && out[at + name.size()] == '"';
            std::size_t pos = at + name.size() + (quoted ? 1 : 0);
            // A bare name must stand alone: in "monkey=1" the n before "key" rules the match out.
            if (!quoted && ((at > 0 && IsNameChar(out[at - 1])) || (pos < out.size() && IsNameChar(out[pos])))) continue;
            while (pos < out.size() && out[pos] == ' ') ++pos;
            if (pos >= out.size() || (out[pos] != ':' && out[pos] != '=')) continue;
            bool json = out[pos] == ':';
            ++pos;
            while (pos < out.size() && out[pos] == ' ') ++pos;
            std::size_t end = pos;
            if (json && end < out.size() && out[end] == '"') {
                // A backslash skips the character after it, so an escaped quote does not end the
                // value. In text cut right after a backslash this steps past the end, hence the
                // clamp below.
                ++end;
                while (end < out.size() && out[end] != '"') end += out[end] == '\\' ? 2 : 1;
                end = std::min(end + 1, out.size());
            } else {
                // An unquoted JSON value ends at a comma, bracket or space; a query value ends at
                // a separator such as & or #.
                const char* stops = json ? ",}] \n" : "&#; \n\"";
                while (end < out.size() && std::string_view(stops).find(out[end]) == std::string_view::npos) ++end;
            }
            // JSON values get quoted stars even when they were numbers, so 7 becomes "***".
            out.replace(pos, end - pos, json ? "\"***\"" : std::string(Stars));
        }
    }
    return out;
}

}  // namespace

std::string Logger::Mask(std::string_view text) {
    if (::Platform::Text::JsonTooDeep(text)) return MaskText(text);
    Json parsed = Json::parse(text, nullptr, false);
    // A lone JSON string or number has no names for MaskJson to find, so it is searched as text.
    if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_array())) return MaskText(text);
    MaskJson(parsed);
    // Invalid UTF-8 is replaced, because the default handler would throw while logging.
    return parsed.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Logger::Time() const {
    auto now = _clock();
    // "09:05:07" needs nine bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.Hour(), now.Minute(), now.Second());
    return buffer;
}

void Logger::LogRequest(std::string_view tag, std::string_view body, std::optional<std::string_view> info) const {
    if (!info) return;
    ::Platform::Log::Info("#" + std::string(tag) + "# [" + Time() + "] request " + std::string(*info) + ": " +
                          Mask(body));
}

void Logger::LogHttpRequestData(std::string_view body, std::optional<std::string_view> info) const {
    LogRequest("http", body, info);
}

void Logger::LogEsrvRequestData(std::string_view body, std::optional<std::string_view> info) const {
    LogRequest("esrv", body, info);
}

void Logger::LogHttpResponseData(std::string_view response, std::optional<std::string_view> info) const {
    // Too deep to walk: masked and logged as text.
    Json parsed = ::Platform::Text::JsonTooDeep(response) ? Json() : Json::parse(response, nullptr, false);
    // A response that was too deep holds a null value here, so it fails is_object and takes the
    // text path, as arrays do.
    if (!parsed.is_discarded() && parsed.is_object()) {
        if (!info) return;
        auto err = parsed.find("err");
        // Only a non-empty string counts as an error; a numeric err or "" leaves the line at Info.
        bool error = err != parsed.end() && err->is_string() && !err->get_ref<const std::string&>().empty();
        MaskJson(parsed);
        ::Platform::Log::Write(error ? ::Platform::LogLevel::Error : ::Platform::LogLevel::Info,
                               "#http# [" + Time() + "] Response " + std::string(*info) + ": " +
                                   parsed.dump(4, ' ', false, Json::error_handler_t::replace));
        return;
    }
    ::Platform::Log::Info("#http# [" + Time() + "] Response " + std::string(info.value_or("")) + ": " +
                          MaskText(response));
}

}  // namespace ServerApi
