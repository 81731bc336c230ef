/*
 * Follows lines through nested holders on one thread, with a LogCapture as the sink to show what
 * is written and when.
 */
#include "platform/log/held_lines.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/log/log_capture.h"

namespace Platform {
namespace {

TEST(HeldLogLines, HeldLinesAreWrittenInOrderOnReleaseOrDroppedAndOtherThreadsAreNotHeld) {
    LogCapture capture;
    {
        HeldLogLines outer;
        Log::Info("a");
        {
            HeldLogLines dropped;
            Log::Error("b");
            dropped.Drop();
        }
        {
            // On destruction "c" moves into outer, not to the sink, so it lands after "a".
            HeldLogLines inner;
            Log::Warning("c");
        }
        {
            HeldLogLines taken;
            Log::Info("taken");
            // Take empties the holder, so its destructor has nothing to write.
            EXPECT_EQ(taken.Take(), (std::vector<HeldLogLines::Line>{{LogLevel::Info, "taken"}}));
        }
        // The current holder is thread_local, so this line goes straight to the capture.
        std::thread([] { Log::Info("other thread"); }).join();
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{"other thread"});
        outer.Release();
        EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"other thread", "a", "c"}));
        // Release leaves outer current, so "d" waits for its destructor.
        Log::Info("d");
        EXPECT_EQ(capture.Texts().size(), 3u);
    }
    Log::Info("e");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"other thread", "a", "c", "d", "e"}));
    EXPECT_EQ(HeldLogLines::Current(), nullptr);
}

}  // namespace
}  // namespace Platform
