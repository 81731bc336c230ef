/*
 * Holds the non-template helpers of the field kinds: text and date conversion, list and key
 * reading, and the two errors that stop a file. Unusable dates and keys become fixed fallback
 * values instead of errors.
 */
#include "data/content/content_fields.h"

#include <charconv>
#include <climits>
#include <stdexcept>

namespace ORV::Data::Schema {

std::string ReplaceLineBreaks(std::string text) {
    // Looks for a backslash followed by the letter n, two characters, and not for a real line
    // break. Text without one is returned unchanged.
    std::size_t at = text.find("\\n");
    if (at == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find("\\n", from)) {
        out.append(text, from, at - from);
        out.push_back('\n');
        // Steps over both characters of the pair.
        from = at + 2;
    }
    out.append(text, from, std::string::npos);
    return out;
}

Platform::DateTime DateFromSeconds(double seconds) {
    const Platform::DateTime epoch = Platform::DateTime::UnixEpoch();
    // A date the calendar can't hold is content nobody meant; it reads as the default.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 2.5e11) return epoch;
    // The bound above is coarse; a value within it that the calendar still refuses also gives the
    // epoch.
    try {
        return epoch.AddSeconds(seconds);
    } catch (const std::out_of_range&) {
        return epoch;
    }
}

double SecondsOfDate(Platform::DateTime date) { return (date - Platform::DateTime::UnixEpoch()).TotalSeconds(); }

std::vector<Amf> ListElements(const Amf& value) {
    // A single value that is no array reads as an empty list.
    if (!value.IsArray() || value.IsEmpty()) return {};
    return value.ToList();
}

std::int32_t MapKeyToInt(std::string_view key) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must be a number: "-3" gives -3, while "12a" and an empty key give INT_MIN.
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) return INT_MIN;
    return value;
}

void ThrowDuplicateKey(std::string_view field, std::string_view key) {
    throw ContentError("Repeated key \"" + std::string(key) + "\" in map " + std::string(field));
}

void ThrowKeyedIdList(std::string_view field) {
    throw ContentError("Id list " + std::string(field) + " is written with keys");
}

}  // namespace ORV::Data::Schema
