#pragma once
// The fixture of tests against the loopback peers: the peers themselves and a main-thread queue
// that the test thread pumps while it waits for real sockets.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "net/dispatch/main_thread_queue.h"
#include "net/testing/loopback_peers.h"

namespace Modules::ServerConnection::TestSupport {

struct PeerTest : testing::Test {
    // Drains the main-thread queue until the condition holds; false after `limit` of real time
    // (the peers are real sockets; nothing here is a timed assertion).
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        for (;;) {
            MainThread->Drain();
            if (condition()) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void PumpFor(std::chrono::milliseconds time) {
        PumpUntil([] { return false; }, time);
    }

    std::shared_ptr<Network::MainThreadQueue> MainThread = std::make_shared<Network::MainThreadQueue>();
    Testing::LoopbackPeers Peers;
};

}  // namespace Modules::ServerConnection::TestSupport
