/*
 * Checks that LogCapture keeps order, text and level, and that captures nest like a stack.
 */
#include "platform/log/log_capture.h"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(LogCapture, RecordsLinesInOrderWithTheirLevels) {
    LogCapture capture;
    Log::Info("#app# one");
    Log::Warning("two");
    Log::Error("three");
    Log::Exception("four");
    std::vector<LogLine> expected = {{LogLevel::Info, "#app# one"},
                                     {LogLevel::Warning, "two"},
                                     {LogLevel::Error, "three"},
                                     {LogLevel::Exception, "four"}};
    // LogLine equality compares level and text, and vector equality adds order and count.
    EXPECT_EQ(capture.Lines(), expected);
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"three"});
}

TEST(LogCapture, NestedCapturesRestoreTheOuterOne) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("inner");
        EXPECT_EQ(inner.Texts(), std::vector<std::string>{"inner"});
    }
    // The inner destructor has put outer back as the sink. "inner" is missing from its texts
    // because a capture replaces the previous sink and does not forward to it.
    Log::Info("outer");
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"outer"});
}

}  // namespace
}  // namespace Platform
