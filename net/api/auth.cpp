/*
 * Builds the client API address from the command line or build settings, and the JSON that
 * identifies the player in a login request.
 */
#include "net/api/auth.h"

namespace ORV::Loader {

std::string Auth::ResolveAuthUrl(std::span<const std::string> arguments, std::string_view buildSettingsUrl) {
    constexpr std::string_view prefix = "--auth-host=";
    std::optional<std::string> host;
    // No break here, so a later argument replaces an earlier one; "--auth-host=" with nothing
    // after it still counts as given.
    for (const auto& argument : arguments)
        if (argument.starts_with(prefix)) host = argument.substr(prefix.size());
    if (host) return *host + std::string(AuthPath);
    return std::string(buildSettingsUrl);
}

nlohmann::ordered_json Auth::GetTokenData() const {
    nlohmann::ordered_json mob;
    mob["device_id"] = OpenUdid;
    mob["unique_user_key"] = OpenUdid;
    nlohmann::ordered_json token;
    token["mob"] = std::move(mob);
    return token;
}

}  // namespace ORV::Loader
