#include "net/esrv/undecodable_frame_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/esrv/esrv_connection.h"
#include "platform/log/log_capture.h"

namespace ORV::Loader {
namespace {

using namespace std::chrono_literals;

TEST(UndecodableFrameLog, AFloodOfBadFramesGivesTheFirstFewInFullThenASummaryASecond) {
    Platform::LogCapture capture;
    auto now = std::chrono::steady_clock::time_point{};
    const std::vector<std::uint8_t> garbage(20, 0x0A);
    auto errors = [&] { return capture.Texts(Platform::LogLevel::Error); };
    // Alone, a bad frame gives the decoder's line, what went wrong and its bytes.
    EXPECT_FALSE(EsrvConnection::DecodeFrame(garbage.data(), 20));
    const std::size_t perFrame = errors().size();
    ASSERT_EQ(perFrame, 3u);
    capture.Clear();
    {
        UndecodableFrameLog log([&] { return now; });
        const auto frame = [&] { EXPECT_FALSE(EsrvConnection::DecodeFrame(garbage.data(), 20, &log)); };
        for (int i = 0; i < 1000; ++i) frame();
        EXPECT_EQ(errors().size(), 5 * perFrame);
        now += 999ms;
        frame();
        EXPECT_EQ(errors().size(), 5 * perFrame);
        now += 1ms;
        frame();
        ASSERT_EQ(errors().size(), 5 * perFrame + 1);
        EXPECT_EQ(errors().back(), "#esrv# 997 more undecodable frames not logged");
        now += 500ms;
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(errors().size(), 5 * perFrame + 1);
    }
    // The connection's end reports what was still counted.
    ASSERT_EQ(errors().size(), 5 * perFrame + 2);
    EXPECT_EQ(errors().back(), "#esrv# 3 more undecodable frames not logged");

    // A fresh connection logs its first frames in full again, and nothing more at its end.
    {
        UndecodableFrameLog log([&] { return now; });
        EXPECT_FALSE(EsrvConnection::DecodeFrame(garbage.data(), 20, &log));
    }
    EXPECT_EQ(errors().size(), 6 * perFrame + 2);
}

}  // namespace
}  // namespace ORV::Loader
