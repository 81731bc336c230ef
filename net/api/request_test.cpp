#include "net/api/request.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "net/api/auth.h"
#include "net/api/logger.h"
#include "net/http/curl_utils.h"
#include "net/testing/peer_test.h"
#include "platform/log/log_capture.h"

namespace ServerApi {
namespace {

TEST(RequestUrlTest, CustomRequestsEncodeKeysAndValues) {
    struct Case {
        Request::Data Data;
        const char* Expected;
    };
    const Case cases[] = {
        {{}, "https://s/api/client.php?action=User:presets"},
        {{{"uid", std::int64_t{42}}}, "https://s/api/client.php?action=User:presets&data[uid]=42"},
        {{{"uid", std::int64_t{42}}, {"preset_id", std::int64_t{-3}}},
         "https://s/api/client.php?action=User:presets&data[uid]=42&data[preset_id]=-3"},
        {{{"name", std::string("a&b=c#d")}}, "https://s/api/client.php?action=User:presets&data[name]=%22a%26b%3Dc%23d%22"},
        {{{"k]&x", 'c'}}, "https://s/api/client.php?action=User:presets&data[k%5D%26x]=%22c%22"},
        {{{"f", 0.5}}, "https://s/api/client.php?action=User:presets&data[f]=0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Request::CustomRequestUrl("User:presets", "https://s", c.Data), c.Expected);
}

TEST(RequestUrlTest, VersionIsTheTextAfterTheLastDot) {
    EXPECT_EQ(Request::GetVersion("1.2.345"), "345");
    EXPECT_EQ(Request::GetVersion("345"), "345");
    EXPECT_EQ(Request::GetVersion("1."), "");
}

TEST(RequestUrlTest, TheStandardOffsetOfTheLocalZoneIgnoresDaylightSaving) {
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    setenv("TZ", "<-0330>3:30", 1);
    EXPECT_EQ(Request::LocalStandardUtcOffset(), -12600);
    setenv("TZ", "MSK-3", 1);
    EXPECT_EQ(Request::LocalStandardUtcOffset(), 10800);
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    EXPECT_EQ(Request::LocalStandardUtcOffset(), 3600);
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST(RequestUrlTest, TheLoginBodyNamesThePlayerAndDeviceInOrder) {
    ORV::Loader::Auth auth;
    auth.OpenUdid = "U1";
    DeviceFacts device{"DE", -12600, "345", "linux"};
    EXPECT_EQ(Request::LoginBody(auth, device, "en", std::nullopt),
              R"({"auth":{"mob":{"device_id":"U1","unique_user_key":"U1"}},"country":"DE","timezoneOffset":-12600,)"
              R"("lang":"en","version":"345","platform":"linux","format":"json","config_format":"a"})");
    EXPECT_TRUE(Request::LoginBody(auth, device, "en", nlohmann::ordered_json{{"x", 1}})
                    .ends_with(R"("config_format":"a","data":{"x":1}})"));
}

struct RequestPeerTest : Modules::ServerConnection::TestSupport::PeerTest {
    RequestPeerTest() {
        ServerSide::CurlUtils::GlobalInit();
        Auth.OpenUdid = "OPENID-1";
        Auth.AuthUrl = Peers.Https.BaseUrl() + std::string(ORV::Loader::Auth::AuthPath);
    }
    std::string Await(::Platform::Promises::Promise<std::string> promise) {
        EXPECT_TRUE(PumpUntil([&] { return !promise.IsPending(); }));
        if (promise.IsResolved()) return promise.Value();
        try {
            std::rethrow_exception(promise.Error());
        } catch (const std::exception& e) {
            return std::string("error: ") + e.what();
        }
    }
    ORV::Loader::Auth Auth;
    ServerSide::CurlUtils Curl{MainThread, {Peers.Certificates.CaPath, false, {}}};
    Logger Log{[] { return ::Platform::DateTime(2026, 1, 2, 9, 5, 7); }};
    Request Api{Auth, Curl, Log, DeviceFacts{"", 0, "1", "linux"}};
};

TEST_F(RequestPeerTest, TheLoginPostsTheBodyOverHttpsAndLogsNoSecret) {
    std::string received;
    Peers.Script.OnApi("Auth:auth", [&](const std::string& body) {
        received = body;
        return std::string(R"({"esrv":{"key":"SESSIONKEY"},"content":{"content_url":"u"}})");
    });
    ::Platform::LogCapture capture;
    EXPECT_EQ(Await(Api.MakeRequest("Auth:auth", "en", std::nullopt)),
              R"({"esrv":{"key":"SESSIONKEY"},"content":{"content_url":"u"}})");
    EXPECT_EQ(received, Request::LoginBody(Auth, DeviceFacts{"", 0, "1", "linux"}, "en", std::nullopt));
    ASSERT_FALSE(capture.Texts().empty());
    EXPECT_EQ(capture.Texts().front(), "MakeRequest Auth:auth null");
    for (const auto& text : capture.Texts()) {
        EXPECT_EQ(text.find("SESSIONKEY"), std::string::npos) << text;
        EXPECT_EQ(text.find("OPENID-1"), std::string::npos) << text;
    }
}

TEST_F(RequestPeerTest, AStatusOtherThan200RejectsAndACustomRequestReachesItsAction) {
    Peers.Script.OnApi("User:wipe", [](const std::string&) { return std::string("{\"ok\":1}"); });
    EXPECT_EQ(Await(Api.MakeCustomRequest("User:wipe", Peers.Https.BaseUrl(), {{"uid", std::int64_t{42}}})), "{\"ok\":1}");
    Peers.Faults.Set("https.status", 500);
    EXPECT_NE(Await(Api.MakeRequest("Auth:auth", "en", std::nullopt)).find("error: "), std::string::npos);
}

}  // namespace
}  // namespace ServerApi
