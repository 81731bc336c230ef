/*
 * Gives the shared relay tests their clients and a way to look at a room from outside them.
 * PublishRaw, Records and EntryText go through Peer, which connects a separate backend on first
 * need and keeps it on one room at a time. The records read so far belong to that room and are
 * dropped when another is asked for.
 */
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
    // The clock counts in seconds; the cast cuts off fractions of a millisecond, so 1.2345 s
    // becomes 1234.
    std::int64_t NowMs() const override { return static_cast<std::int64_t>(clock.Now() * 1000.0); }
    int FrameCeiling() const override { return 6000; }
    // Bypasses the client's own encoding, and the caller picks the actor, so a test can store
    // bytes or a subject that no client would send.
    bool PublishRaw(const std::string& room, int subjectActor, std::span<const std::uint8_t> bytes) override {
        return Peer(room) && _peer->Publish(subjectActor, bytes);
    }
    // Reads until nothing new came for a while.
    std::vector<StoredRecord> Records(const std::string& room) override {
        if (!Peer(room)) return {};
        // Time of the last arrival. If the last record comes after 120 ms, the loop ends soon
        // after 420 ms; a room without records costs about 300 ms, and a steady stream is cut off
        // at 10 s.
        auto quiet = std::chrono::steady_clock::now();
        for (auto start = quiet; std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
            const std::size_t before = _records.size();
            _peer->Take(_records);
            if (_records.size() != before) quiet = std::chrono::steady_clock::now();
            if (std::chrono::steady_clock::now() - quiet > std::chrono::milliseconds(300)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A copy of everything read since the room was opened, not only what this call added.
        return _records;
    }

    std::string EntryText(const std::string& room) override {
        std::string text;
        std::uint64_t revision = 0;
        // A missing entry, a failed read and an unreachable server all give the same empty text.
        if (!Peer(room) || _peer->ReadEntry(room, text, revision) != EntryStatus::Ok) return {};
        return text;
    }

    SteadyClock clock;
    RelaySettings settings;

private:
    bool Peer(const std::string& room) {
        std::string error;
        if (!_peer) {
            _peer = MakeNatsBackend(settings);
            if (!_peer->Connect("eu", error)) return false;
        }
        if (room != _peerRoom) {
            if (!_peer->OpenRoom(room, error)) return false;
            // Set only after OpenRoom succeeded, so a failed opening is tried again by the next
            // call.
            _peerRoom = room;
            // OpenRoom reads from the first record again, so older ones kept here would mix two
            // rooms.
            _records.clear();
        }
        return true;
    }

    std::unique_ptr<IRelayBackend> _peer;
    std::string _peerRoom;
    std::vector<StoredRecord> _records;
};

}  // namespace Platform::Relay::Testing
