#include "net/api/session.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "core/env/server_time.h"
#include "platform/text/json_depth.h"

namespace ServerApi {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(std::string_view key, std::string_view what) {
    throw std::runtime_error("Session: \"" + std::string(key) + "\" " + std::string(what));
}

const Json* Find(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// A 64-bit integer sent as a string of decimal digits; a plain JSON integer is taken as well.
std::int64_t ReadDigits(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        auto raw = value.get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(INT64_MAX)) throw std::runtime_error("Cannot unmarshal type long");
        return static_cast<std::int64_t>(raw);
    }
    if (!value.is_string()) throw std::runtime_error("Cannot unmarshal type long");
    const auto& text = value.get_ref<const std::string&>();
    std::int64_t result = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::runtime_error("Cannot unmarshal type long");
    return result;
}

void Digits(const Json& object, std::string_view key, std::int64_t& field) {
    if (auto* v = Find(object, key)) field = ReadDigits(*v);
}

template <class Int>
void Integer(const Json& object, std::string_view key, Int& field) {
    auto* v = Find(object, key);
    if (!v) return;
    if (!v->is_number_integer()) Fail(key, "is not an integer");
    auto wide = v->get<std::int64_t>();
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        Fail(key, "is out of range");
    if (wide < std::numeric_limits<Int>::min() || wide > std::numeric_limits<Int>::max()) Fail(key, "is out of range");
    field = static_cast<Int>(wide);
}

void Number(const Json& object, std::string_view key, double& field) {
    auto* v = Find(object, key);
    if (!v) return;
    if (!v->is_number()) Fail(key, "is not a number");
    field = v->get<double>();
}

void Bool(const Json& object, std::string_view key, bool& field) {
    auto* v = Find(object, key);
    if (!v) return;
    if (!v->is_boolean()) Fail(key, "is not a boolean");
    field = v->get<bool>();
}

void Text(const Json& object, std::string_view key, std::string& field) {
    auto* v = Find(object, key);
    if (!v) return;
    if (!v->is_string()) Fail(key, "is not a string");
    field = v->get<std::string>();
}

void List(const Json& object, std::string_view key, std::vector<Json>& field) {
    auto* v = Find(object, key);
    if (!v) return;
    if (!v->is_array()) Fail(key, "is not an array");
    field.assign(v->begin(), v->end());
}

const Json* Object(const Json& object, std::string_view key) {
    auto* v = Find(object, key);
    if (v && !v->is_object()) Fail(key, "is not an object");
    return v;
}

}  // namespace

Session Session::FromJson(std::string_view json) {
    if (::Platform::Text::JsonTooDeep(json)) throw std::runtime_error("Session: " + ::Platform::Text::JsonTooDeepMessage());
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw std::runtime_error("Session: the answer is not a JSON object");

    Session s;
    Text(root, "error", s.Error);
    Text(root, "lang", s.Lang);
    if (auto* c = Object(root, "content")) {
        ServerApi::Content content;
        Digits(*c, "build_ts", content.BuildTs);
        Text(*c, "server_url", content.ServerUrl);
        std::string url;
        if (Find(*c, "content_url")) {
            Text(*c, "content_url", url);
            content.ContentUrl = url;
        }
        Text(*c, "config_url", content.ConfigUrl);
        List(*c, "downloadRestrictions", content.DownloadRestrictions);
        s.Content = std::move(content);
    }
    if (auto* p = Object(root, "platform")) {
        Text(*p, "appStoreURL", s.Platform.AppStoreUrl);
        Digits(*p, "minClientVersion", s.Platform.MinClientVersion);
        Digits(*p, "lastClientVersion", s.Platform.LastClientVersion);
        Text(*p, "socIcon", s.Platform.SocIcon);
        Text(*p, "socURL", s.Platform.SocUrl);
    }
    Digits(root, "uid", s.Uid);
    Digits(root, "version", s.Version);
    Digits(root, "flags", s.Flags);
    Text(root, "action", s.Action);
    if (auto* e = Object(root, "esrv")) {
        Text(*e, "host", s.Esrv.Host);
        Integer(*e, "port", s.Esrv.Port);
        Text(*e, "http", s.Esrv.Http);
        Text(*e, "key", s.Esrv.Key);
        Integer(*e, "eid", s.Esrv.Eid);
        Text(*e, "tag", s.Esrv.Tag);
        if (auto* cs = Object(*e, "connectionSettings")) {
            auto& t = s.Esrv.ConnectionSettings;
            Integer(*cs, "socketTimeout", t.SocketTimeout);
            Bool(*cs, "sentryEnabled", t.SentryEnabled);
            Integer(*cs, "transportConnectionsLimit", t.TransportConnectionsLimit);
            Integer(*cs, "httpConnectionTimout", t.HttpConnectionTimeout);
            Integer(*cs, "httpListenTimeout", t.HttpListenTimeout);
            Integer(*cs, "httpSendTimeout", t.HttpSendTimeout);
            Integer(*cs, "reconnectAttempts", t.ReconnectAttempts);
            Number(*cs, "reconnectCooldown", t.ReconnectCooldown);
            Number(*cs, "requestTimeout", t.RequestTimeout);
        }
    }
    Integer(root, "stime_offset", s.StimeOffset);
    if (auto* st = Object(root, "settings")) {
        ServerApi::Settings settings;
        List(*st, "authParams", settings.AuthParams);
        if (Find(*st, "sendLogsUrl")) {
            std::string url;
            Text(*st, "sendLogsUrl", url);
            settings.SendLogsUrl = url;
        }
        s.Settings = std::move(settings);
    }
    if (auto* links = Object(root, "socialLinks")) {
        std::vector<Json> mob;
        List(*links, "mob", mob);
        for (const auto& m : mob) s.SocialLinks.Mob.push_back(ReadDigits(m));
    }
    Bool(root, "isMaintenance", s.IsMaintenance);
    Integer(root, "maintenanceStartTime", s.TechWorksStartTimestamp);
    Integer(root, "maintenanceEndTime", s.TechWorksEndTimestamp);
    Integer(root, "currentTime", s.CurrentTime);
    return s;
}

namespace {
std::int64_t UnixNowSeconds() {
    auto now = ORV::Project::ServerTime::UtcNow();
    return (now.Ticks() - ::Platform::DateTime::UnixEpoch().Ticks()) / ::Platform::TimeSpan::TicksPerSecond;
}
}  // namespace

bool Session::TechWorksStarted() const { return TechWorksStartTimestamp < UnixNowSeconds(); }
bool Session::TechWorksFinished() const { return TechWorksEndTimestamp < UnixNowSeconds(); }

}  // namespace ServerApi
