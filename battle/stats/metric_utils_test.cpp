/*
 * Exercises MetricUtils by replacing its outgoing calls with recorders. Each recorder appends one
 * text line to a shared list, so a single comparison covers the arguments, the number of calls and
 * their order.
 */
#include "battle/stats/metric_utils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Logic {
namespace {

class MetricUtilsTest : public testing::Test {
protected:
    Platform::ClientContext Context;
    // Declared after Context because it needs the constructed context, and members are destroyed
    // in reverse order, so the scope ends first.
    Platform::ClientContext::Scope Current{Context};
    std::vector<std::string> Calls;

    void SetUp() override {
        auto& seams = MetricUtils::Seams();
        seams.LogAppEvent = [this](const std::string& name) { Calls.push_back("event " + name); };
        seams.SendTutorialStep = [this](const std::string& name) { Calls.push_back("step " + name); };
        seams.AddMetric = [this](const std::string& code, std::int64_t value, std::int32_t level, std::int32_t object) {
            Calls.push_back(code + " " + std::to_string(value) + " " + std::to_string(level) + " " + std::to_string(object));
        };
    }
};

TEST_F(MetricUtilsTest, TutorialStepGoesToTheAppLogAndTheServer) {
    MetricUtils::SendMetric("tutorial_fight_1");
    EXPECT_EQ(Calls, (std::vector<std::string>{"event tutorial_fight_1", "step tutorial_fight_1"}));
}

TEST_F(MetricUtilsTest, ProcessMetricsNameTheKindAndRepeat) {
    Platform::ManualClock clock;
    Platform::Engine::FrameDriver driver{clock};
    const ORV::Project::ProcessInfo info{Modules::Streams::Process::Battle, 3, 0.0F, 0};
    // Four frames of 0.2503 s add up to 1.0012 s, expected below as the whole number 1001.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(0.2503);
        driver.RunFrame();
    }
    MetricUtils::SendProcessMetric(info);
    EXPECT_EQ(Calls, (std::vector<std::string>{"orv_process_duration 1001 3 10", "orv_process_missed_frames 56 3 1010"}));
}

TEST_F(MetricUtilsTest, UnboundSeamsDropTheCall) {
    // Assigning an empty set clears the recorders too. Invoking an empty std::function throws, so
    // the test also proves that both senders check before calling.
    MetricUtils::Seams() = {};
    MetricUtils::SendMetric("x");
    MetricUtils::SendProcessMetric({});
    EXPECT_TRUE(Calls.empty());
}

}  // namespace
}  // namespace ORV::Battle::Logic
