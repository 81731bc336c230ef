#include "core/log/color_log_utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/frame_driver.h"
#include "platform/log/log_capture.h"
#include "platform/random/random.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"

namespace ORV::Project {
namespace {

using Platform::LogLevel;
using Platform::LogLine;
using Lines = std::vector<LogLine>;

class ColorLogUtilsTest : public ::testing::Test {
protected:
    void AtFrame(int frame) {
        while (driver.FrameCount() < frame) driver.RunFrame();
    }
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    Platform::LogCapture log;
};

TEST_F(ColorLogUtilsTest, ColouredLinesAreWrittenOnlyWithDebugOff) {
    AtFrame(12);
    ColorLogUtils::CLogBlue("hello");
    ColorLogUtils::CLog("hello", std::nullopt);
    ColorLogUtils::CLog("hello", "id", 7);
    EXPECT_TRUE(log.Lines().empty());

    struct Case {
        std::function<void()> write;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[] { ColorLogUtils::CLogBlue("hello", std::nullopt, false); }, "<color=cyan><b>hello</b></color> [12]"},
        {[] { ColorLogUtils::CLog("hello", 5, false); }, "<color=lime><b>hello</b></color>: 5 [12]"},
        {[] { ColorLogUtils::CLogRed("gold", "id", 7, false); }, "<color=red><b>gold</b></color>:  id7 [12]"},
        {[] { ColorLogUtils::CLogYel("gold", "", 7, false); }, "<color=yellow><b>gold</b></color>: 7 [12]"},
        // Without an addition the name is not shown at all.
        {[] { ColorLogUtils::CLogBlue("gold", "id", std::nullopt, false); }, "<color=cyan><b>gold</b></color> [12]"},
        {[] { ColorLogUtils::CLogBool(false, std::nullopt, false); }, "<color=red><b>False</b></color> [12]"},
        {[] { ColorLogUtils::CLogBool(true, 1, false); }, "<color=lime><b>True</b></color>: 1 [12]"},
    };
    for (const auto& c : cases) {
        log.Clear();
        c.write();
        EXPECT_EQ(log.Lines(), (Lines{{LogLevel::Info, c.line}}));
    }
}

TEST_F(ColorLogUtilsTest, RandomColourLinesDrawAColourAndWriteNothing) {
    // Two colour draws from the engine's generator, as two Range(0, 4) calls take.
    Platform::Random::Random::InitState(5);
    Platform::Random::Random::Range(0, 4);
    Platform::Random::Random::Range(0, 4);
    const int afterTwoDraws = Platform::Random::Random::Range(0, 100);

    Platform::Random::Random::InitState(5);
    ColorLogUtils::CLogRand("text");
    ColorLogUtils::CLogRand("text", "name", 3);
    ColorLogUtils::LogDebug("text", 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Platform::Random::Random::Range(0, 100), afterTwoDraws);
}

TEST_F(ColorLogUtilsTest, PlainAndErrorLines) {
    AtFrame(12);
    ColorLogUtils::Log("a", "b");
    ColorLogUtils::Log(nullptr, "b");
    ColorLogUtils::Log(std::string("a"));
    ColorLogUtils::Log(2.5, true);
    ColorLogUtils::LogEr("failed", 3);
    ColorLogUtils::LogEr("failed");
    ColorLogUtils::PrintList(std::vector<int>{1, 2, 3});
    EXPECT_EQ(log.Lines(), (Lines{{LogLevel::Info, "$ab"},
                                  {LogLevel::Info, "$b"},
                                  {LogLevel::Info, "$a"},
                                  {LogLevel::Info, "$2.5True"},
                                  {LogLevel::Error, "[12] failed: 3"},
                                  {LogLevel::Error, "[12] failed"},
                                  {LogLevel::Info, "$1, 2, 3"}}));
}

TEST_F(ColorLogUtilsTest, TextBuildersHaveTheirFixedForms) {
    const std::vector<int> items = {1, 2, 3};
    EXPECT_EQ(ColorLogUtils::GetSeq(items), "");
    EXPECT_EQ(ColorLogUtils::GetSeq(items, ", ", true), "1, 2, 3");
    EXPECT_EQ(ColorLogUtils::Join(items), "1, 2, 3");
    EXPECT_EQ(ColorLogUtils::Join(std::vector<std::string>{"a", "b"}, "|"), "a|b");
    EXPECT_EQ(ColorLogUtils::Join(std::vector<int>{}), "");
    EXPECT_EQ(ColorLogUtils::AddParam("Chest", "id", 7), "Chest (id: 7)");
    EXPECT_EQ(ColorLogUtils::AddParam("Chest", 7), "Chest (7)");
    EXPECT_EQ(ColorLogUtils::AddParam("Chest", std::nullopt, 7), "Chest (7)");
    EXPECT_EQ(ColorLogUtils::GetMethodName(), "");
    EXPECT_EQ(ColorLogUtils::GetMethodName("Tick"), "Tick");
    EXPECT_EQ(ColorLogUtils::Colors, (std::vector<std::string>{"lime", "red", "green", "cyan"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ColorLogUtilsTest, DatesAreWrittenInTheirLongRussianLocalFormExceptOnErrorLines) {
    Platform::LocalTimeZone::UseFixedOffset(Platform::TimeSpan(0, 3, 0, 0));
    const Platform::DateTime date(2024, 3, 5, 14, 8, 9, 0, Platform::DateTimeKind::Utc);
    AtFrame(2);
    ColorLogUtils::Log("at ", date);
    ColorLogUtils::Log(date);
    ColorLogUtils::CLog(date, date, false);
    ColorLogUtils::LogEr("at", date);
    EXPECT_EQ(ColorLogUtils::AddParam("Chest", "opened", date), "Chest (opened: 05 марта 2024 17:08:09)");
    EXPECT_EQ(log.Lines(), (Lines{{LogLevel::Info, "$at 05 марта 2024 17:08:09"},
                                  {LogLevel::Info, "$05 марта 2024 17:08:09"},
                                  {LogLevel::Info,
                                   "<color=lime><b>05 марта 2024 17:08:09</b></color>: 05 марта 2024 17:08:09 [2]"},
                                  {LogLevel::Error, "[2] at: 03/05/2024 14:08:09"}}));
    Platform::LocalTimeZone::SetProvider({});
}

}  // namespace
}  // namespace ORV::Project
