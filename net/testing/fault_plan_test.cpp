/*
 * Checks how knobs are parsed, merged and read on a plan of its own, then makes the same kind of
 * change over HTTP on running peers and reads it back from their plan.
 */
#include "net/testing/fault_plan.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "net/testing/loopback_peers.h"

namespace Modules::ServerConnection::Testing {
namespace {

TEST(FaultPlan, KnobsComeFromAssignmentsJsonAndThePeersOwnEndpoint) {
    FaultPlan plan;
    plan.Apply("tcp.split=7");
    plan.Apply("tcp.silence");
    EXPECT_EQ(plan.Int("tcp.split"), 7);
    EXPECT_TRUE(plan.On("tcp.silence"));
    EXPECT_EQ(plan.Int("tcp.delay_ms", -1), -1);
    // The merge drops tcp.split through null, while false stays as a knob holding "0"; the number
    // 502 is kept as text.
    plan.ApplyJson(R"({"http.status": 502, "http.location": "https://x", "tcp.split": null, "tcp.silence": false})");
    EXPECT_EQ(plan.Knobs(), (std::map<std::string, std::string>{
                                {"http.location", "https://x"}, {"http.status", "502"}, {"tcp.silence", "0"}}));
    EXPECT_THROW(plan.Apply("=3"), std::invalid_argument);
    EXPECT_THROW(plan.ApplyJson("[1]"), std::invalid_argument);

    LoopbackPeers peers;
    httplib::Client client("127.0.0.1", peers.Http.Port());
    const auto changed = client.Post("/_peer/faults", R"({"tcp.drop_after": 3})", "application/json");
    // Stops the test if no response came, since the next line dereferences it.
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(peers.Faults.Int("tcp.drop_after"), 3);
    const auto refused = client.Post("/_peer/faults", "not json", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
}

}  // namespace
}  // namespace Modules::ServerConnection::Testing
