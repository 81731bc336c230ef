#pragma once
// Where the client API and the content are, and who the player is: written by the loader and
// by SessionManager on the main thread, read by requests and the content worker. One per client.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ORV::Loader {

class Auth {
public:
    static constexpr std::string_view AuthPath = "/api/client.php";

    // The client API's address: the last "--auth-host=" argument followed by AuthPath, or,
    // without one, the build settings' address.
    static std::string ResolveAuthUrl(std::span<const std::string> arguments, std::string_view buildSettingsUrl);

    std::string AuthUrl;
    // None until a session names one; readers fall back to the build flavour's.
    std::optional<std::string> LogsUploadUrl;
    std::string OpenUdid;
    std::string ContentUrl;

    // {"mob": {"device_id": OpenUdid, "unique_user_key": OpenUdid}}
    nlohmann::ordered_json GetTokenData() const;
};

}  // namespace ORV::Loader
