#include "net/api/session_manager.h"

#include <gtest/gtest.h>

#include "core/env/server_time.h"
#include "net/api/auth.h"

namespace ServerApi {
namespace {

constexpr const char* Full = R"({"lang":"en","uid":"1234567890123","version":3,"flags":"0",
  "content":{"build_ts":"1700000000","server_url":"https://api.example","content_url":"https://cdn.example/c/",
             "config_url":"config_en.amf","downloadRestrictions":[1,"x"]},
  "platform":{"appStoreURL":"https://store.example","minClientVersion":"105","lastClientVersion":"107"},
  "esrv":{"host":"es.example","port":8085,"http":"https://es.example/poll","key":"SECRET","eid":7,"tag":"t",
          "connectionSettings":{"socketTimeout":5000,"transportConnectionsLimit":3,"httpConnectionTimout":4,
                                "httpListenTimeout":5,"httpSendTimeout":6,"reconnectAttempts":2,
                                "reconnectCooldown":1.5,"requestTimeout":0}},
  "settings":{"authParams":[],"sendLogsUrl":"https://logs.example"},
  "socialLinks":{"mob":["1","2"]},"isMaintenance":true,"maintenanceStartTime":100,"maintenanceEndTime":200,
  "currentTime":1700000123,"unknown":{"a":1}})";

struct SessionManagerTest : testing::Test {
    void SetUp() override { ORV::Project::ServerTime::ResetForTests(); }
    void TearDown() override { ORV::Project::ServerTime::ResetForTests(); }
    ORV::Loader::Auth Auth;
    SessionManager Manager{Auth};
};

