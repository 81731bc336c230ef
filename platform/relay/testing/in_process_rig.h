#pragma once
// Test helper: the relay scene's rig over the in-process relay, with a hand-driven clock that
// moves 10 ms a frame and two servers, "eu" (ping 30) and "us" (ping 80).

#include <cmath>
#include <memory>

#include "platform/relay/in_process_relay.h"
#include "platform/relay/testing/relay_scene.h"
#include "platform/time/clock.h"

namespace Platform::Relay::Testing {

class InProcessRig final : public IRelayRig {
public:
    InProcessRig() : relay(clock) {
        relay.AddServer("eu", 30);
        relay.AddServer("us", 80);
    }
    std::unique_ptr<RelayRoomClient> NewClient(RelayClientOptions options) override { return relay.NewClient(options); }
    std::string Region() const override { return "eu"; }
    void Pass() override { clock.Advance(0.010); }
    std::int64_t NowMs() const override { return std::llround(clock.Now() * 1000.0); }
    int FrameCeiling() const override { return 20000; }
    bool PublishRaw(const std::string& room, int subjectActor, std::span<const std::uint8_t> bytes) override {
        return relay.PublishRaw("eu", room, subjectActor, bytes);
    }
    std::vector<StoredRecord> Records(const std::string& room) override { return relay.Records("eu", room); }
    std::string EntryText(const std::string& room) override { return relay.EntryText("eu", room); }

    ManualClock clock{1000.0};
    InProcessRelay relay;
};

}  // namespace Platform::Relay::Testing
