#pragma once
// Test helper: the relay scene's rig over the test executable's nats-server, with two region
// codes on it ("eu" and "us"), the steady clock and a short wait after each frame.

#include <chrono>
#include <thread>

#include "platform/relay/nats/nats_relay.h"
#include "platform/relay/nats/testing/nats_server.h"
#include "platform/relay/testing/relay_scene.h"

namespace Platform::Relay::Testing {

class NatsRig final : public IRelayRig {
public:
    NatsRig() {
        settings.Regions = {{"eu", SharedNatsServer().Url()}, {"us", SharedNatsServer().Url()}};
    }
    std::unique_ptr<RelayRoomClient> NewClient(RelayClientOptions options) override {
        return MakeNatsRelayClient(settings, clock, options);
    }
    std::string Region() const override { return "eu"; }
    void Pass() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
    std::int64_t NowMs() const override { return static_cast<std::int64_t>(clock.Now() * 1000.0); }
    int FrameCeiling() const override { return 6000; }

    SteadyClock clock;
    RelaySettings settings;
};

}  // namespace Platform::Relay::Testing
