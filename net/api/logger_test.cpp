/*
 * Checks the logger's exact lines, their levels and the masking of secrets. A capture collects
 * what is logged while a fixed clock makes the time part predictable, so whole lines can be
 * compared. Masking is tested both directly through Mask and through the logged responses.
 */
#include "net/api/logger.h"

#include <gtest/gtest.h>

#include "platform/log/log_capture.h"

namespace ServerApi {
namespace {

using ::Platform::LogLevel;

struct LoggerTest : testing::Test {
    ::Platform::LogCapture Capture;
    // Single-digit hour, minute and second make the zero padding visible: 09:05:07.
    Logger Log{[] { return ::Platform::DateTime(2026, 1, 2, 9, 5, 7); }};
};

TEST_F(LoggerTest, RequestLinesCarryTagTimeAndInfoAndNothingWithoutInfo) {
    Log.LogHttpRequestData(R"({"a":1})", "Auth:auth");
    Log.LogEsrvRequestData(R"({"rc":"auth"})", "auth");
    // This call has no info, so the list below holds two lines and not three.
    Log.LogHttpRequestData("x", std::nullopt);
    EXPECT_EQ(Capture.Texts(), (std::vector<std::string>{R"(#http# [09:05:07] request Auth:auth: {"a":1})",
                                                         R"(#esrv# [09:05:07] request auth: {"rc":"auth"})"}));
}

TEST_F(LoggerTest, ResponseLevelFollowsANonEmptyErr) {
    Log.LogHttpResponseData(R"({"err":"x"})", "A");
    Log.LogHttpResponseData(R"({"err":""})", "A");
    Log.LogHttpResponseData("plain text", "A");
    // Has an error but no info: it must add no line, which is why four calls give three lines.
    Log.LogHttpResponseData(R"({"err":"x"})", std::nullopt);
    auto lines = Capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Objects are printed with an indent of four spaces, while the plain text below stays on one
    // line.
    EXPECT_EQ(lines[0], (::Platform::LogLine{LogLevel::Error, "#http# [09:05:07] Response A: {\n    \"err\": \"x\"\n}"}));
    EXPECT_EQ(lines[1].Level, LogLevel::Info);
    EXPECT_EQ(lines[2], (::Platform::LogLine{LogLevel::Info, "#http# [09:05:07] Response A: plain text"}));
}

TEST_F(LoggerTest, SecretsAreMaskedAtAnyDepthAndInText) {
    struct Case {
        const char* Text;
        const char* Masked;
    };
    // The first four cases parse as JSON and the rest take the text search. Between them they
    // cover a number and an object as secret values, names that merely contain "key", a body cut
    // in mid-string, an escaped quote and query strings.
    const Case cases[] = {
        {R"({"esrv":{"key":"K1","host":"h"}})", R"({"esrv":{"key":"***","host":"h"}})"},
        {R"({"auth":{"mob":{"device_id":"U1","unique_user_key":"U1"}}})",
         R"({"auth":{"mob":{"device_id":"***","unique_user_key":"***"}}})"},
        {R"([{"openUdid":"U1"},{"deviceId":7},{"key":{"deep":1}}])", R"([{"openUdid":"***"},{"deviceId":"***"},{"key":"***"}])"},
        {R"({"monkey":"m","keys":"k"})", R"({"monkey":"m","keys":"k"})"},
        {R"({"key": "K1", "x": "cut)", R"({"key": "***", "x": "cut)"},
        {R"({"device_id":"U\"1","a":1)", R"({"device_id":"***","a":1)"},
        {"https://h/poll?key=K1&x=1", "https://h/poll?key=***&x=1"},
        {"monkey=1&key=K2", "monkey=1&key=***"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logger::Mask(c.Text), c.Masked) << c.Text;
}

TEST_F(LoggerTest, ADeeplyNestedAnswerIsMaskedAsText) {
    const std::string deep = R"({"key":"K1","a":)" + std::string(10000, '[') + std::string(10000, ']') + "}";
    // Eighteen characters reach just past the first bracket, enough to show the masked key and the
    // start of the nesting.
    EXPECT_EQ(Logger::Mask(deep).substr(0, 18), R"({"key":"***","a":[)");
    Log.LogHttpResponseData(deep, "Auth:auth");
    ASSERT_EQ(Capture.Texts().size(), 1u);
    EXPECT_EQ(Capture.Texts()[0].find("K1"), std::string::npos);
}

TEST_F(LoggerTest, AResponseWithTheSessionKeyNeverLogsIt) {
    Log.LogHttpResponseData(R"({"esrv":{"key":"SECRETKEY"},"x":{"deviceId":"OPENID"}})", "Auth:auth");
    // The closing braces are missing, so this body fails to parse and the key must be caught by
    // the text search.
    Log.LogHttpResponseData(R"({"esrv":{"key":"SECRETKEY")", "Auth:auth");
    for (const auto& text : Capture.Texts()) {
        EXPECT_EQ(text.find("SECRETKEY"), std::string::npos) << text;
        EXPECT_EQ(text.find("OPENID"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace ServerApi
