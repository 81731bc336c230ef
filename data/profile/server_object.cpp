/*
 * Parses a server object's key into an id and its seconds into a time, turning failure into an
 * empty result or the minimum time.
 */
#include "data/profile/server_object.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "core/utils/time_utils.h"
#include "platform/log/log.h"

namespace ORV::Data {

std::optional<std::int32_t> KeyId(const Amf::Item& item) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(item.Key.data(), item.Key.data() + item.Key.size(), id);
    // The end check rejects trailing text: "12a" parses as 12 but stops one character early.
    if (!item.HasKey || error != std::errc() || end != item.Key.data() + item.Key.size()) return std::nullopt;
    return id;
}

Platform::DateTime UnixTimeOrMin(double seconds) {
    try {
        return Project::Utils::CreateFromUnixTime(seconds);
    } catch (const std::out_of_range&) {
        Platform::Log::Warning("Server time out of range: " + std::to_string(seconds));
        return Platform::DateTime();
    }
}

}  // namespace ORV::Data
