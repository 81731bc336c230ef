#pragma once
// The login answer of the client API as the client keeps it: who the player is, where content
// and the event server are, how to connect, which client versions are allowed, the maintenance
// window. Read once per login by SessionManager; every key is optional, unknown keys are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ServerApi {

struct Content {
    std::int64_t BuildTs = 0;
    std::string ServerUrl;
    std::optional<std::string> ContentUrl;
    std::string ConfigUrl;
    std::vector<nlohmann::ordered_json> DownloadRestrictions;
};

struct ConnectionSettings {
    std::int64_t SocketTimeout = 0;
    bool SentryEnabled = false;
    std::int32_t TransportConnectionsLimit = 0;
    std::int32_t HttpConnectionTimeout = 0;
    std::int32_t HttpListenTimeout = 0;
    std::int32_t HttpSendTimeout = 0;
    std::int32_t ReconnectAttempts = 0;
    double ReconnectCooldown = 0;
    // Seconds; 0 = none.
    double RequestTimeout = 0;
};

struct Esrv {
    std::string Host;
    std::int64_t Port = 0;
    std::string Http;
    std::string Key;
    std::int64_t Eid = 0;
    std::string Tag;
    ServerApi::ConnectionSettings ConnectionSettings;
};

struct Platform {
    std::string AppStoreUrl;
    std::int64_t MinClientVersion = 0;
    std::int64_t LastClientVersion = 0;
    std::string SocIcon;
    std::string SocUrl;
};

struct Settings {
    std::vector<nlohmann::ordered_json> AuthParams;
    std::optional<std::string> SendLogsUrl;
};

struct SocialLinks {
    std::vector<std::int64_t> Mob;
};

class Session {
public:
    std::string Error;
    std::string Lang;
    std::optional<ServerApi::Content> Content;
    ServerApi::Platform Platform;
    std::int64_t Uid = 0;
    std::int64_t Version = 0;
    std::int64_t Flags = 0;
    std::string Action;
    ServerApi::Esrv Esrv;
    std::int64_t StimeOffset = 0;
    std::optional<ServerApi::Settings> Settings;
    ServerApi::SocialLinks SocialLinks;
    bool IsMaintenance = false;
    std::int64_t TechWorksStartTimestamp = 0;
    std::int64_t TechWorksEndTimestamp = 0;
    std::int64_t CurrentTime = 0;

    // Throws std::runtime_error on text that is not a JSON object or on a field of the wrong
    // type; a digits field that is not an integer gives "Cannot unmarshal type long".
    static Session FromJson(std::string_view json);

    // The window's bounds against the server clock's now in whole unix seconds.
    bool TechWorksStarted() const;
    bool TechWorksFinished() const;
};

}  // namespace ServerApi