TEST_F(SessionManagerTest, AFullAnswerFillsTheSessionAuthAndTheServerClock) {
    Manager.Parse(Full);
    const auto& s = *Manager.Session();
    EXPECT_EQ(s.Lang, "en");
    EXPECT_EQ(s.Uid, 1234567890123);
    EXPECT_EQ(s.Version, 3);
    EXPECT_EQ(s.Content->BuildTs, 1700000000);
    EXPECT_EQ(s.Content->ConfigUrl, "config_en.amf");
    EXPECT_EQ(s.Content->DownloadRestrictions.size(), 2u);
    EXPECT_EQ(s.Platform.MinClientVersion, 105);
    EXPECT_EQ(s.Esrv.Port, 8085);
    EXPECT_EQ(s.Esrv.Key, "SECRET");
    EXPECT_EQ(s.Esrv.ConnectionSettings.HttpConnectionTimeout, 4);
    EXPECT_DOUBLE_EQ(s.Esrv.ConnectionSettings.ReconnectCooldown, 1.5);
    EXPECT_EQ(s.SocialLinks.Mob, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(s.IsMaintenance);
    EXPECT_EQ(s.TechWorksEndTimestamp, 200);
    EXPECT_EQ(Auth.ContentUrl, "https://cdn.example/c/");
    EXPECT_EQ(Auth.LogsUploadUrl, "https://logs.example");
    auto stamp = ORV::Project::ServerTime::LastServerTimestamp();
    EXPECT_EQ((stamp.Ticks() - ::Platform::DateTime::UnixEpoch().Ticks()) / ::Platform::TimeSpan::TicksPerSecond,
              1700000123);
}

TEST_F(SessionManagerTest, NoCurrentTimeOrZeroLeavesTheServerClock) {
    for (const char* json : {R"({"content":{"content_url":"u"},"settings":{}})",
                             R"({"content":{"content_url":"u"},"settings":{},"currentTime":0})"}) {
        ORV::Project::ServerTime::ResetForTests();
        auto before = ORV::Project::ServerTime::LastServerTimestamp();
        Manager.Parse(json);
        EXPECT_EQ(ORV::Project::ServerTime::LastServerTimestamp().Ticks(), before.Ticks()) << json;
    }
}

TEST_F(SessionManagerTest, SettingsWithoutALogAddressLeaveNoneForTheFlavourFallback) {
    Auth.LogsUploadUrl = "https://old";
    Manager.Parse(R"({"content":{"content_url":"u"},"settings":{}})");
    EXPECT_FALSE(Auth.LogsUploadUrl.has_value());
}

TEST_F(SessionManagerTest, DigitsFieldsTakeDigitTextOrIntegers) {
    struct Case {
        const char* Value;
        bool Ok;
        std::int64_t Expected;
    };
    const Case cases[] = {{R"("105")", true, 105},     {"105", true, 105},   {R"("-3")", true, -3},
                          {R"("abc")", false, 0},      {R"("")", false, 0},  {R"("12x")", false, 0},
                          {R"(" 12")", false, 0},      {"1.5", false, 0},    {"true", false, 0},
                          {R"("99999999999999999999")", false, 0}};
    for (const auto& c : cases) {
        std::string json = std::string(R"({"platform":{"minClientVersion":)") + c.Value + "}}";
        if (c.Ok) {
            EXPECT_EQ(Session::FromJson(json).Platform.MinClientVersion, c.Expected) << c.Value;
        } else {
            try {
                Session::FromJson(json);
                ADD_FAILURE() << c.Value;
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Cannot unmarshal type long") << c.Value;
            }
        }
    }
}

TEST_F(SessionManagerTest, ABadAnswerThrowsNamingTheKeyAndKeepsTheOldSession) {
    Manager.Parse(Full);
    struct Case {
        const char* Json;
        const char* Names;
    };
    const Case cases[] = {
        {"not json", "JSON"},
        {"[1,2]", "JSON"},
        {R"({"settings":{}})", "\"content\""},
        {R"({"content":{},"settings":{}})", "\"content_url\""},
        {R"({"content":{"content_url":"u"}})", "\"settings\""},
        {R"({"content":{"content_url":5},"settings":{}})", "\"content_url\""},
        {R"({"error":"banned"})", "\"content\""},
        {R"({"content":{"content_url":"u"},"settings":{},"uid":"x"})", "Cannot unmarshal type long"},
        {R"({"content":{"content_url":"u"},"settings":{},"esrv":{"port":"80"}})", "\"port\""},
    };
    // Deep enough to overflow the stack when the ordered object holding it grows.
    const std::string deep = R"({"content":)" + std::string(32000, '[') + std::string(32000, ']') + R"(,"settings":{}})";
    try {
        Manager.Parse(deep);
        ADD_FAILURE() << "deep answer accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Session: JSON nested deeper than 256 levels");
    }
    for (const auto& c : cases) {
        try {
            Manager.Parse(c.Json);
            ADD_FAILURE() << c.Json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.Names), std::string::npos) << c.Json << ": " << e.what();
        }
        EXPECT_EQ(Manager.Session()->Uid, 1234567890123) << c.Json;
        EXPECT_EQ(Auth.ContentUrl, "https://cdn.example/c/") << c.Json;
    }
}

TEST_F(SessionManagerTest, NoMaintenanceWindowCountsAsStartedAndFinished) {
    Manager.Parse(R"({"content":{"content_url":"u"},"settings":{},"currentTime":1000})");
    EXPECT_TRUE(Manager.Session()->TechWorksStarted());
    EXPECT_TRUE(Manager.Session()->TechWorksFinished());
    Manager.Parse(R"({"content":{"content_url":"u"},"settings":{},"currentTime":1000,
                     "maintenanceStartTime":900,"maintenanceEndTime":2000})");
    EXPECT_TRUE(Manager.Session()->TechWorksStarted());
    EXPECT_FALSE(Manager.Session()->TechWorksFinished());
}

TEST(AuthTest, TheLastAuthHostArgumentWinsOverTheBuildSettings) {
    std::vector<std::string> none{"--x"};
    EXPECT_EQ(ORV::Loader::Auth::ResolveAuthUrl(none, "https://built/api/client.php"), "https://built/api/client.php");
    std::vector<std::string> two{"--auth-host=https://a", "-v", "--auth-host=https://b:8443"};
    EXPECT_EQ(ORV::Loader::Auth::ResolveAuthUrl(two, "https://built"), "https://b:8443/api/client.php");
}

}  // namespace
}  // namespace ServerApi
